// The CPU window's pieces that need no display: halving the canvas into the window's
// surface, the canvas as a page's picture takes it, and telling a software GL from a GPU.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/render/window_output.h"

namespace pi {
namespace {

std::uint32_t& Px(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

TEST(WindowOutputTest, HalvingAveragesEachTwoByTwoBlockAndClipsToTheTarget) {
    // 20 x 4 source (wide enough for the vector loop and its tail), filled so every
    // block differs; the target is shifted so the halved picture hangs off its left edge.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 20, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, 12, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(src && dst);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 20; ++x)
            Px(src, x, y) =
                0xff000000u | std::uint32_t(x * 12) << 16 | std::uint32_t(y * 60) << 8 | std::uint32_t((x * y) % 256);
    SDL_FillRect(dst, nullptr, 0x11111111u);
    HalveInto(src, dst, -1, 1);
    const auto mean = [&](int x, int y, int shift) {
        const auto c = [&](int sx, int sy) { return int((Px(src, sx, sy) >> shift) & 0xff); };
        const int top = (c(2 * x, 2 * y) + c(2 * x, 2 * y + 1) + 1) / 2,
                  bottom = (c(2 * x + 1, 2 * y) + c(2 * x + 1, 2 * y + 1) + 1) / 2;
        return (top + bottom + 1) / 2;
    };
    for (int y = 0; y < 2; ++y)
        for (int x = 1; x < 10; ++x)
            for (int shift : {0, 8, 16})
                EXPECT_EQ(int((Px(dst, x - 1, y + 1) >> shift) & 0xff), mean(x, y, shift))
                    << x << "," << y << " >>" << shift;
    EXPECT_EQ(Px(dst, 0, 0), 0x11111111u);  // above the picture: untouched
    EXPECT_EQ(Px(dst, 9, 1), 0x11111111u);  // right of the picture (its first column is cut off): untouched
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

TEST(WindowOutputTest, APagesPictureTakesEachPixelAsRedGreenBlueAndFullAlpha) {
    // 11 pixels a row (the vector loop and its tail) and a pitch wider than the row, so
    // the rows are packed together; the bytes of each pixel checked one by one.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 11, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(src);
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(3 * (11 * 4 + 12)));
    SDL_Surface* pitched =
        SDL_CreateRGBSurfaceWithFormatFrom(padded.data(), 11, 3, 32, 11 * 4 + 12, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(pitched);
    const std::uint32_t samples[] = {0xff102030u, 0x80ff0001u, 0x00000000u, 0xffffffffu, 0x7f01fe80u, 0xff00ff00u};
    for (SDL_Surface* s : {src, pitched}) {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 11; ++x)
                Px(s, x, y) = samples[(x + 2 * y) % 6] ^ std::uint32_t(x * 0x010203 + y * 0x0a0000);
        std::vector<std::uint32_t> out(11 * 3, 0x12345678u);
        CopyAsRgba(s, out.data());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 11; ++x) {
                const std::uint32_t p = Px(s, x, y);
                std::uint8_t bytes[4];
                std::memcpy(bytes, &out[std::size_t(y) * 11 + x], 4);
                EXPECT_EQ(bytes[0], (p >> 16) & 0xff) << x << "," << y << " red";
                EXPECT_EQ(bytes[1], (p >> 8) & 0xff) << x << "," << y << " green";
                EXPECT_EQ(bytes[2], p & 0xff) << x << "," << y << " blue";
                EXPECT_EQ(bytes[3], 0xff) << x << "," << y << " alpha";
            }
    }
    SDL_FreeSurface(pitched);
    SDL_FreeSurface(src);
}

TEST(WindowOutputTest, SoftwareRasterisersAreToldFromGpus) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                 {"softpipe", true},
                 {"Software Rasterizer", true},
                 {"Mesa DRI swrast", true},
                 {"Google SwiftShader", true},
                 {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                 {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
                 {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
                 {"", false}};
    for (const auto& c : cases) EXPECT_EQ(IsSoftwareGl(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace pi
