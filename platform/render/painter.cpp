/*
 * Draws anti-aliased shapes and pictures into an Image on the CPU, and blurs, resizes and grades
 * whole pictures. Most shapes are given as a signed distance, negative inside, which FillSdf or a
 * faster route turns into coverage from 0 to 1. Coverage and paint colour go through Put, which
 * applies opacity and premultiplies, to PutPremul, which blends and repacks the pixel; picture
 * drawing mostly enters at PutPremul. The painter's softness, opacity and blend are read during
 * each draw, so they must be set beforehand. Clipping to the canvas is done by the loops, not by
 * the pixel writers.
 */
#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pi {
namespace {

inline float Len(float x, float y) { return std::sqrt(x * x + y * y); }

// Projects the point on the line and clamps to the segment, which is what gives strokes round
// ends. From (0,0) to (10,0), the point (13,4) has t = 1.3, clamped to 1, and distance 5. When
// both ends coincide t is 0 and the result is the distance to `a`.
inline float SegmentDistance(float px, float py, Vec2 a, Vec2 b, float* tOut = nullptr) {
    const float bx = b.x - a.x, by = b.y - a.y;
    const float l2 = bx * bx + by * by;
    float t = l2 > 0 ? ((px - a.x) * bx + (py - a.y) * by) / l2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    if (tOut) *tOut = t;
    return Len(px - a.x - bx * t, py - a.y - by * t);
}

// With no points the box comes out inside out, with negative size, so callers must pass at least
// one.
RectF BoundsOf(std::span<const Vec2> pts, float pad) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

// The order r, g, b, a matters: the SSE code loads and stores these four floats as one block
// starting at r.
struct Premul {
    float r, g, b, a;
};

// i / 255.f for every byte, worked out by the compiler: the very quotients (a division
// is rounded the same either way), without a division each.
struct ByteFractions {
    float of[256];
};
constexpr ByteFractions MakeByteFractions() {
    ByteFractions f{};
    for (int i = 0; i < 256; ++i) f.of[i] = static_cast<float>(i) / 255.f;
    return f;
}
constexpr ByteFractions kByte = MakeByteFractions();

inline Premul Unpack(std::uint32_t p) {
    return {kByte.of[(p >> 16) & 0xff], kByte.of[(p >> 8) & 0xff], kByte.of[p & 0xff], kByte.of[p >> 24]};
}

// Adding 0.5 before the cast rounds to nearest. With alpha 0.5, stored as 128, a red of 0.6 would
// be 153 and is held to 128.
inline std::uint32_t Pack(Premul c) {
    const auto q = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const std::uint32_t a = q(c.a);
    // Keep colour within alpha so the picture stays valid premultiplied data.
    const std::uint32_t r = std::min(q(c.r), a), g = std::min(q(c.g), a), b = std::min(q(c.b), a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Coordinates are in pixels with centres at halves: u = 2.5 reads column 2 alone, u = 3 mixes
// columns 2 and 3 equally.
inline Premul Sample(const Image& img, float u, float v) {
    // Bilinear on premultiplied pixels; outside the picture reads as transparent.
    const float fx = u - 0.5f, fy = v - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    Premul acc{0, 0, 0, 0};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int x = x0 + i, y = y0 + j;
            // The weights of skipped neighbours are not shared out among the others, so the
            // picture fades at its border instead of ending in a hard step.
            if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
            const float w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            const Premul p = Unpack(img.at(x, y));
            acc.r += p.r * w;
            acc.g += p.g * w;
            acc.b += p.b * w;
            acc.a += p.a * w;
        }
    return acc;
}

}  // namespace

Color Paint::At(float x, float y) const {
    switch (kind) {
        case Kind::Solid: return a;
        case Kind::Linear: {
            // Projects the point on the line from p0 to p1 and holds the ends: from (0,0) to
            // (0,100), y = 25 gives t = 0.25. If both points coincide the whole area takes colour
            // `a`.
            const float dx = p1.x - p0.x, dy = p1.y - p0.y;
            const float l2 = dx * dx + dy * dy;
            const float t = l2 > 0 ? std::clamp(((x - p0.x) * dx + (y - p0.y) * dy) / l2, 0.0f, 1.0f) : 0.0f;
            return Lerp(a, b, t);
        }
        case Kind::Radial: {
            // The lower limit on the radius avoids dividing by zero; everything past the radius
            // takes colour `b`.
            const float t = std::clamp(Len(x - p0.x, y - p0.y) / std::max(radius, 1e-3f), 0.0f, 1.0f);
            return Lerp(a, b, t);
        }
    }
    return a;
}

// Expects colour already multiplied by alpha, coverage and opacity. The pixel access does not
// check its indices, so x and y must lie inside the picture.
void Painter::PutPremul(int x, int y, float r, float g, float b, float a) {
    std::uint32_t& px = img_.at(x, y);
    const Premul d = Unpack(px);
    Premul o{};
    switch (blend) {
        case Blend::Over: o = {r + d.r * (1 - a), g + d.g * (1 - a), b + d.b * (1 - a), a + d.a * (1 - a)}; break;
        // Keeps the alpha already there and scales the new colour by it, so paint shows only where
        // something was drawn before.
        case Blend::Atop: o = {r * d.a + d.r * (1 - a), g * d.a + d.g * (1 - a), b * d.a + d.b * (1 - a), d.a}; break;
        // Alpha stops at 1, and Pack cuts colour sums that go past it.
        case Blend::Add: o = {d.r + r, d.g + g, d.b + b, std::min(1.0f, d.a + a)}; break;
        // Uses the source's alpha alone; its colour has no effect.
        case Blend::Erase: o = {d.r * (1 - a), d.g * (1 - a), d.b * (1 - a), d.a * (1 - a)}; break;
    }
    px = Pack(o);
}

// Takes a straight colour and premultiplies it here: alpha 0.5 at coverage 0.5 and opacity 1
// blends with a = 0.25. A result of zero would change nothing in any blend mode, so it returns
// early.
void Painter::Put(int x, int y, Color c, float coverage) {
    const float a = std::clamp(c.a, 0.f, 1.f) * coverage * opacity;
    if (a <= 0.0f) return;
    PutPremul(x, y, c.r * a, c.g * a, c.b * a, a);
}

// Remembers the last blend as a before and after pair, so a stretch of equal pixels costs one
// blend and then plain copies. This holds only while colour, blend and opacity stay the same,
// which is why each fill starts its own run and uses it for solid paint at full coverage.
void Painter::PutWhole(int x, int y, Color c, WholeRun& run) {
    std::uint32_t& px = img_.at(x, y);
    if (run.have && px == run.before) {
        px = run.after;
        return;
    }
    const std::uint32_t before = px;
    Put(x, y, c, 1.0f);
    run = {true, before, px};
}

// Widens the bounds for the soft edge and clips them to the canvas; x1 and y1 are exclusive. With
// softness 1, bounds from 10 to 20 give pixels 8 up to 22. Bounds wholly off the canvas give an
// empty range, so the loops do nothing.
Painter::PixelBox Painter::PixelsOf(RectF bounds) const {
    const float pad = softness + 1.0f;
    return {std::max(0, static_cast<int>(std::floor(bounds.x - pad))),
            std::max(0, static_cast<int>(std::floor(bounds.y - pad))),
            std::min(img_.width(), static_cast<int>(std::ceil(bounds.Right() + pad))),
            std::min(img_.height(), static_cast<int>(std::ceil(bounds.Bottom() + pad)))};
}

// Tests the distance at each pixel centre and spreads the edge evenly over `softness` pixels, half
// on each side. At softness 2, a distance of -1 gives coverage 1, 0 gives 0.5 and 1 gives 0.
// `bounds` must hold the whole shape, as pixels beyond its padded box are not visited.
template <class Sdf>
void Painter::FillSdf(RectF bounds, const Sdf& sdf, const Paint& paint) {
    const PixelBox box = PixelsOf(bounds);
    const int x0 = box.x0, y0 = box.y0, x1 = box.x1, y1 = box.y1;
    // Softness 0 would divide by zero; this floor gives a practically hard edge instead.
    const float soft = std::max(softness, 1e-3f);
    const bool solid = paint.kind == Paint::Kind::Solid;
    WholeRun run;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = sdf(px, py);
            const float cov = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
            if (cov <= 0.0f) continue;
            // A gradient's colour changes from pixel to pixel, so only solid paint may reuse the
            // remembered blend.
            if (solid && cov == 1.0f) PutWhole(x, y, paint.a, run);
            else Put(x, y, paint.At(px, py), cov);
        }
}

