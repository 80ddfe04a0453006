#include "platform/render/renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "platform/render/compositor.h"
#include "tests/render/test_util.h"
#include "tests/support/case_names.h"

namespace pi {
namespace {

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        r = Renderer::CreateOffscreen();
        ASSERT_TRUE(r);
    }
    Color At(int x, int y) {
        if (canvas.empty()) canvas = r->ReadCanvas();
        return canvas.Pixel(x, y);
    }
    std::unique_ptr<Renderer> r;
    Image canvas;
};

TEST_F(RendererTest, ScreenshotIsTheCanvasAsPng) {
    r->BeginFrame({0, 0, 1, 1});
    r->FillRect({100, 200, 50, 40}, {1, 0, 0, 1});
    r->DrawSprite(test::Solid({0, 1, 0, 1}), {900, 1800, 64, 64});
    r->EndFrame();
    // A folder of its own: test trees built side by side run this at the same time.
    std::string pattern = (std::filesystem::temp_directory_path() / "pi-shot-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string path = pattern + "/render_shot.png";
    ASSERT_TRUE(r->SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 1080);
    EXPECT_EQ(loaded->h, 1920);
    const Image png = Image::FromSurface(loaded);
    SDL_FreeSurface(loaded);
    std::filesystem::remove_all(pattern);
    EXPECT_TRUE(test::Near(png.Pixel(120, 220), {1, 0, 0, 1}));  // inside the red rectangle
    EXPECT_TRUE(test::Near(png.Pixel(99, 220), {0, 0, 1, 1}));   // just left of it: the clear colour
    EXPECT_TRUE(test::Near(png.Pixel(150, 220), {0, 0, 1, 1}));  // just right of it
    EXPECT_TRUE(test::Near(png.Pixel(930, 1830), {0, 1, 0, 1}));
}

struct TintCase {
    Color tint;
    Color expected;  // white picture over black
};

class TintClamping : public RendererTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(TintClamping, ChannelsAboveOneDrawAsOne) {
    r->BeginFrame({0, 0, 0, 1});
    r->DrawSprite(test::Solid(Color::White()), {0, 0, 64, 64}, {.tint = GetParam().tint});
    r->EndFrame();
    EXPECT_TRUE(test::Near(At(32, 32), GetParam().expected, 0.03f)) << At(32, 32).r << " " << At(32, 32).a;
}

INSTANTIATE_TEST_SUITE_P(Table, TintClamping,
                         ::testing::Values(TintCase{{255, 255, 255, 125}, {1, 1, 1, 1}},  // the background's tint
                                           TintCase{{1, 1, 1, 1}, {1, 1, 1, 1}},
                                           TintCase{{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}},
                                           TintCase{{2, 0, 0, 1}, {1, 0, 0, 1}},
                                           TintCase{{1, 1, 1, 0.5f}, {0.5f, 0.5f, 0.5f, 1}},
                                           TintCase{{1, 1, 1, -3}, {0, 0, 0, 1}}),
                         [](const auto& c) {
                             const Color& tint = c.param.tint;
                             return "Tint_" + ::pi::test::NumberName(tint.r) + "_" + ::pi::test::NumberName(tint.g) +
                                    "_" + ::pi::test::NumberName(tint.b) + "_" + ::pi::test::NumberName(tint.a);
                         });

// A tinted picture is multiplied and blended with exact rounding on every pixel: every
// alpha, and colours at and below it, over a coloured canvas (71 pixels a row: eight at a
// time where the CPU can, then four, then the last three one by one; and again four at a
// time from the start, as on a CPU without AVX2).
class TintedBlend : public RendererTest, public ::testing::WithParamInterface<Color> {};

TEST_P(TintedBlend, EveryPixelIsRoundedAsOneByOne) {
    const int w = 71, h = 16;
    Image picture(w, h);
    for (int i = 0; i < w * h; ++i) {
        const std::uint32_t a = (i * 7) % 256, red = a * (i % 5) / 4, green = a * (i % 3) / 2,
                            blue = a * ((i / 5) % 7) / 6;
        picture.at(i % w, i / w) = (a << 24) | (red << 16) | (green << 8) | blue;
    }
    const Sprite sprite = Sprite::FromImage(std::move(picture), "ramp", kSpritePixelsPerUnit);
    const Color clear{0.2f, 0.45f, 0.7f, 1};
    r->BeginFrame(clear);
    r->EndFrame();
    const std::uint32_t under = r->ReadCanvas().at(0, 0);
    const Color t = Clamped(GetParam());
    const std::uint32_t tint[4] = {ToByte(t.b * t.a), ToByte(t.g * t.a), ToByte(t.r * t.a), ToByte(t.a)};
    for (const bool widest : {true, false}) {
        Compositor::UseWidestRows(widest);
        r->BeginFrame(clear);
        r->DrawSprite(sprite, {40, 40, float(w), float(h)}, {.tint = GetParam()});
        r->EndFrame();
        const Image out = r->ReadCanvas();
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = sprite.image->at(x, y);
                const std::uint32_t a = ((c >> 24) * tint[3] + 127) / 255;
                std::uint32_t expected = 0xff000000u;
                for (int k = 0; k < 3; ++k) {
                    const std::uint32_t s = ((c >> (8 * k)) & 0xff) * tint[k], d = (under >> (8 * k)) & 0xff;
                    expected |= ((s + 127) / 255 + (d * (255 - a) + 127) / 255) << (8 * k);
                }
                wrong += out.at(40 + x, 40 + y) != expected;
            }
        EXPECT_EQ(wrong, 0) << (widest ? "the widest rows" : "four pixels at a time");
    }
    Compositor::UseWidestRows(true);
}

