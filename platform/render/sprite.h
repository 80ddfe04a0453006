#pragma once
// A sprite: a region of a baked picture with its pixels-per-unit, pivot and nine-slice
// borders. Cheap to copy (the picture is shared); made once, never per frame.
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/render/image.h"
#include "platform/render/render_types.h"

namespace pi {

/// Catalogue sprites use the camera's scale, so at scale 1 one sprite pixel is one canvas pixel.
inline constexpr float kSpritePixelsPerUnit = 192.0f;

struct Sprite {
    std::shared_ptr<const Image> image;
    /// The region of `image` this sprite shows, in image pixels.
    RectI rect;
    float pixelsPerUnit = kSpritePixelsPerUnit;
    /// Point of the region that sits on the object's position: 0..1, (0,0) bottom-left, (0.5,0.5) centre.
    Vec2 pivot{0.5f, 0.5f};
    /// Nine-slice borders (sprite pixels) for panels and buttons drawn at any size.
    Insets border;
    /// Margins (sprite pixels) around the part where text and icons may go: a ribbon's band
    /// without its tails, a panel without its frame. Zero: the whole picture.
    Insets padding;
    std::string name;

    /// True when the sprite shows something.
    explicit operator bool() const { return image && rect.w > 0 && rect.h > 0; }
    /// Size of the region in sprite pixels.
    Vec2 PixelSize() const { return {float(rect.w), float(rect.h)}; }
    /// Size in world units at scale 1.
    Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }

    /// A sprite showing the whole of `image`.
    static Sprite FromImage(Image image, std::string name, float pixelsPerUnit = kSpritePixelsPerUnit,
                            Vec2 pivot = {0.5f, 0.5f}) {
        Sprite s;
        s.rect = {0, 0, image.width(), image.height()};
        s.image = std::make_shared<const Image>(std::move(image));
        s.pixelsPerUnit = pixelsPerUnit;
        s.pivot = pivot;
        s.name = std::move(name);
        return s;
    }

    /// Same picture region (name and settings aside).
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.image == b.image && a.rect == b.rect; }
};

}  // namespace pi
