/*
 * Makes scaled, mirrored and turned pictures ahead of drawing, and works out where they land on
 * the canvas. The pixel functions read their input and return a new picture; placement, reach and
 * nine-slice layout are plain arithmetic on rectangles. ComposedPanel joins the two, taking its
 * layout from NineSliceParts and its pixels from SizedCopy. TurnedPlacement takes the size of a
 * turned picture such as Rotated returns, so both must keep the same sense of direction: positive
 * angles run clockwise with y down.
 */
#include "platform/render/image_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/render/painter.h"

namespace pi {

// Crops, then scales, then mirrors. Resampling is skipped when the size already matches, which
// keeps those pixels exact. Mirroring works on the final size: in a copy 4 pixels wide, column 0
// takes column 3.
Image SizedCopy(const Image& image, const RectI& src, int w, int h, bool flipX, bool flipY) {
    Image part = image.Cropped(src);
    Image sized = (w != src.w || h != src.h) ? Resized(part, w, h) : std::move(part);
    if (!flipX && !flipY) return sized;
    Image flipped(sized.width(), sized.height());
    for (int y = 0; y < sized.height(); ++y)
        for (int x = 0; x < sized.width(); ++x)
            flipped.at(x, y) = sized.at(flipX ? sized.width() - 1 - x : x, flipY ? sized.height() - 1 - y : y);
    return flipped;
}

Image Rotated(const Image& in, float degreesClockwise) {
    const float a = degreesClockwise * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    const int w = in.width(), h = in.height();
    // The box around the turned picture, plus 2 so a transparent pixel is left on each side for
    // the edge to fade into: a 10 x 4 picture at 0 degrees gets 12 x 6.
    const int ow = static_cast<int>(std::ceil(std::fabs(w * c) + std::fabs(h * s))) + 2;
    const int oh = static_cast<int>(std::ceil(std::fabs(w * s) + std::fabs(h * c))) + 2;
    Image out(ow, oh);
    const float icx = w * 0.5f, icy = h * 0.5f, ocx = ow * 0.5f, ocy = oh * 0.5f;
    const auto texel = [&](int x, int y) -> std::uint32_t {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0u : in.at(x, y);
    };
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            // Back to the source: turn the pixel centre the other way.
            const float dx = x + 0.5f - ocx, dy = y + 0.5f - ocy;
            // The half pixel taken off makes whole u and v fall on source pixel centres. For the
            // 10 x 4 picture at 0 degrees, output column 1 has dx = 1.5 - 6 = -4.5, so u = -4.5 +
            // 5 - 0.5 = 0.
            const float u = c * dx + s * dy + icx - 0.5f, v = -s * dx + c * dy + icy - 0.5f;
            const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            // An x0 of -1 still passes because its right neighbour is column 0. Beyond these
            // limits all four neighbours are outside, and the pixel stays transparent.
            if (x0 < -1 || y0 < -1 || x0 >= w || y0 >= h) continue;
            const float fx = u - x0, fy = v - y0;
            const std::uint32_t p[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1), texel(x0 + 1, y0 + 1)};
            const float k[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            std::uint32_t pixel = 0;
            // Colour and alpha bytes get the same non-negative weights, so colour stays within
            // alpha and the result is still premultiplied.
            for (int shift = 0; shift < 32; shift += 8) {
                float v8 = 0;
                for (int i = 0; i < 4; ++i) v8 += static_cast<float>((p[i] >> shift) & 0xffu) * k[i];
                pixel |= static_cast<std::uint32_t>(std::min(255.0f, v8 + 0.5f)) << shift;
            }
            out.at(x, y) = pixel;
        }
    return out;
}

// Only the centre moves; the size is the turned picture's own. A 100 x 40 box at the origin with
// pivot (0, 0.5) turned by 90 degrees has its centre go from (50, 20) to (0, 70).
RectF TurnedPlacement(RectF dst, Vec2 pivot, int degrees, int turnedW, int turnedH) {
    const float angle = static_cast<float>(degrees) * 3.14159265f / 180.0f;
    const float px = dst.x + pivot.x * dst.w, py = dst.y + pivot.y * dst.h;
    const float cx = dst.x + dst.w * 0.5f - px, cy = dst.y + dst.h * 0.5f - py;
    const float ncx = px + cx * std::cos(angle) - cy * std::sin(angle);
    const float ncy = py + cx * std::sin(angle) + cy * std::cos(angle);
    return {ncx - turnedW * 0.5f, ncy - turnedH * 0.5f, float(turnedW), float(turnedH)};
}