INSTANTIATE_TEST_SUITE_P(Table, TintedBlend,
                         ::testing::Values(Color{1, 1, 1, 1} /* no tint: the plain rows */, Color{1, 1, 1, 0.8f},
                                           Color{0.05f, 0.09f, 0.16f, 0.55f}, Color{0.5f, 0.5f, 0.5f, 1},
                                           Color{0.17f, 0.1f, 0.05f, 0.9f}, Color{1, 0, 1, 0.03f}),
                         [](const auto& c) {
                             const Color& tint = c.param;
                             return "Tint_" + ::pi::test::NumberName(tint.r) + "_" + ::pi::test::NumberName(tint.g) +
                                    "_" + ::pi::test::NumberName(tint.b) + "_" + ::pi::test::NumberName(tint.a);
                         });

TEST_F(RendererTest, FlipMirrorsThePicture) {
    Image img(2, 1);
    img.at(0, 0) = 0xFFFF0000u;
    img.at(1, 0) = 0xFF0000FFu;
    const Sprite s = Sprite::FromImage(std::move(img), "lr");
    r->BeginFrame();
    r->DrawSprite(s, {0, 0, 200, 100});
    r->DrawSprite(s, {0, 100, 200, 100}, {.flipX = true});
    r->EndFrame();
    EXPECT_GT(At(20, 50).r, 0.9f);
    EXPECT_GT(At(180, 50).b, 0.9f);
    EXPECT_GT(At(20, 150).b, 0.9f);
    EXPECT_GT(At(180, 150).r, 0.9f);
}

TEST_F(RendererTest, RotationTurnsClockwiseAboutThePivot) {
    Image img(1, 2);
    img.at(0, 0) = 0xFFFF0000u;  // red top half
    img.at(0, 1) = 0xFF0000FFu;  // blue bottom half
    const Sprite s = Sprite::FromImage(std::move(img), "tb");
    // The first frame at an angle draws straight from the picture (bilinear, softer across
    // this 1 x 2 picture's middle); later frames draw from a turned copy.
    const struct {
        int frame;
        float strong, weak;
    } cases[] = {{1, 0.6f, 0.35f}, {2, 0.9f, 0.1f}};
    int drawn = 0;
    for (const auto& c : cases) {
        while (drawn < c.frame) {
            r->BeginFrame();
            r->DrawSprite(s, {400, 400, 100, 200}, {.rotationDeg = 90});
            r->EndFrame();
            ++drawn;
        }
        canvas = {};
        SCOPED_TRACE(c.frame);
        // Turned a quarter clockwise about its centre (450, 500): the top now points right.
        EXPECT_GT(At(530, 500).r, c.strong);
        EXPECT_LT(At(530, 500).b, c.weak);
        EXPECT_GT(At(370, 500).b, c.strong);
        EXPECT_LT(At(370, 500).r, c.weak);
    }
}