// `pts` is taken as an open chain of neighbouring pairs. The distance function also receives the
// indices of the segments near the current row, and must cope with getting more of them than touch
// the pixel.
template <class Sdf>
void Painter::FillNearSegments(std::span<const Vec2> pts, float reach, RectF bounds, const Sdf& sdf,
                               const Paint& paint) {
    // The same pixels as FillSdf over `bounds`: a pixel farther than `reach` from every
    // segment is not covered, and a covered one takes its distance from a segment within
    // `reach` of it; so each row visits only the spans near its segments and asks only
    // about those.
    const PixelBox box = PixelsOf(bounds);
    const int x0 = box.x0, y0 = box.y0, x1 = box.x1, y1 = box.y1;
    const float soft = std::max(softness, 1e-3f);
    struct Span {
        int from, to;
    };
    std::vector<int> near;
    std::vector<Span> spans;
    const bool solid = paint.kind == Paint::Kind::Solid;
    WholeRun run;
    for (int y = y0; y < y1; ++y) {
        const float py = y + 0.5f;
        near.clear();
        spans.clear();
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vec2 a = pts[i], b = pts[i + 1];
            // Drops segments whose vertical extent, widened by `reach`, misses this row. The rest
            // may still be far away sideways, which the spans take care of.
            if (py < std::min(a.y, b.y) - reach || py > std::max(a.y, b.y) + reach) continue;
            near.push_back(static_cast<int>(i));
            spans.push_back({std::max(x0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)) - 1),
                             std::min(x1, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)) + 1)});
        }
        // Sorting by left end lets one sweep visit each pixel at most once. Spans 5..12 and 9..20
        // are walked as 5..12 and then 12..20; blending the overlap twice would darken a
        // translucent stroke.
        std::sort(spans.begin(), spans.end(), [](Span l, Span r) { return l.from < r.from; });
        int done = x0;  // pixels left of this are visited
        for (const Span& span : spans) {
            for (int x = std::max(done, span.from); x < span.to; ++x) {
                const float px = x + 0.5f;
                // Passes all segments near the row, not just the one that made this span, so the
                // minimum is right where spans overlap.
                const float d = sdf(px, py, std::span<const int>(near));
                const float cov = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
                if (cov <= 0.0f) continue;
                if (solid && cov == 1.0f) PutWhole(x, y, paint.a, run);
                else Put(x, y, paint.At(px, py), cov);
            }
            done = std::max(done, span.to);
        }
    }
}

