// The outline behind a picture: its alpha dilated by a disc with a soft last pixel.
//
// A tap at distance d inside the disc lets source alpha through at a weight of
// clamp(width + 0.5 - d, 0, 1). The disc is worked out once per call as rows: the
// inner taps (weight exactly 1) of each row are a centred run, answered from running
// maxima of the alpha along the row; the rim taps (weight below 1) are few and are
// tried heaviest first, stopping once no lighter tap can beat what was found.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/art.h"

namespace pi::art {
namespace {

struct RimTap {
    int dx, dy;
    float weight;
};

struct Disc {
    std::vector<int> innerHalfWidth;  // per row dy = -width..width; -1 when the row has no inner taps
    std::vector<RimTap> rim;          // heaviest first
};

Disc MakeDisc(int width) {
    Disc disc;
    for (int dy = -width; dy <= width; ++dy) {
        int half = -1;
        for (int dx = -width; dx <= width; ++dx) {
            const float d = std::sqrt(float(dx * dx + dy * dy));
            if (d > width + 0.5f) continue;
            const float weight = std::clamp(width + 0.5f - d, 0.0f, 1.0f);
            if (weight >= 1.0f) half = std::max(half, std::abs(dx));
            else if (weight > 0.0f) disc.rim.push_back({dx, dy, weight});
        }
        disc.innerHalfWidth.push_back(half);
    }
    std::stable_sort(disc.rim.begin(), disc.rim.end(),
                     [](const RimTap& a, const RimTap& b) { return a.weight > b.weight; });
    return disc;
}

// The source alpha with a clear border of `pad` pixels, so taps need no bounds checks.
struct AlphaPlane {
    int w, h, pad;
    std::vector<std::uint8_t> a;
    std::uint8_t at(int x, int y) const { return a[static_cast<std::size_t>(y) * w + x]; }
};

AlphaPlane PaddedAlpha(const Image& img, int pad) {
    AlphaPlane plane{img.width() + 2 * pad, img.height() + 2 * pad, pad, {}};
    plane.a.assign(static_cast<std::size_t>(plane.w) * plane.h, 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            plane.a[static_cast<std::size_t>(y + pad) * plane.w + x + pad] =
                static_cast<std::uint8_t>(img.at(x, y) >> 24);
    return plane;
}

// runs[k] holds, for every pixel, the largest alpha within k pixels along its row.
std::vector<std::vector<std::uint8_t>> RowMaxima(const AlphaPlane& src, int maxHalf) {
    std::vector<std::vector<std::uint8_t>> runs(static_cast<std::size_t>(maxHalf) + 1);
    runs[0] = src.a;
    for (int k = 1; k <= maxHalf; ++k) {
        runs[k] = runs[k - 1];
        for (int y = 0; y < src.h; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * src.w;
            for (int x = 0; x < src.w; ++x) {
                std::uint8_t& m = runs[k][row + x];
                if (x - k >= 0) m = std::max(m, src.a[row + x - k]);
                if (x + k < src.w) m = std::max(m, src.a[row + x + k]);
            }
        }
    }
    return runs;
}

}  // namespace

Image WithOutline(const Image& img, int width, Color colour) {
    const int w = img.width() + 2 * width, h = img.height() + 2 * width;
    const Disc disc = MakeDisc(width);
    // Output (x, y) looks at source (x - width + dx, y - width + dy): pad by twice the width.
    const AlphaPlane src = PaddedAlpha(img, 2 * width);
    const auto runs = RowMaxima(src, width);
    const auto& square = runs[width];  // the whole row of the disc's bounding square

    Image mask(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cx = x + width, cy = y + width;  // the output pixel in the padded plane
            std::uint8_t inner = 0, any = 0;
            for (int dy = -width; dy <= width; ++dy) {
                const std::size_t at = static_cast<std::size_t>(cy + dy) * src.w + cx;
                any = std::max(any, square[at]);
                if (const int half = disc.innerHalfWidth[dy + width]; half >= 0)
                    inner = std::max(inner, runs[half][at]);
            }
            if (any == 0) continue;
            float best = inner / 255.0f;
            if (inner < 255)
                for (const RimTap& t : disc.rim) {
                    if (t.weight <= best) break;  // no lighter tap can let more through
                    best = std::max(best, src.at(cx + t.dx, cy + t.dy) / 255.0f * t.weight);
                }
            const auto a = static_cast<std::uint32_t>(best * 255.0f + 0.5f);
            mask.at(x, y) = a << 24;
        }
    Image out(w, h);
    Painter p(out);
    p.DrawMask(mask, 0, 0, Paint::Solid(colour));
    p.Blit(img, width, width);
    return out;
}

}  // namespace pi::art