TEST_F(RendererTest, RotationAboutACornerPivotSwingsThePicture) {
    Image img(1, 2);
    img.at(0, 0) = 0xFFFF0000u;
    img.at(0, 1) = 0xFF0000FFu;
    const Sprite s = Sprite::FromImage(std::move(img), "tb");
    r->BeginFrame();
    r->DrawSprite(s, {400, 400, 100, 200}, {.rotationDeg = 90, .pivot = {0, 0}});
    r->EndFrame();
    // A quarter turn about the top-left corner: the picture now hangs to the left of it.
    EXPECT_GT(At(350, 450).r, 0.9f);
    EXPECT_GT(At(250, 450).b, 0.9f);
    EXPECT_LT(At(450, 500).r + At(450, 500).b, 0.2f);  // where it was is empty now
}

// A turned picture is culled by the box it covers turned, not by its unturned rectangle
// (nor by a rough reach): one that stays outside is not drawn at all, no texture made.
// One whose rectangle is on the canvas is drawn by the compositor (a turned copy from
// the second frame on); one that turns in from outside keeps SDL's path, which draws
// it as it always has.
enum class DrawnBy { Nothing, Compositor, Sdl };

struct TurnedCullCase {
    const char* name;
    RectF dst;
    float degrees;
    DrawnBy drawnBy;
    Vec2 probe;  // red when drawn, else the clear black
};

class TurnedCulling : public RendererTest, public ::testing::WithParamInterface<TurnedCullCase> {};

TEST_P(TurnedCulling, ByTheTurnedReach) {
    const TurnedCullCase& c = GetParam();
    const Sprite s = test::Solid({1, 0, 0, 1}, 8, 8);
    for (int frame = 0; frame < 2; ++frame) {
        r->BeginFrame();
        r->DrawSprite(s, c.dst, {.rotationDeg = c.degrees});
        r->EndFrame();
    }
    const Color at = At(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y));
    const Color expected = c.drawnBy == DrawnBy::Nothing ? Color{0, 0, 0, 1} : Color{1, 0, 0, 1};
    EXPECT_TRUE(test::Near(at, expected)) << at.r << " " << at.g << " " << at.b;
    EXPECT_EQ(r->textureCount(), c.drawnBy == DrawnBy::Sdl ? 1u : 0u);
    EXPECT_EQ(r->scaledCopyCount(), c.drawnBy == DrawnBy::Compositor ? 1u : 0u);
}

// A 200 x 40 bar turned 30 degrees about its centre reaches 67 pixels up and down from
// it; a 20 x 300 one turned 90 lies across 300 pixels.
INSTANTIATE_TEST_SUITE_P(
    Table, TurnedCulling,
    ::testing::Values(TurnedCullCase{"AboveTurnedIn", {440, -60, 200, 40}, 30, DrawnBy::Sdl, {618, 5}},
                      TurnedCullCase{"AboveStillOut", {440, -140, 200, 40}, 30, DrawnBy::Nothing, {540, 0}},
                      TurnedCullCase{"AboveUnturnedJustOut", {440, -41, 200, 40}, 0, DrawnBy::Nothing, {540, 0}},
                      TurnedCullCase{"InsideTurnedPartlyOut", {440, 10, 200, 40}, 30, DrawnBy::Compositor, {618, 75}},
                      TurnedCullCase{"RightTurnedIn", {1085, 800, 20, 300}, 90, DrawnBy::Sdl, {1000, 950}},
                      TurnedCullCase{"RightStillOut", {1250, 800, 20, 300}, 90, DrawnBy::Nothing, {1079, 950}},
                      TurnedCullCase{"BelowTurnedIn", {440, 1925, 200, 40}, -30, DrawnBy::Sdl, {618, 1915}},
                      TurnedCullCase{"BelowStillOut", {440, 1995, 200, 40}, -30, DrawnBy::Nothing, {540, 1919}}),
    [](const auto& c) { return c.param.name; });

