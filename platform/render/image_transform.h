#pragma once
// Sized, mirrored and turned copies of pictures, made once and drawn many times by
// the renderers that cannot transform pictures cheaply on every draw.
#include "platform/render/image.h"
#include "platform/render/render_types.h"

namespace pi {

/// Turned pictures are drawn from copies made once per step of this many degrees.
inline constexpr int kRotationStep = 2;

/// The part `src` of a picture at w x h pixels, mirrored as asked.
Image SizedCopy(const Image& image, const RectI& src, int w, int h, bool flipX, bool flipY);

/// A premultiplied picture turned clockwise (y down) about its centre, on a canvas just
/// big enough for it; bilinear, edges fade to transparent.
Image Rotated(const Image& in, float degreesClockwise);

/// Where a copy turned by `degrees` about `pivot` (0..1 of `dst`) goes: the picture's
/// centre swings round the pivot with it.
RectF TurnedPlacement(RectF dst, Vec2 pivot, int degrees, int turnedW, int turnedH);

}  // namespace pi
