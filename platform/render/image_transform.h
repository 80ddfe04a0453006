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

/// One of the nine parts of a nine-sliced picture: a region of the picture and where
/// it goes on the canvas.
struct SlicePart {
    RectI src;
    RectF dst;
};

/// The parts of `region` (nine-sliced by `border`) drawn over `dst`: corners keep their
/// size times `borderScale`, shrunk together when the box is smaller than both borders;
/// parts of no size are left out. Returns how many of `parts` were filled.
int NineSliceParts(const RectI& region, const Insets& border, RectF dst, float borderScale, SlicePart (&parts)[9]);

/// Part `region` of `image` nine-sliced by `border` at w x h pixels, as one picture.
Image ComposedPanel(const Image& image, const RectI& region, const Insets& border, int w, int h, float borderScale);

/// Where a copy turned by `degrees` about `pivot` (0..1 of `dst`) goes: the picture's
/// centre swings round the pivot with it.
RectF TurnedPlacement(RectF dst, Vec2 pivot, int degrees, int turnedW, int turnedH);

/// The canvas box `dst` turned clockwise by `degrees` about `pivot` (0..1 of `dst`) can
/// touch, with a margin for the angle's rounding to rotation steps and for the blurred
/// edge of a turned picture: nothing of such a draw shows outside it.
RectF TurnedReach(RectF dst, Vec2 pivot, float degrees);

}  // namespace pi