TEST_F(RendererTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    Image img(30, 30);
    Painter p(img);
    p.Fill(Paint::Solid({0, 1, 0, 1}));
    p.FillRect({0, 0, 10, 10}, Paint::Solid({1, 0, 0, 1}));  // top-left corner red
    Sprite s = Sprite::FromImage(std::move(img), "nine");
    s.border = {10, 10, 10, 10};
    r->BeginFrame();
    r->DrawSliced(s, {100, 100, 300, 200});
    r->EndFrame();
    EXPECT_GT(At(105, 105).r, 0.9f);  // corner drawn at its own size
    EXPECT_GT(At(115, 105).g, 0.9f);  // just past it: the stretched edge
    EXPECT_GT(At(250, 200).g, 0.9f);  // the middle
    EXPECT_LT(At(405, 200).g, 0.1f);  // nothing outside
}

TEST_F(RendererTest, ClipRestrictsDrawing) {
    r->BeginFrame();
    r->PushClip({0, 0, 100, 100});
    r->FillRect({0, 0, 300, 300}, {1, 1, 1, 1});
    r->PopClip();
    r->FillRect({200, 200, 10, 10}, {1, 0, 0, 1});
    r->EndFrame();
    EXPECT_GT(At(50, 50).r, 0.9f);
    EXPECT_LT(At(150, 150).r, 0.1f);
    EXPECT_GT(At(205, 205).r, 0.9f);
}

TEST_F(RendererTest, OffscreenCanvasMapsOneToOne) {
    EXPECT_FALSE(r->IsWindowed());
    EXPECT_EQ(r->CanvasRectInWindow(), (RectF{0, 0, 1080, 1920}));
    const Vec2 p = r->WindowToCanvas({123, 456});
    EXPECT_FLOAT_EQ(p.x, 123);
    EXPECT_FLOAT_EQ(p.y, 456);
}

// Many of one effect growing in step draw a size for the first time several times in one
// frame; each must come out as it does when drawn alone: whole, clipped by the canvas's
// edge, mirrored and tinted.
struct PassingCase {
    std::string name;
    DrawOptions options;
    friend void PrintTo(const PassingCase& c, std::ostream* os) { *os << c.name; }
};

class PassingSizeDrawnAgain : public ::testing::TestWithParam<PassingCase> {};