void Painter::Fill(const Paint& paint) { FillRect({0, 0, float(img_.width()), float(img_.height())}, paint); }

// The larger of the two axis distances keeps corners square. With whole-pixel edges and softness 1
// the border is crisp: the first centre inside is at -0.5, coverage 1, and the first outside at
// 0.5, coverage 0.
void Painter::FillRect(RectF r, const Paint& paint) {
    const Vec2 c = r.Centre();
    const float hx = r.w * 0.5f, hy = r.h * 0.5f;
    FillSdf(
        r, [&](float x, float y) { return std::max(std::abs(x - c.x) - hx, std::abs(y - c.y) - hy); }, paint);
}

void Painter::FillRoundRect(RectF r, float radius, const Paint& paint) {
    const Vec2 c = r.Centre();
    // The radius is held to half the shorter side, so a 100 x 20 box asked for radius 50 gets 10
    // and becomes a pill.
    const float rad = std::min({radius, r.w * 0.5f, r.h * 0.5f});
    const float hx = r.w * 0.5f - rad, hy = r.h * 0.5f - rad;
    FillSdf(
        r,
        [&](float x, float y) {
            // Measures from the inner box that joins the corner centres, then takes off the
            // radius. In the 100 x 20 pill hx = 40 and hy = 0, so a point 48 across and 6 down
            // from the centre has q = (8, 6), length 10, and lies exactly on the edge.
            const float qx = std::abs(x - c.x) - hx, qy = std::abs(y - c.y) - hy;
            return Len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - rad;
        },
        paint);
}

// Uses the filled shape's distance, folded by its absolute value into a band round the outline.
// Half the width falls outside the box, hence the larger bounds: at width 4 the band runs from 2
// inside to 2 outside.
void Painter::StrokeRoundRect(RectF r, float radius, float width, const Paint& paint) {
    const Vec2 c = r.Centre();
    const float rad = std::min({radius, r.w * 0.5f, r.h * 0.5f});
    const float hx = r.w * 0.5f - rad, hy = r.h * 0.5f - rad, hw = width * 0.5f;
    const RectF bounds{r.x - hw, r.y - hw, r.w + width, r.h + width};
    FillSdf(
        bounds,
        [&](float x, float y) {
            const float qx = std::abs(x - c.x) - hx, qy = std::abs(y - c.y) - hy;
            const float d = Len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - rad;
            return std::abs(d) - hw;
        },
        paint);
}

void Painter::FillCircle(Vec2 c, float radius, const Paint& paint) {
    FillSdf(
        {c.x - radius, c.y - radius, 2 * radius, 2 * radius},
        [&](float x, float y) { return Len(x - c.x, y - c.y) - radius; }, paint);
}

void Painter::FillEllipse(Vec2 c, Vec2 radii, const Paint& paint, float rotationDeg) {
    const float rx = std::max(radii.x, 1e-3f), ry = std::max(radii.y, 1e-3f);
    const float ang = rotationDeg * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(ang), sn = std::sin(ang);
    // A square of the larger radius holds the ellipse at any rotation, so the bounds need no
    // trigonometry.
    const float ext = std::max(rx, ry);
    FillSdf(
        {c.x - ext, c.y - ext, 2 * ext, 2 * ext},
        [&](float x, float y) {
            const float dx = x - c.x, dy = y - c.y;
            // Turns the point back into the ellipse's own axes, where the radii apply directly.
            const float lx = dx * cs + dy * sn, ly = -dx * sn + dy * cs;
            // Distance estimate k0 (k0 - 1) / k1, good near the edge where anti-aliasing needs it.
            const float k0 = Len(lx / rx, ly / ry);
            const float k1 = Len(lx / (rx * rx), ly / (ry * ry));
            // For radii 10 and 5, a point 12 along the long axis has k0 = 1.2 and k1 = 0.12, which
            // gives 2, its true distance there. At the centre k1 is 0, so the shorter radius
            // stands in as a depth well inside.
            return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
        },
        paint);
}

// Treats the ring as a band round its middle circle: outer 10 and inner 6 give mid 8 and
// half-width 2, so a point 9 from the centre is at -1, inside.
void Painter::FillRing(Vec2 c, float outer, float inner, const Paint& paint) {
    const float mid = (outer + inner) * 0.5f, hw = (outer - inner) * 0.5f;
    FillSdf(
        {c.x - outer, c.y - outer, 2 * outer, 2 * outer},
        [&](float x, float y) { return std::abs(Len(x - c.x, y - c.y) - mid) - hw; }, paint);
}

void Painter::StrokeLine(Vec2 a, Vec2 b, float width, const Paint& paint) {
    const Vec2 pts[2] = {a, b};
    StrokePolyline(pts, width, paint, false);
}

