#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/render/sprite_catalogue.h"
#include "tests/support/case_names.h"

namespace pi {
namespace {

// FNV-1a over a sprite's pixels, row by row, each pixel's bytes from the lowest up, so the
// digest names the picture alone, not the machine's byte order.
std::uint64_t PixelDigest(const Sprite& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (int y = s.rect.y; y < s.rect.y + s.rect.h; ++y)
        for (int x = s.rect.x; x < s.rect.x + s.rect.w; ++x) {
            const std::uint32_t px = s.image->at(x, y);
            for (int shift = 0; shift < 32; shift += 8) h = (h ^ ((px >> shift) & 0xFFu)) * 1099511628211ull;
        }
    return h;
}

std::string Hex64(std::uint64_t v) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
    return text;
}

// The pictures drawn from seeded random numbers. Both the g++ tree and the clang/libc++
// tree (the browser build's compiler) run this table, so a picture whose random draws or
// arithmetic depend on the compiler fails in one of them. A deliberate change to the art
// updates the table: the failure message gives each picture's new digest.
struct Digest {
    const char* sprite;
    std::uint64_t digest;
};
constexpr Digest kDigests[] = {
    {"bg:1", 0x672ec32dc5e6ebe5},       {"bg:2", 0x02fe790644f389e3}, {"bg:3", 0xc0ebd594a559c023},
    {"bg:4", 0xb47b5f86ca59fa15},       {"bg:5", 0x0e2f092c6d298142}, {"bg:6", 0x344f8e11f8292269},
    {"bg:7", 0xc887931e6a7400be},       {"bg:8", 0x17abe14e7a1097bc}, {"bg:9", 0x98c8f5b4c58dfa33},
    {"map:island", 0xee11e1530f06a62d},
};

class SeededArt : public testing::TestWithParam<Digest> {};

TEST_P(SeededArt, EveryCompilerDrawsTheSamePicture) {
    const Digest& d = GetParam();
    const Sprite& s = SpriteCatalogue::Instance().Get(d.sprite);
    ASSERT_TRUE(s) << d.sprite;
    EXPECT_EQ(Hex64(PixelDigest(s)), Hex64(d.digest)) << d.sprite << " is drawn differently";
}

// One case per picture: each bakes on its own, so ctest runs them side by side.
INSTANTIATE_TEST_SUITE_P(Pictures, SeededArt, testing::ValuesIn(kDigests),
                         [](const testing::TestParamInfo<Digest>& c) { return test::CaseName(c.param.sprite); });

}  // namespace
}  // namespace pi
