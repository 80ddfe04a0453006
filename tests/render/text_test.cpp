/*
 * Checks text from line breaking to cached textures: layout and measuring, the pixels of the
 * fonts, rendered blocks with outline and shadow, and the cache that keeps baked texts between
 * frames. The layout tests need no renderer, while the cache tests get a new offscreen one each
 * from their fixture, so hit and miss counts start afresh. In the cache, age is counted in
 * EndFrame calls, so those tests run loops of frames to make entries expire.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/text_cache.h"
#include "platform/render/text_style.h"
#include "tests/support/case_names.h"

namespace pi {
namespace {

// One row of the line-break table: the input and the lines expected from it, without their
// line-end characters.
struct BreakCase {
    const char* text;
    std::vector<std::string> lines;
};

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, CarriageReturnLineFeedAndLineFeedEndLines) {
    const TextLayout l = LayoutText(GetParam().text, TextStyle{});
    EXPECT_EQ(l.lines, GetParam().lines);
}

// Blank lines are kept: "a\r\n\r\nb" has an empty middle line, and a final "\n" opens one more
// empty line. The index goes into each case name because gtest needs the names to be unique.
INSTANTIATE_TEST_SUITE_P(Table, LineBreaks,
                         ::testing::Values(BreakCase{"나와라! 황금 똥\r\nCome on, a golden poop",
                                                     {"나와라! 황금 똥", "Come on, a golden poop"}},
                                           BreakCase{"a\nb\nc", {"a", "b", "c"}}, BreakCase{"one line", {"one line"}},
                                           BreakCase{"a\r\n\r\nb", {"a", "", "b"}}, BreakCase{"ends\n", {"ends", ""}}),
                         [](const auto& c) {
                             return ::pi::test::Numbered(c.index, ::pi::test::CaseName(c.param.text));
                         });

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
    TextStyle s;
    s.size = 40;
    s.wrapWidth = 400;
    const std::string text = "백신은 상점에서 구입하거나 백신획득 찬스를 사용하면 얻을 수 있다.";
    const TextLayout l = LayoutText(text, s);
    // Without at least two lines the width checks below would say nothing about wrapping.
    ASSERT_GE(l.lines.size(), 2u);
    for (int w : l.lineWidths) EXPECT_LE(w, 400);
    // Nothing is lost: the lines joined by spaces give the text back.
    std::string joined;
    // A wrap swallows the space it breaks at, so putting one space between lines must restore the
    // text exactly.
    for (const std::string& line : l.lines) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, text);
    // The same text unwrapped is one line wider than the width.
    s.wrapWidth = 0;
    // A wrapWidth of 0 turns wrapping off.
    EXPECT_EQ(LayoutText(text, s).lines.size(), 1u);
    EXPECT_GT(MeasureText(text, s).x, 400);
}

TEST(TextLayout, AWordWiderThanTheWidthBreaksBetweenCharacters) {
    TextStyle s;
    s.size = 40;
    s.wrapWidth = 120;
    // Ten characters without a space, so there is no word boundary to break at.
    const TextLayout l = LayoutText("똥똥똥똥똥똥똥똥똥똥", s);
    ASSERT_GE(l.lines.size(), 2u);
    for (int w : l.lineWidths) EXPECT_LE(w, 120);
}

TEST(TextLayout, MeasureGrowsWithSizeAndLines) {
    TextStyle small, big;
    small.size = 20;
    big.size = 40;
    const Vec2 a = MeasureText("Poop", small), b = MeasureText("Poop", big);
    EXPECT_GT(a.x, 0);
    // Doubling the size should roughly double the width; asking for 1.6 times leaves room for
    // rounding and hinting.
    EXPECT_GT(b.x, a.x * 1.6f);
    EXPECT_GT(MeasureText("Poop\nPoop", small).y, a.y * 1.6f);
    EXPECT_EQ(MeasureText("", small).x, 0);
}

// The game's fonts are read from their files mapped into memory: every face, plain and
// outlined, draws the very pixels the same font opened from its file draws.
TEST(Fonts, DrawTheSamePixelsAsTheFontOpenedFromItsFile) {
    ASSERT_TRUE(Fonts::Init());
    // Flattens a rendering into bytes, size first and then the rows, so that two fonts can be
    // compared with one vector comparison.
    const auto pixels = [](TTF_Font* font) {
        std::vector<std::uint8_t> out;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, "나와라! 황금 똥 Come on 123", SDL_Color{255, 255, 255, 255});
        if (!s) return out;
        // Only the low 8 bits of the size are kept, so a width of 600 is stored as 88; the number
        // of pixel bytes that follow still reflects the full size.
        out.push_back(static_cast<std::uint8_t>(s->w));
        out.push_back(static_cast<std::uint8_t>(s->h));
        for (int y = 0; y < s->h; ++y) {
            // Rows are stepped by pitch, which may be larger than the 4 bytes per pixel times the
            // width; copying the padding too could make equal pictures differ.
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + std::size_t(y) * s->pitch;
            out.insert(out.end(), row, row + std::size_t(s->w) * 4);
        }
        SDL_FreeSurface(s);
        return out;
    };
    for (const FontFace face :
         {FontFace::Title, FontFace::TitleLight, FontFace::Body, FontFace::BodyBold, FontFace::Square}) {
        for (const int outline : {0, 3}) {
            SCOPED_TRACE(Fonts::PathOf(face) + " outline " + std::to_string(outline));
            TTF_Font* game = Fonts::Get(face, 37, outline);
            TTF_Font* file = TTF_OpenFont(Fonts::PathOf(face).c_str(), 37);
            ASSERT_NE(game, nullptr);
            ASSERT_NE(file, nullptr);
            // Hinting changes the glyph shapes, so the reference font needs the same setting as
            // the game's font for the pixels to match.
            TTF_SetFontHinting(file, TTF_HINTING_LIGHT);
            if (outline > 0) TTF_SetFontOutline(file, outline);
            const std::vector<std::uint8_t> expected = pixels(file);
            // A failed rendering gives an empty vector, and two empty vectors would compare equal,
            // so the reference must hold real pixels first.
            EXPECT_GT(expected.size(), 1000u);
            EXPECT_EQ(pixels(game), expected);
            TTF_CloseFont(file);
        }
    }
}

TEST(TextImage, OutlineAndShadowPadTheBlock) {
    TextStyle s;
    s.size = 40;
    const TextImage plain = RenderTextImage("Hi", s);
    s.outline = 4;
    s.shadowOffset = {0, 6};
    const TextImage fancy = RenderTextImage("Hi", s);
    EXPECT_EQ(plain.size.x, fancy.size.x) << "the block size ignores decoration";
    // An outline of 4 adds 4 pixels on each side, 8 in all; the shadow, shifted 6 down, adds 6 to
    // the height only. The origin then lies 4 pixels in, past the left outline.
    EXPECT_EQ(fancy.image.width(), plain.image.width() + 8);
    EXPECT_EQ(fancy.image.height(), plain.image.height() + 8 + 6);
    EXPECT_EQ(fancy.origin.x, 4);
    // The outline colour (black by default) shows around the white letters.
    bool dark = false, light = false;
    for (int y = 0; y < fancy.image.height(); ++y)
        for (int x = 0; x < fancy.image.width(); ++x) {
            const Color c = fancy.image.Pixel(x, y);
            // The alpha limit leaves out the soft, half-transparent edge pixels.
            if (c.a > 0.9f && c.r < 0.1f) dark = true;
            if (c.a > 0.9f && c.r > 0.9f) light = true;
        }
    EXPECT_TRUE(dark);
    EXPECT_TRUE(light);
}

class TextCacheTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use r without checking
    // it.
    void SetUp() override {
        r = Renderer::CreateOffscreen();
        ASSERT_TRUE(r);
    }
    std::unique_ptr<Renderer> r;
};

TEST_F(TextCacheTest, SameKeySameTextureNewContentNewTexture) {
    TextCache& cache = r->textCache();
    TextStyle s;
    const TextTexture* a = cache.Get("점수 120", s);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.Get("점수 120", s), a);
    EXPECT_EQ(cache.misses(), 1u);
    EXPECT_EQ(cache.hits(), 1u);
    const TextTexture* b = cache.Get("점수 121", s);
    ASSERT_NE(b, nullptr);
    // Reads a after another text was added, so entries must stay where they are while the cache
    // grows.
    EXPECT_NE(b->texture, a->texture);
    TextStyle red = s;
    red.color = {1, 0, 0, 1};
    EXPECT_NE(cache.Get("점수 120", red)->texture, a->texture) << "style is part of the key";
    // Three entries: "점수 120" in two colours and "점수 121" once.
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.Get("", s), nullptr);
}

TEST_F(TextCacheTest, EntriesUnusedForAWhileAreFreed) {
    TextCache& cache = r->textCache();
    cache.maxIdleFrames = 10;
    TextStyle s;
    // A counter that changes every frame next to a label that never does.
    for (int frame = 0; frame < 200; ++frame) {
        // Asking for the label in each frame keeps resetting its idle time, while each counter
        // text is used once and then ages.
        cache.Get("Score", s);
        cache.Get(std::to_string(frame), s);
        cache.EndFrame();
    }
    // One label, ten frames' worth of counters still within the idle limit, and 16 entries of
    // slack.
    EXPECT_LE(cache.size(), 1u + 10u + 16u);
    // 201 texts are baked and at most 27 remain, so at least 174 must have gone, well above this
    // bound.
    EXPECT_GE(cache.evictions(), 150u);
    const TextTexture* label = cache.Get("Score", s);
    ASSERT_NE(label, nullptr);
    // 200 counters plus one label; had the label been evicted, this last Get or an earlier one
    // would have added a miss.
    EXPECT_EQ(cache.misses(), 201u) << "the label was baked once";
}

TEST_F(TextCacheTest, SizeIsCappedEvenWithinTheIdleTime) {
    TextCache& cache = r->textCache();
    cache.maxEntries = 50;
    TextStyle s;
    s.size = 12;
    for (int frame = 0; frame < 20; ++frame) {
        // The keys never repeat, as frame 3 with i 7 gives "307", so 400 different texts pass
        // through a cache capped at 50.
        for (int i = 0; i < 20; ++i) cache.Get(std::to_string(frame * 100 + i), s);
        cache.EndFrame();
    }
    // The cap may be exceeded by one frame's 20 texts.
    EXPECT_LE(cache.size(), 50u + 20u);
}

TEST_F(TextCacheTest, KeptTextsOutliveIdlenessAndTheCapUntilReleased) {
    TextCache& cache = r->textCache();
    cache.maxIdleFrames = 10;
    cache.maxEntries = 20;
    TextStyle s;
    s.size = 12;
    const TextTexture* banner = cache.Keep("준비!\r\nREADY!", s);
    ASSERT_NE(banner, nullptr);
    // The texture pointer is remembered to prove later that the same texture survived, not an
    // equal one baked anew.
    SDL_Texture* const texture = banner->texture;
    EXPECT_EQ(cache.Keep("", s), nullptr) << "nothing to draw is kept as nothing";
    // The empty text counts as kept too, although Keep returned null for it.
    EXPECT_EQ(cache.keptCount(), 2u);
    // Frames of counters that fill the cache past its cap, long after the banner was baked.
    for (int frame = 0; frame < 200; ++frame) {
        for (int i = 0; i < 30; ++i) cache.Get(std::to_string(frame * 100 + i), s);
        cache.EndFrame();
    }
    const std::uint64_t misses = cache.misses();
    const TextTexture* again = cache.Get("준비!\r\nREADY!", s);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->texture, texture);
    EXPECT_EQ(cache.misses(), misses) << "a kept text is not baked again";
    // Two kept texts on top of the cap of 20 and one frame's 30 counters: kept entries do not use
    // up the cap.
    EXPECT_LE(cache.size(), 2u + 20u + 30u);

    cache.ReleaseKept();
    EXPECT_EQ(cache.keptCount(), 0u);
    // 40 frames without a Get is well past the idle limit of 10, so both the counters and the
    // released texts expire.
    for (int frame = 0; frame < 40; ++frame) cache.EndFrame();
    EXPECT_EQ(cache.size(), 0u) << "released, they age like any other";
    cache.Get("준비!\r\nREADY!", s);
    EXPECT_EQ(cache.misses(), misses + 1);
}

TEST_F(TextCacheTest, TextsWithACharacterTheFaceLacksAreCountedWhileCached) {
    TextCache& cache = r->textCache();
    cache.maxIdleFrames = 10;
    TextStyle s;
    // The carriage return and line feed must not be counted as missing glyphs.
    EXPECT_FALSE(RenderTextImage("점수 120\r\nScore", s).lacksGlyphs);
    EXPECT_TRUE(RenderTextImage("점수 \xEE\x80\x80", s).lacksGlyphs) << "U+E000, in no face of the game";
    cache.Get("점수 120", s);
    cache.Get("점수 \xEE\x80\x80", s);
    // Two texts are cached, but only the one with the missing character counts.
    EXPECT_EQ(cache.lackingGlyphsCount(), 1u);
    for (int frame = 0; frame < 40; ++frame) cache.EndFrame();
    EXPECT_EQ(cache.lackingGlyphsCount(), 0u) << "forgotten with the text";
    // Cached again so that Clear is tested as a second way of dropping the count, besides ageing.
    cache.Get("점수 \xEE\x80\x80", s);
    cache.Clear();
    EXPECT_EQ(cache.lackingGlyphsCount(), 0u);
}

TEST_F(TextCacheTest, DrawTextAlignsTheBlockInTheBox) {
    TextStyle s;
    s.size = 60;
    s.color = {1, 1, 1, 1};
    s.align = TextAlign::Right;
    r->BeginFrame({0, 0, 0, 1});
    r->DrawText("IIII", s, {0, 0, 1080, 200});
    r->EndFrame();
    const Image canvas = r->ReadCanvas();
    // Both start at the opposite extreme: if nothing is drawn, maxX stays 0 and the last check
    // fails, even though minX would pass.
    int minX = 1080, maxX = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 1080; ++x)
            if (canvas.Pixel(x, y).r > 0.5f) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    // Left-aligned text would start near 0 and centred text would straddle 540, so both would fail
    // here.
    EXPECT_GT(minX, 800);
    EXPECT_GE(maxX, 1040);
}

}  // namespace
}  // namespace pi