// Takes the nearest distance over all segments before blending, so joints are round and a
// translucent stroke is not painted twice where segments meet. `closed` adds the segment from the
// last point back to the first.
void Painter::StrokePolyline(std::span<const Vec2> pts, float width, const Paint& paint, bool closed) {
    if (pts.empty()) return;
    const float hw = width * 0.5f;
    const std::size_t n = pts.size();
    const std::size_t segs = closed ? n : n - 1;
    if (segs <= 16) {
        FillSdf(
            BoundsOf(pts, hw),
            [&](float x, float y) {
                // Starting from the first point makes a single open point, which has no segments,
                // come out as a round dot.
                float d = Len(x - pts[0].x, y - pts[0].y);
                for (std::size_t i = 0; i < segs; ++i) d = std::min(d, SegmentDistance(x, y, pts[i], pts[(i + 1) % n]));
                return d - hw;
            },
            paint);
        return;
    }
    // Long strokes: each pixel only looks at the segments of its grid cell.
    constexpr int kCell = 32;
    const RectF b = BoundsOf(pts, hw + softness + 2);
    const int gx0 = int(std::floor(b.x / kCell)), gy0 = int(std::floor(b.y / kCell));
    const int gw = int(std::ceil(b.Right() / kCell)) - gx0 + 1, gh = int(std::ceil(b.Bottom() / kCell)) - gy0 + 1;
    std::vector<std::vector<std::uint32_t>> grid(static_cast<std::size_t>(gw) * gh);
    // A segment is listed in each cell its box, widened by this reach, touches, so a pixel's own
    // cell already holds all segments that can cover it. With reach 5, a segment from x = 10 to 50
    // spans 5..55 and lands in the columns for 0..31 and 32..63.
    const float reach = hw + softness + 2;
    for (std::size_t i = 0; i < segs; ++i) {
        const Vec2 a = pts[i], c = pts[(i + 1) % n];
        const int cx0 = int(std::floor((std::min(a.x, c.x) - reach) / kCell)) - gx0,
                  cx1 = int(std::floor((std::max(a.x, c.x) + reach) / kCell)) - gx0;
        const int cy0 = int(std::floor((std::min(a.y, c.y) - reach) / kCell)) - gy0,
                  cy1 = int(std::floor((std::max(a.y, c.y) + reach) / kCell)) - gy0;
        for (int cy = std::max(0, cy0); cy <= std::min(gh - 1, cy1); ++cy)
            for (int cx = std::max(0, cx0); cx <= std::min(gw - 1, cx1); ++cx)
                grid[static_cast<std::size_t>(cy) * gw + cx].push_back(static_cast<std::uint32_t>(i));
    }
    FillSdf(
        BoundsOf(pts, hw),
        [&](float x, float y) {
            const int cx = std::clamp(int(std::floor(x / kCell)) - gx0, 0, gw - 1),
                      cy = std::clamp(int(std::floor(y / kCell)) - gy0, 0, gh - 1);
            // A cell with no segments leaves this huge distance, which gives no coverage.
            float d = 1e9f;
            for (std::uint32_t i : grid[static_cast<std::size_t>(cy) * gw + cx])
                d = std::min(d, SegmentDistance(x, y, pts[i], pts[(i + 1) % n]));
            return d - hw;
        },
        paint);
}