TEST_P(PassingSizeDrawnAgain, LooksAsWhenDrawnAlone) {
    Image picture(37, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            const std::uint32_t a = (x * 29 + y * 53) % 256, r = a * (x % 4) / 3, g = a * (y % 3) / 2,
                                b = a * ((x + y) % 5) / 4;
            picture.at(x, y) = (a << 24) | (r << 16) | (g << 8) | b;
        }
    const Sprite sprite = Sprite::FromImage(std::move(picture), "ramp", kSpritePixelsPerUnit);
    const std::vector<RectF> places = {
        {100.3f, 200.6f, 61, 40}, {300, 200, 61, 40}, {500.4f, 640.2f, 61, 40}, {1050, 900, 61, 40}};
    auto together = Renderer::CreateOffscreen();
    ASSERT_TRUE(together);
    together->BeginFrame({0.3f, 0.5f, 0.2f, 1});
    for (const RectF& at : places) together->DrawSprite(sprite, at, GetParam().options);
    together->EndFrame();
    const Image all = together->ReadCanvas();
    for (const RectF& at : places) {
        auto alone = Renderer::CreateOffscreen();
        ASSERT_TRUE(alone);
        alone->BeginFrame({0.3f, 0.5f, 0.2f, 1});
        alone->DrawSprite(sprite, at, GetParam().options);
        alone->EndFrame();
        const Image one = alone->ReadCanvas();
        int differing = 0;
        for (int y = int(at.y) - 2; y < int(at.Bottom()) + 2; ++y)
            for (int x = int(at.x) - 2; x < std::min(kCanvasWidth, int(at.Right()) + 2); ++x)
                differing += one.at(x, y) != all.at(x, y);
        EXPECT_EQ(differing, 0) << "drawn at " << at.x << ", " << at.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PassingSizeDrawnAgain,
                         ::testing::Values(PassingCase{"Plain", {}}, PassingCase{"Faded", {.tint = {1, 1, 1, 0.3f}}},
                                           PassingCase{"Tinted", {.tint = {0.2f, 0.6f, 0.9f, 0.8f}}},
                                           PassingCase{"Mirrored", {.flipX = true, .flipY = true}}),
                         [](const auto& c) { return c.param.name; });

TEST_F(RendererTest, SizedCopiesAndTexturesAreMadeOnceAndFreedWithThePicture) {
    {
        const Sprite s = test::Solid({1, 0, 0, 1});
        for (const std::size_t copies : {0u, 2u}) {  // a size first drawn may be passing: no copy yet
            r->BeginFrame();
            for (int i = 0; i < 10; ++i) r->DrawSprite(s, {float(i * 40), 0, 40, 40});  // another size: one copy
            for (int i = 0; i < 10; ++i)
                r->DrawSprite(s, {float(i * 40), 100, 40, 40}, {.rotationDeg = 30});  // one turned copy
            r->EndFrame();
            canvas = {};
            EXPECT_EQ(r->scaledCopyCount(), copies);
            EXPECT_GT(At(20, 20).r, 0.9f);
            EXPECT_GT(At(380, 120).r, 0.9f);
        }
        EXPECT_EQ(r->textureCount(), 0u);
    }
    EXPECT_EQ(r->scaledCopyCount(), 0u);
    EXPECT_EQ(r->textureCount(), 0u);
}

TEST_F(RendererTest, CopiesUnusedForAWhileAreDropped) {
    const Sprite s = test::Solid({1, 0, 0, 1});
    for (int frame = 0; frame < 300; ++frame) {
        r->BeginFrame();
        r->DrawSprite(s, {0, 0, float(10 + frame), 40});  // a growing sprite: a new size each frame
        r->EndFrame();
    }
    EXPECT_LE(r->scaledCopyCount(), 140u);
}

struct WindowCase {
    int w, h;
    RectF canvasInWindow;
};

class WindowMapping : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowMapping, LetterboxedCanvasAndInputMapping) {
    const WindowCase c = GetParam();
    auto win = Renderer::CreateWindowed({.width = c.w, .height = c.h, .vsync = false});
    if (!win) GTEST_SKIP() << "no video driver for a window here";
    const RectF r = win->CanvasRectInWindow();
    EXPECT_NEAR(r.x, c.canvasInWindow.x, 0.5f);
    EXPECT_NEAR(r.y, c.canvasInWindow.y, 0.5f);
    EXPECT_NEAR(r.w, c.canvasInWindow.w, 0.5f);
    EXPECT_NEAR(r.h, c.canvasInWindow.h, 0.5f);
    const Vec2 centre = win->WindowToCanvas({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    EXPECT_NEAR(centre.x, 540, 1);
    EXPECT_NEAR(centre.y, 960, 1);
    const Vec2 corner = win->CanvasToWindow({1080, 1920});
    EXPECT_NEAR(corner.x, r.Right(), 0.5f);
    EXPECT_NEAR(corner.y, r.Bottom(), 0.5f);
    // A windowed frame draws into the canvas the same way, and a screenshot reads it back.
    win->BeginFrame({0, 0, 0, 1});
    win->FillRect({10, 10, 20, 20}, {1, 0, 0, 1});
    const Image canvas = win->ReadCanvas();
    win->EndFrame();
    EXPECT_EQ(canvas.width(), 1080);
    EXPECT_GT(canvas.Pixel(15, 15).r, 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Table, WindowMapping,
                         ::testing::Values(WindowCase{540, 960, {0, 0, 540, 960}},     // the default: exactly half
                                           WindowCase{1000, 960, {230, 0, 540, 960}},  // wide: bars left and right
                                           WindowCase{540, 1200, {0, 120, 540, 960}}),
                         [](const auto& c) {
                             return "Window" + std::to_string(c.param.w) + "x" + std::to_string(c.param.h);
                         });  // tall: bars above and below

}  // namespace
}  // namespace pi
