/*
 * Checks that the sprite catalogue turns emoji into coloured pictures and bakes named recipes on
 * demand. The tests all work on the one catalogue behind Instance(), so recipes added by one test
 * can still be there for the next. Each test that adds recipes therefore uses its own "test:" name
 * and compares baked counts with a count taken earlier, not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/render/sprite_catalogue.h"
#include "tests/render/test_util.h"
#include "tests/support/case_names.h"

namespace pi {
namespace {

// Share of painted pixels that are clearly coloured (not grey, white or black).
float ColourfulShare(const Sprite& s) {
    int painted = 0, colourful = 0;
    for (int y = s.rect.y; y < s.rect.y + s.rect.h; ++y)
        for (int x = s.rect.x; x < s.rect.x + s.rect.w; ++x) {
            const Color c = s.image->Pixel(x, y);
            if (c.a < 0.5f) continue;
            ++painted;
            // The spread between the strongest and weakest channel measures colour: (0.9, 0.8,
            // 0.2) gives 0.7 and counts, while any grey gives 0.
            const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            if (hi - lo > 0.25f) ++colourful;
        }
    // With nothing painted the share is 0, which avoids dividing by zero and still fails the
    // caller's 0.3 threshold.
    return painted == 0 ? 0.0f : float(colourful) / painted;
}

class EmojiSprites : public ::testing::TestWithParam<const char*> {};

TEST_P(EmojiSprites, AreColouredAndNotEmpty) {
    const Sprite& s = SpriteCatalogue::Instance().Emoji(GetParam());
    ASSERT_TRUE(s);
    EXPECT_GT(s.rect.w, 60);
    EXPECT_GT(s.rect.h, 60);
    EXPECT_LE(s.rect.h, 140) << "one native glyph cell";
    EXPECT_GT(ColourfulShare(s), 0.3f) << "a blank or black box instead of a colour glyph";
}

INSTANTIATE_TEST_SUITE_P(Glyphs, EmojiSprites,
                         ::testing::Values("💩", "🍑", "👉", "❤️", "🪙", "☂️", "🌴", "🏝️", "🏃‍➡️"),
                         [](const auto& c) { return ::pi::test::CodePointsName(c.param); });

TEST(SpriteCatalogue, BakesARecipeOnceAndGivesTheSameSpriteEveryTime) {
    SpriteCatalogue& cat = SpriteCatalogue::Instance();
    int bakes = 0;
    cat.Add("test:square", [&bakes] {
        ++bakes;
        return test::Solid(Hex(0x22AA44), 8, 8);
    });
    EXPECT_TRUE(cat.Has("test:square"));
    const Sprite& a = cat.Get("test:square");
    // Counted after the first Get, so the comparison below shows that the second Get bakes
    // nothing.
    const std::size_t baked = cat.bakedCount();
    const Sprite& b = cat.Get("test:square");
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(bakes, 1);
    EXPECT_EQ(cat.bakedCount(), baked);
    // test::Solid names its sprite "solid", so this name can only come from the catalogue.
    EXPECT_EQ(a.name, "test:square") << "named after its catalogue entry";
    const auto names = cat.Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "test:square"), names.end());
}

TEST(SpriteCatalogue, AddingARecipeAgainReplacesTheBakedSprite) {
    SpriteCatalogue& cat = SpriteCatalogue::Instance();
    cat.Add("test:swap", [] { return test::Solid(Hex(0xFF0000), 4, 4); });
    // This Get forces the first bake, so the second Add has a finished 4 x 4 red sprite to
    // replace.
    EXPECT_TRUE(test::Near(cat.Get("test:swap").image->Pixel(1, 1), Hex(0xFF0000)));
    cat.Add("test:swap", [] { return test::Solid(Hex(0x0000FF), 6, 6); });
    const Sprite& s = cat.Get("test:swap");
    EXPECT_EQ(s.rect.w, 6);
    EXPECT_TRUE(test::Near(s.image->Pixel(1, 1), Hex(0x0000FF)));
}

TEST(SpriteCatalogue, UnknownNameGivesAMissingSpriteAndALogLine) {
    Log::BeginCapture();
    const Sprite& s = SpriteCatalogue::Instance().Get("no_such_sprite");
    EXPECT_TRUE(s);
    EXPECT_TRUE(Log::CapturedContains("no_such_sprite"));
    Log::EndCapture();
    // A failed lookup must not register the name.
    EXPECT_FALSE(SpriteCatalogue::Instance().Has("no_such_sprite"));
    EXPECT_TRUE(SpriteCatalogue::Instance().Has("emoji:🦀"));
}

TEST(SpriteCatalogue, LazyKnowsANameWithoutBakingIt) {
    SpriteCatalogue& cat = SpriteCatalogue::Instance();
    cat.Add("test:lazy", [] { return test::Solid(Hex(0xFFFFFF), 2, 2); });
    const std::size_t before = cat.bakedCount();
    // Held by value: a sprite carrying the name but no image.
    const Sprite lazy = cat.Lazy("test:lazy");
    EXPECT_EQ(lazy.name, "test:lazy");
    EXPECT_FALSE(lazy.image);
    EXPECT_EQ(cat.bakedCount(), before);
}

}  // namespace
}  // namespace pi