// Fills by the even-odd rule: an area enclosed twice by the outline is a hole. Fewer than three
// points draw nothing.
void Painter::FillPolygon(std::span<const Vec2> v, const Paint& paint) {
    if (v.size() < 3) return;
    const std::size_t n = v.size();
    const auto sdf = [&](float x, float y) {
        float d = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            d = std::min(d, SegmentDistance(x, y, v[j], v[i]));
            // Comparing both ends with the same strict test counts a vertex shared by two edges
            // once, and passes over horizontal edges, so the division cannot be by zero.
            if ((v[i].y > y) != (v[j].y > y) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
    // Scanlines: pixels far from every edge are plainly in or out; only those near an
    // edge pay for the exact distance.
    const RectF b = BoundsOf(v, 0);
    // Partial coverage ends half a softness from the outline; the band is wider than that, so the
    // shortcut below stays clear of the soft edge.
    const float band = softness + 1.5f;
    const int x0 = std::max(0, int(std::floor(b.x - band))),
              x1 = std::min(img_.width(), int(std::ceil(b.Right() + band)));
    const int y0 = std::max(0, int(std::floor(b.y - band))),
              y1 = std::min(img_.height(), int(std::ceil(b.Bottom() + band)));
    const float soft = std::max(softness, 1e-3f);
    std::vector<float> cross[3];
    // Collects the x positions where edges cross one horizontal line. They must be sorted, because
    // the row loop counts them from left to right.
    const auto crossings = [&](float sy, std::vector<float>& out) {
        out.clear();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++)
            if ((v[i].y > sy) != (v[j].y > sy))
                out.push_back((v[j].x - v[i].x) * (sy - v[i].y) / (v[j].y - v[i].y) + v[i].x);
        std::sort(out.begin(), out.end());
    };
    const bool solid = paint.kind == Paint::Kind::Solid;
    WholeRun run;
    for (int y = y0; y < y1; ++y) {
        const float cy = y + 0.5f;
        // Looks at the row itself and at lines one band above and below. An edge running close to
        // the row without crossing it shows up as a difference between the three, or as a crossing
        // nearby.
        crossings(cy - band, cross[0]);
        crossings(cy, cross[1]);
        crossings(cy + band, cross[2]);
        // Counts the crossings left of the current pixel on each line; an odd count means inside.
        // The counters only move forward as x grows, so they start afresh on each row.
        std::size_t k[3] = {0, 0, 0};
        for (int x = x0; x < x1; ++x) {
            const float cx = x + 0.5f;
            bool in[3];
            bool nearEdge = false;
            for (int r = 0; r < 3; ++r) {
                while (k[r] < cross[r].size() && cross[r][k[r]] < cx) ++k[r];
                in[r] = (k[r] % 2) == 1;
                const auto& c = cross[r];
                if ((k[r] < c.size() && c[k[r]] - cx < band) || (k[r] > 0 && cx - c[k[r] - 1] < band)) nearEdge = true;
            }
            if (!nearEdge && in[0] == in[1] && in[1] == in[2]) {
                // Every pixel short of the next crossing's band is as plainly in or out as
                // this one: the run up to a pixel before that band is done at once.
                float next = 1e30f;
                for (int r = 0; r < 3; ++r)
                    if (k[r] < cross[r].size()) next = std::min(next, cross[r][k[r]]);
                // With softness 1 the band is 2.5, so a crossing at 100 ends the run at pixel 96,
                // whose centre is 3.5 short of it. The limit to x1 - 1 comes before the cast
                // because `next` is 1e30 when no crossing is left. The lower limit of x guarantees
                // that the loop moves on.
                const int last =
                    std::max(x, static_cast<int>(std::min(float(x1 - 1), std::floor(next - band - 0.5f) - 1.0f)));
                if (in[1])
                    for (int xi = x; xi <= last; ++xi) {
                        if (solid) PutWhole(xi, y, paint.a, run);
                        else Put(xi, y, paint.At(xi + 0.5f, cy), 1.0f);
                    }
                // The loop's own increment then steps to the pixel after the run, and the counters
                // catch up there.
                x = last;
                continue;
            }
            const float cov = std::clamp(0.5f - sdf(cx, cy) / soft, 0.0f, 1.0f);
            if (cov > 0) Put(x, y, paint.At(cx, cy), cov);
        }
    }
}

// Flattens a quadratic Bezier curve, with `b` as its control point, into short segments whose
// width runs from `width` to `endWidth`. A negative `endWidth` means the same width throughout.
void Painter::StrokeCurve(Vec2 a, Vec2 b, Vec2 c, float width, const Paint& paint, float endWidth) {
    if (endWidth < 0) endWidth = width;
    // Short curves need few segments; long ones up to 24.
    const float span = Len(b.x - a.x, b.y - a.y) + Len(c.x - b.x, c.y - b.y);
    // One segment per 14 pixels of control polygon, so a span of 140 gives 10. The upper limit of
    // 24 is tied to the 25 points in the array below; raise both together.
    const int kSteps = std::clamp(static_cast<int>(span / 14.0f), 3, 24);
    Vec2 pts[25];
    for (int i = 0; i <= kSteps; ++i) {
        const float t = float(i) / kSteps, u = 1 - t;
        pts[i] = {u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y};
    }
    const float hw0 = width * 0.5f, hw1 = endWidth * 0.5f;
    // Covered pixels lie within the widest half-width and half the softness of a segment.
    const float reach = std::max(hw0, hw1) + 0.5f * std::max(softness, 1e-3f) + 1.0f;
    const std::span<const Vec2> points(pts, kSteps + 1);
    FillNearSegments(
        points, reach, BoundsOf(points, std::max(hw0, hw1)),
        [&](float x, float y, std::span<const int> near) {
            float best = 1e9f;
            for (const int i : near) {
                float t = 0;
                const float d = SegmentDistance(x, y, pts[i], pts[i + 1], &t);
                // The position along the whole curve, from 0 to 1, sets the local half-width:
                // tapering from width 10 to 2, the middle has half-width 3.
                const float along = (i + t) / kSteps;
                best = std::min(best, d - (hw0 + (hw1 - hw0) * along));
            }
            return best;
        },
        paint);
}

// Fills each column from its own height down to the bottom of the canvas, with y pointing down.
// Columns past the end of `topY` are left alone. The edge is softened by vertical distance: a top
// of 10.25 at softness 1 gives row 10 coverage 0.25 + 0.5 = 0.75.
void Painter::FillBelow(std::span<const float> topY, const Paint& paint) {
    const float soft = std::max(softness, 1e-3f);
    const int w = std::min<int>(img_.width(), static_cast<int>(topY.size()));
    for (int x = 0; x < w; ++x) {
        const int y0 = std::max(0, static_cast<int>(std::floor(topY[x] - soft)));
        for (int y = y0; y < img_.height(); ++y) {
            const float cov = std::clamp((y + 0.5f - topY[x]) / soft + 0.5f, 0.0f, 1.0f);
            if (cov > 0) Put(x, y, paint.At(x + 0.5f, y + 0.5f), cov);
        }
    }
}

void Painter::FillAbove(std::span<const float> bottomY, const Paint& paint) {
    const float soft = std::max(softness, 1e-3f);
    const int w = std::min<int>(img_.width(), static_cast<int>(bottomY.size()));
    for (int x = 0; x < w; ++x) {
        // Rows from here down have no coverage. A negative result simply leaves the column
        // untouched.
        const int y1 = std::min(img_.height(), static_cast<int>(std::ceil(bottomY[x] + soft)));
        for (int y = 0; y < y1; ++y) {
            const float cov = std::clamp((bottomY[x] - (y + 0.5f)) / soft + 0.5f, 0.0f, 1.0f);
            if (cov > 0) Put(x, y, paint.At(x + 0.5f, y + 0.5f), cov);
        }
    }
}

void Painter::DrawImage(const Image& src0, RectF dst, const ImageDraw& o) {
    if (src0.empty() || dst.w <= 0 || dst.h <= 0) return;
    // Shrinking by more than half with bilinear sampling aliases: pre-halve first.
    const Image* src = &src0;
    Image shrunk;
    // Halves while both directions shrink by more than half: a 100 x 100 picture drawn at 20 x 20
    // goes to 50, then 25, and stops there. `src` ends up pointing at `shrunk`, whose contents are
    // replaced only once the next half has been made.
    while (dst.w < src->width() * 0.5f && dst.h < src->height() * 0.5f && src->width() > 2 && src->height() > 2) {
        shrunk = src->Halved();
        src = &shrunk;
    }
    const Vec2 c = dst.Centre();
    const float ang = o.rotationDeg * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(ang), sn = std::sin(ang);
    const float hx = dst.w * 0.5f, hy = dst.h * 0.5f;
    // Half-extents of the upright box round the turned rectangle, so only pixels it can touch are
    // visited.
    const float ex = std::abs(hx * cs) + std::abs(hy * sn), ey = std::abs(hx * sn) + std::abs(hy * cs);
    const int x0 = std::max(0, int(std::floor(c.x - ex))), x1 = std::min(img_.width(), int(std::ceil(c.x + ex)) + 1);
    const int y0 = std::max(0, int(std::floor(c.y - ey))), y1 = std::min(img_.height(), int(std::ceil(c.y + ey)) + 1);
    const float su = src->width() / dst.w, sv = src->height() / dst.h;
    const Color t = o.tint;
    // PutPremul reads the painter's own blend, so the mode of this draw is swapped in for the loop
    // and must be put back at the end.
    const Blend saved = blend;
    blend = o.blend;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
            const float lx = dx * cs + dy * sn, ly = -dx * sn + dy * cs;  // undo the clockwise turn
            float u = (lx + hx) * su;
            const float v = (ly + hy) * sv;
            // One pixel beyond the picture is let through, so Sample can fade the edge. The limits
            // are symmetric, so flipping u afterwards cannot leave them.
            if (u < -1 || v < -1 || u > src->width() + 1 || v > src->height() + 1) continue;
            if (o.flipX) u = src->width() - u;
            const Premul s = Sample(*src, u, v);
            const float a = s.a * t.a * opacity;
            if (a <= 0.0f) continue;
            // Colourizing keeps only the picture's alpha as a shape and fills it with the tint.
            if (o.colourize) PutPremul(x, y, t.r * a, t.g * a, t.b * a, a);
            else {
                // The sampled colour already carries its own alpha, so only the tint's alpha and
                // the opacity are multiplied in; using `a` here would apply the picture's alpha
                // twice.
                const float k = t.a * opacity;
                PutPremul(x, y, s.r * t.r * k, s.g * t.g * k, s.b * t.b * k, a);
            }
        }
    blend = saved;
}