RectF TurnedReach(RectF dst, Vec2 pivot, float degrees) {
    const float angle = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(angle), sn = std::sin(angle);
    const float px = dst.x + pivot.x * dst.w, py = dst.y + pivot.y * dst.h;
    // The box starts as the pivot point alone and grows to take in each turned corner, so it holds
    // the pivot too.
    float x0 = px, y0 = py, x1 = px, y1 = py, far = 0;
    for (const float x : {dst.x, dst.Right()})
        for (const float y : {dst.y, dst.Bottom()}) {
            far = std::max(far, std::hypot(x - px, y - py));
            const float tx = px + (x - px) * c - (y - py) * sn, ty = py + (x - px) * sn + (y - py) * c;
            x0 = std::min(x0, tx);
            y0 = std::min(y0, ty);
            x1 = std::max(x1, tx);
            y1 = std::max(y1, ty);
        }
    // Half a rotation step (one degree) moves a corner by under 0.018 of its distance to
    // the pivot; two pixels more cover the faded edge.
    const float margin = 0.018f * far + 2.0f;
    return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
}

int NineSliceParts(const RectI& r, const Insets& b, RectF dst, float borderScale, SlicePart (&parts)[9]) {
    // Borders too wide for the box shrink by one common factor: 20 + 20 in a box 30 wide gives k =
    // 0.75, so 15 + 15 and no middle.
    float l = b.left * borderScale, rt = b.right * borderScale, tp = b.top * borderScale, bt = b.bottom * borderScale;
    if (l + rt > dst.w && l + rt > 0) {
        const float k = dst.w / (l + rt);
        l *= k;
        rt *= k;
    }
    if (tp + bt > dst.h && tp + bt > 0) {
        const float k = dst.h / (tp + bt);
        tp *= k;
        bt *= k;
    }
    const int sx[4] = {r.x, r.x + b.left, r.x + r.w - b.right, r.x + r.w};
    const int sy[4] = {r.y, r.y + b.top, r.y + r.h - b.bottom, r.y + r.h};
    const float dx[4] = {dst.x, dst.x + l, dst.Right() - rt, dst.Right()};
    const float dy[4] = {dst.y, dst.y + tp, dst.Bottom() - bt, dst.Bottom()};
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const RectI s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            const RectF d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            // Skipped parts leave no hole in the array, so an index in `parts` does not tell which
            // of the nine cells it is.
            if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
            parts[n++] = {s, d};
        }
    return n;
}

Image ComposedPanel(const Image& image, const RectI& region, const Insets& border, int w, int h, float borderScale) {
    Image panel(w, h);
    SlicePart parts[9];
    const int n = NineSliceParts(region, border, {0, 0, float(w), float(h)}, borderScale, parts);
    for (int k = 0; k < n; ++k) {
        // Whole-pixel edges: neighbouring parts meet without a gap or an overlap.
        const SlicePart& p = parts[k];
        const int x0 = static_cast<int>(std::lround(p.dst.x)), x1 = static_cast<int>(std::lround(p.dst.Right()));
        const int y0 = static_cast<int>(std::lround(p.dst.y)), y1 = static_cast<int>(std::lround(p.dst.Bottom()));
        // A thin part can round to nothing: edges at 10.1 and 10.4 both become 10.
        if (x1 <= x0 || y1 <= y0) continue;
        const Image piece = SizedCopy(image, p.src, x1 - x0, y1 - y0, false, false);
        for (int y = y0; y < y1; ++y)
            std::copy_n(piece.data() + static_cast<std::size_t>(y - y0) * piece.width(), x1 - x0, &panel.at(x0, y));
    }
    return panel;
}

}  // namespace pi
