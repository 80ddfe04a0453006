#pragma once
// Anti-aliased vector drawing into an Image, used to bake sprites once: shapes are
// signed-distance fields, filled with a solid colour or a gradient, composited over
// (or atop, added to, erased from) what is already there. Never used per frame.
#include <cstdint>
#include <span>

#include "platform/engine/math.h"
#include "platform/render/image.h"
#include "platform/render/render_types.h"

namespace pi {

/// How a shape is coloured: solid, a linear gradient from p0 to p1, or a radial one around p0.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color a = Color::White();
    Color b = Color::White();
    Vec2 p0{}, p1{};
    float radius = 1;

    static Paint Solid(Color c) { return {Kind::Solid, c, c, {}, {}, 1}; }
    /// `top` at y0 blending to `bottom` at y1 (image pixels).
    static Paint Vertical(Color top, Color bottom, float y0, float y1) {
        return {Kind::Linear, top, bottom, {0, y0}, {0, y1}, 1};
    }
    static Paint Linear(Color from, Color to, Vec2 p0, Vec2 p1) { return {Kind::Linear, from, to, p0, p1, 1}; }
    /// `inner` at the centre blending to `outer` at `radius`.
    static Paint Radial(Color inner, Color outer, Vec2 centre, float radius) {
        return {Kind::Radial, inner, outer, centre, {}, radius};
    }
    /// The colour at a point.
    Color At(float x, float y) const;
};

enum class Blend {
    Over,   ///< normal painting
    Atop,   ///< only where the picture already has paint (shading inside a silhouette)
    Add,    ///< light added (glows, sparkles)
    Erase,  ///< removes paint by the shape's coverage (holes, cut-outs)
};

/// Options for drawing a picture into another.
struct ImageDraw {
    Color tint = Color::White();
    float rotationDeg = 0;  ///< clockwise on the picture (y down)
    bool flipX = false;
    bool colourize = false;  ///< use the tint's colour with the source's alpha only (shadows, silhouettes)
    Blend blend = Blend::Over;
};

class Painter {
public:
    explicit Painter(Image& target) : img_(target) {}

    /// Width in pixels of the anti-aliased edge; larger values give soft, blurred edges.
    float softness = 1.0f;
    /// Multiplies the alpha of everything painted.
    float opacity = 1.0f;
    Blend blend = Blend::Over;

    /// Paints the whole picture.
    void Fill(const Paint& paint);
    void FillRect(RectF r, const Paint& paint);
    void FillRoundRect(RectF r, float radius, const Paint& paint);
    /// Outline of a rounded rectangle, `width` pixels wide, centred on the edge.
    void StrokeRoundRect(RectF r, float radius, float width, const Paint& paint);
    void FillCircle(Vec2 centre, float radius, const Paint& paint);
    /// Ellipse with radii (rx, ry), rotated clockwise by `rotationDeg`.
    void FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint, float rotationDeg = 0);
    void FillRing(Vec2 centre, float outerRadius, float innerRadius, const Paint& paint);
    /// A line with round caps.
    void StrokeLine(Vec2 a, Vec2 b, float width, const Paint& paint);
    /// Connected round-capped segments (drawn as one shape, so overlaps do not darken).
    void StrokePolyline(std::span<const Vec2> points, float width, const Paint& paint, bool closed = false);
    /// Even-odd filled polygon.
    void FillPolygon(std::span<const Vec2> points, const Paint& paint);
    /// Quadratic Bezier curve stroke from a to c bending towards b.
    void StrokeCurve(Vec2 a, Vec2 b, Vec2 c, float width, const Paint& paint, float endWidth = -1);

    /// Fills every pixel below a skyline given as one height per pixel column (hills, sea, ground).
    void FillBelow(std::span<const float> topY, const Paint& paint);
    /// Fills every pixel above a line given as one height per pixel column (cave ceilings).
    void FillAbove(std::span<const float> bottomY, const Paint& paint);

    /// Draws `src` scaled into `dst` (bilinear, pre-shrunk when much smaller).
    void DrawImage(const Image& src, RectF dst, const ImageDraw& opts = {});
    /// Draws `src` centred on `centre`, `height` pixels tall, keeping its aspect.
    void DrawImageCentred(const Image& src, Vec2 centre, float height, const ImageDraw& opts = {});

    /// Copies `src` with its top-left at (x, y), composited by the current blend, one pixel to one pixel.
    void Blit(const Image& src, int x, int y);
    /// Paints `paint` through the alpha of `mask` placed with its top-left at (x, y).
    void DrawMask(const Image& mask, int x, int y, const Paint& paint);

    /// Pixel-level access for effects the shapes do not cover.
    Image& target() { return img_; }

private:
    template <class Sdf>
    void FillSdf(RectF bounds, const Sdf& sdf, const Paint& paint);
    /// FillSdf for a stroke along the segments pts[i]-pts[i+1]: `sdf(x, y, segments)`
    /// is the distance to those of the row's segments that reach it, each of whose pixels
    /// lies within `reach` of one of them.
    template <class Sdf>
    void FillNearSegments(std::span<const Vec2> pts, float reach, RectF bounds, const Sdf& sdf, const Paint& paint);
    /// The pixels a shape within `bounds` can touch, its soft edge included, clipped to the image.
    struct PixelBox {
        int x0, y0, x1, y1;
    };
    PixelBox PixelsOf(RectF bounds) const;
    void Put(int x, int y, Color c, float coverage);
    /// A solid colour covering pixels whole turns each canvas value into always the same
    /// one: PutWhole reuses the last sum while the canvas under it repeats.
    struct WholeRun {
        bool have = false;
        std::uint32_t before = 0, after = 0;
    };
    void PutWhole(int x, int y, Color c, WholeRun& run);
    void PutPremul(int x, int y, float r, float g, float b, float a);

    Image& img_;
};

/// A copy of `src` blurred by a box blur of `radius` pixels applied three times (about Gaussian).
Image Blurred(const Image& src, int radius);
/// `src` resized to w x h: bicubic (sharp) when enlarging, averaged when shrinking.
Image Resized(const Image& src, int w, int h);
/// Multiplies every pixel's colour towards `tone` by `amount` (0..1) and scales contrast around mid grey.
void Grade(Image& img, Color tone, float amount, float contrast = 1.0f, float saturation = 1.0f);

}  // namespace pi