void Painter::DrawImageCentred(const Image& src, Vec2 centre, float height, const ImageDraw& opts) {
    // Returns before the division by the picture's height, which may be zero here.
    if (src.empty()) return;
    const float w = height * src.width() / float(src.height());
    DrawImage(src, {centre.x - w * 0.5f, centre.y - height * 0.5f, w, height}, opts);
}

// Copies pixel for pixel at a whole offset, with no resampling, through the painter's blend and
// opacity. A negative offset clips the left or top: at ox = -3, canvas column 0 reads source
// column 3.
void Painter::Blit(const Image& src, int ox, int oy) {
    const int x0 = std::max(0, ox), y0 = std::max(0, oy);
    const int x1 = std::min(img_.width(), ox + src.width()), y1 = std::min(img_.height(), oy + src.height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t s = src.at(x - ox, y - oy);
            if ((s >> 24) == 0) continue;
            const Premul p = Unpack(s);
            PutPremul(x, y, p.r * opacity, p.g * opacity, p.b * opacity, p.a * opacity);
        }
}

// Uses the mask's alpha as coverage and ignores its colour, so the paint decides what shows.
void Painter::DrawMask(const Image& mask, int ox, int oy, const Paint& paint) {
    const int x0 = std::max(0, ox), y0 = std::max(0, oy);
    const int x1 = std::min(img_.width(), ox + mask.width()), y1 = std::min(img_.height(), oy + mask.height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t s = mask.at(x - ox, y - oy);
            if ((s >> 24) == 0) continue;
            Put(x, y, paint.At(x + 0.5f, y + 0.5f), (s >> 24) / 255.0f);
        }
}

