// The outline kernel against a plain tap-by-tap dilation of the same disc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/art.h"

namespace pi {
namespace {

// Every tap of the disc, its distance worked out on the spot.
Image ReferenceOutline(const Image& img, int width, Color colour) {
    const int w = img.width() + 2 * width, h = img.height() + 2 * width;
    Image mask(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (int dy = -width; dy <= width; ++dy)
                for (int dx = -width; dx <= width; ++dx) {
                    const float d = std::sqrt(float(dx * dx + dy * dy));
                    if (d > width + 0.5f) continue;
                    const int sx = x - width + dx, sy = y - width + dy;
                    if (sx < 0 || sy < 0 || sx >= img.width() || sy >= img.height()) continue;
                    best = std::max(best, (img.at(sx, sy) >> 24) / 255.0f * std::clamp(width + 0.5f - d, 0.0f, 1.0f));
                }
            mask.at(x, y) = static_cast<std::uint32_t>(best * 255.0f + 0.5f) << 24;
        }
    Image out(w, h);
    Painter p(out);
    p.DrawMask(mask, 0, 0, Paint::Solid(colour));
    p.Blit(img, width, width);
    return out;
}

// Solid and soft shapes, one touching the picture's edges, and lone faint pixels.
Image Fixture() {
    Image img(23, 17);
    Painter p(img);
    p.FillCircle({4, 4}, 5, Paint::Solid(Color::White()));  // runs off the top-left corner
    p.softness = 3;
    p.FillEllipse({15, 10}, {5, 3}, Paint::Radial(Color{1, 0, 0, 1}, Color{0, 0, 1, 0.2f}, {15, 10}, 6));
    img.at(22, 0) = 0x40404040u;  // faint pixel in the top-right corner
    img.at(8, 16) = 0x01010101u;  // the faintest alpha on the bottom edge
    img.at(0, 12) = 0xFF00FF00u;  // opaque on the left edge
    return img;
}

TEST(Outline, MatchesTapByTapDilation) {
    const Image img = Fixture();
    for (int width : {0, 1, 2, 3, 4, 6, 9}) {
        const Color colour{0.35f, 0.14f, 0.12f, 0.9f};
        const Image fast = art::WithOutline(img, width, colour);
        const Image slow = ReferenceOutline(img, width, colour);
        ASSERT_EQ(fast.width(), slow.width()) << "width " << width;
        ASSERT_EQ(fast.height(), slow.height()) << "width " << width;
        int differing = 0;
        for (int y = 0; y < slow.height(); ++y)
            for (int x = 0; x < slow.width(); ++x)
                if (fast.at(x, y) != slow.at(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << "width " << width;
    }
}

TEST(Outline, GrowsByTheWidthAndRingsAnOpaqueDot) {
    Image dot(1, 1);
    dot.at(0, 0) = 0xFFFFFFFFu;
    const Image out = art::WithOutline(dot, 3, Color{0, 0, 0, 1});
    ASSERT_EQ(out.width(), 7);
    ASSERT_EQ(out.height(), 7);
    EXPECT_EQ(out.at(3, 3), 0xFFFFFFFFu) << "the picture stays on top";
    EXPECT_EQ(out.at(1, 3), 0xFF000000u) << "full strength two pixels out";
    EXPECT_EQ(out.at(0, 3), 0x80000000u) << "the last pixel is soft";
    EXPECT_EQ(out.at(0, 0) >> 24, 0u) << "the square's corner lies outside the disc";
}

}  // namespace
}  // namespace pi