// Runs a box average three times in each direction, which comes close to a Gaussian blur. Working
// on premultiplied floats weights colour by alpha, and rounding to bytes happens once, at the end.
// A radius of 0 or less returns a plain copy.
Image Blurred(const Image& src, int radius) {
    Image out = src;
    if (radius <= 0 || src.empty()) return out;
    const int w = src.width(), h = src.height();
    std::vector<float> buf(static_cast<std::size_t>(w) * h * 4), tmp(buf.size());
    for (int i = 0; i < w * h; ++i) {
        const Premul p = Unpack(src.data()[i]);
        buf[i * 4 + 0] = p.r;
        buf[i * 4 + 1] = p.g;
        buf[i * 4 + 2] = p.b;
        buf[i * 4 + 3] = p.a;
    }
    const auto pass = [&](std::vector<float>& from, std::vector<float>& to, bool horizontal) {
        const int len = horizontal ? w : h, lines = horizontal ? h : w;
        const float inv = 1.0f / (2 * radius + 1);
        for (int line = 0; line < lines; ++line) {
            const auto idx = [&](int i) {
                i = std::clamp(i, 0, len - 1);
                return (horizontal ? line * w + i : i * w + line) * 4;
            };
            // Sums the window round the first pixel; after that each step adds the value entering
            // and removes the one leaving, so the cost per pixel does not grow with the radius. At
            // radius 1, moving on from pixel 5 adds 7 and removes 4.
            float sum[4] = {0, 0, 0, 0};
            for (int i = -radius; i <= radius; ++i)
                for (int c = 0; c < 4; ++c) sum[c] += from[idx(i) + c];
            for (int i = 0; i < len; ++i) {
                const int o = idx(i);
                for (int c = 0; c < 4; ++c) to[o + c] = sum[c] * inv;
                const int add = idx(i + radius + 1), rem = idx(i - radius);
                for (int c = 0; c < 4; ++c) sum[c] += from[add + c] - from[rem + c];
            }
        }
    };
    // Edge pixels repeat, so a shape near the border does not fade into black.
    for (int k = 0; k < 3; ++k) {
        // Going to `tmp` and back leaves the result in `buf` after each round, and a pass must not
        // write into the buffer it is reading.
        pass(buf, tmp, true);
        pass(tmp, buf, false);
    }
    for (int i = 0; i < w * h; ++i) out.data()[i] = Pack({buf[i * 4], buf[i * 4 + 1], buf[i * 4 + 2], buf[i * 4 + 3]});
    return out;
}

namespace {

// The four channels of a Premul at once where the CPU has SSE: lane by lane the very
// single-precision quotients, products and sums of one channel at a time.
#if defined(__SSE2__)
using Quad = __m128;
// Widens the four bytes to integers, which come out as b, g, r, a, and swaps them into the order
// of Premul before dividing.
inline Quad QuadOf(std::uint32_t p) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bgra = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), zero), zero);
    const __m128i rgba = _mm_shuffle_epi32(bgra, _MM_SHUFFLE(3, 0, 1, 2));
    return _mm_div_ps(_mm_cvtepi32_ps(rgba), _mm_set1_ps(255.f));
}
inline Quad QuadOf(const Premul& p) { return _mm_loadu_ps(&p.r); }
inline Quad NoQuad() { return _mm_setzero_ps(); }
inline Quad PlusTimes(Quad acc, Quad p, float w) { return _mm_add_ps(acc, _mm_mul_ps(p, _mm_set1_ps(w))); }
inline Premul PremulOf(Quad q) {
    Premul p;
    _mm_storeu_ps(&p.r, q);
    return p;
}
// Pack, four channels at once: clamped to 0..1, scaled, rounded, colour kept within alpha.
inline std::uint32_t PackQuad(Quad q) {
    // Resampling weights can be negative, so sums may fall below 0 or pass 1; clamping comes
    // before the conversion to integers.
    const __m128 unit = _mm_min_ps(_mm_max_ps(q, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    alignas(16) std::int32_t c[4];  // r, g, b, a
    _mm_store_si128(reinterpret_cast<__m128i*>(c),
                    _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(unit, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f))));
    const std::uint32_t a = static_cast<std::uint32_t>(c[3]);
    const auto within = [a](std::int32_t v) { return std::min(static_cast<std::uint32_t>(v), a); };
    return (a << 24) | (within(c[0]) << 16) | (within(c[1]) << 8) | within(c[2]);
}
#else
using Quad = Premul;
inline Quad QuadOf(std::uint32_t p) { return Unpack(p); }
inline Quad QuadOf(const Premul& p) { return p; }
inline Quad NoQuad() { return {0, 0, 0, 0}; }
inline Quad PlusTimes(Quad acc, Quad p, float w) {
    return {acc.r + p.r * w, acc.g + p.g * w, acc.b + p.b * w, acc.a + p.a * w};
}
inline Premul PremulOf(Quad q) { return q; }
inline std::uint32_t PackQuad(Quad q) { return Pack(q); }
#endif

// Catmull-Rom taps of one output coordinate: four source indices (edges repeat) and
// their weights, normalised so they sum to one.
struct Taps {
    int index[4];
    float weight[4];
};

// Builds the taps for one axis. Halfway between two source pixels the weights are -0.0625, 0.5625,
// 0.5625 and -0.0625; the negative outer ones keep edges sharper than bilinear does.
std::vector<Taps> CatmullRomTaps(int outSize, int inSize) {
    const auto weight = [](float t) {
        t = std::abs(t);
        if (t < 1) return 1.5f * t * t * t - 2.5f * t * t + 1;
        if (t < 2) return -0.5f * t * t * t + 2.5f * t * t - 4 * t + 2;
        return 0.0f;
    };
    std::vector<Taps> taps(static_cast<std::size_t>(outSize));
    const float k = float(inSize) / outSize;
    for (int x = 0; x < outSize; ++x) {
        // Lines up pixel centres of both sizes. Going from 4 to 8 pixels, output 0 sits at u =
        // -0.25, so its taps are -2, -1, 0 and 1, clamped to 0, 0, 0 and 1.
        const float u = (x + 0.5f) * k - 0.5f;
        const int first = int(std::floor(u)) - 1;
        float sum = 0;
        Taps& t = taps[static_cast<std::size_t>(x)];
        for (int i = 0; i < 4; ++i) {
            t.index[i] = std::clamp(first + i, 0, inSize - 1);
            // The weight comes from the tap's place before clamping, so a repeated edge pixel
            // counts once for each place it fills.
            t.weight[i] = weight(u - float(first + i));
            sum += t.weight[i];
        }
        if (sum != 0)
            for (float& w : t.weight) w /= sum;
    }
    return taps;
}

}  // namespace

// Returns a blank picture when the source is empty or the target has no size. The target need not
// keep the proportions of the source.
Image Resized(const Image& src0, int w, int h) {
    Image out(w, h);
    if (src0.empty() || w <= 0 || h <= 0) return out;
    const Image* src = &src0;
    Image shrunk;
    // Four taps per axis would skip source pixels in a strong reduction, so the picture is halved
    // first, as long as both directions allow it.
    while (w < src->width() * 0.5f && h < src->height() * 0.5f && src->width() > 2 && src->height() > 2) {
        shrunk = src->Halved();
        src = &shrunk;
    }
    const int sw = src->width(), sh = src->height();
    // Bicubic in two passes (the kernel is a product of two one-dimensional ones):
    // across each source row the picture needs, then down the columns.
    const std::vector<Taps> across = CatmullRomTaps(w, sw), down = CatmullRomTaps(h, sh);
    // When only the height shrinks a lot, many source rows go unread: 100 rows reduced to 10 use
    // at most 40. Unmarked rows are left at zero in `rows` and are not read by the second pass.
    std::vector<char> rowNeeded(static_cast<std::size_t>(sh), 0);
    for (const Taps& t : down)
        for (int i = 0; i < 4; ++i) rowNeeded[static_cast<std::size_t>(t.index[i])] = 1;
    std::vector<Premul> rows(static_cast<std::size_t>(w) * sh);
    std::vector<Premul> line(static_cast<std::size_t>(sw));
    for (int y = 0; y < sh; ++y) {
        if (!rowNeeded[static_cast<std::size_t>(y)]) continue;
        // Unpacks the row once, since neighbouring outputs share source pixels.
        for (int x = 0; x < sw; ++x) line[static_cast<std::size_t>(x)] = PremulOf(QuadOf(src->at(x, y)));
        Premul* row = &rows[static_cast<std::size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            const Taps& t = across[static_cast<std::size_t>(x)];
            Quad acc = NoQuad();
            for (int i = 0; i < 4; ++i)
                acc = PlusTimes(acc, QuadOf(line[static_cast<std::size_t>(t.index[i])]), t.weight[i]);
            row[x] = PremulOf(acc);
        }
    }
    for (int y = 0; y < h; ++y) {
        const Taps& t = down[static_cast<std::size_t>(y)];
        const Premul* r[4];
        // Points at the four source rows of this output row, so the inner loop runs along memory
        // rather than down columns.
        for (int i = 0; i < 4; ++i) r[i] = &rows[static_cast<std::size_t>(t.index[i]) * w];
        std::uint32_t* o = &out.at(0, y);
        for (int x = 0; x < w; ++x) {
            Quad acc = NoQuad();
            for (int i = 0; i < 4; ++i) acc = PlusTimes(acc, QuadOf(r[i][x]), t.weight[i]);
            o[x] = PackQuad(acc);
        }
    }
    return out;
}

// Changes saturation, then contrast, then pulls towards `tone`, on straight colour, and
// premultiplies again with the alpha unchanged. Saturation 1, contrast 1 and amount 0 leave the
// colour as it is; amount 1 replaces it with the tone.
void Grade(Image& img, Color tone, float amount, float contrast, float saturation) {
    for (int i = 0; i < img.width() * img.height(); ++i) {
        Premul p = Unpack(img.data()[i]);
        // Fully transparent pixels have no colour to recover, and dividing by their alpha would be
        // a division by zero.
        if (p.a <= 0) continue;
        float r = p.r / p.a, g = p.g / p.a, b = p.b / p.a;
        const float lum = 0.299f * r + 0.587f * g + 0.114f * b;
        r = lum + (r - lum) * saturation;
        g = lum + (g - lum) * saturation;
        b = lum + (b - lum) * saturation;
        // Contrast pivots on mid grey: at 2, a value of 0.6 becomes 0.7. Results may leave 0..1
        // here and are clamped only after the tone step.
        r = 0.5f + (r - 0.5f) * contrast;
        g = 0.5f + (g - 0.5f) * contrast;
        b = 0.5f + (b - 0.5f) * contrast;
        r += (tone.r - r) * amount;
        g += (tone.g - g) * amount;
        b += (tone.b - b) * amount;
        img.data()[i] =
            Pack({std::clamp(r, 0.f, 1.f) * p.a, std::clamp(g, 0.f, 1.f) * p.a, std::clamp(b, 0.f, 1.f) * p.a, p.a});
    }
}

}  // namespace pi
