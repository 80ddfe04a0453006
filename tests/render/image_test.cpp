/*
 * Checks pixel storage in Image and the drawing done on it by Painter, Resized and Blurred. Pixels
 * are stored as 32-bit words with alpha in the top byte and colour premultiplied, while Pixel and
 * the SDL surfaces deal in straight colour. The drawing tests sample points well inside, well
 * outside and right on an edge.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/render/image.h"
#include "platform/render/painter.h"
#include "tests/render/test_util.h"

namespace pi {
namespace {

TEST(Image, SurfaceRoundTripKeepsStraightColours) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    px[0] = 0x80FF0000u;  // half-transparent red
    px[1] = 0xFF00FF00u;  // opaque green
    const Image img = Image::FromSurface(s);
    // Freed before the image is read, so the image must hold its own copy of the pixels.
    SDL_FreeSurface(s);
    EXPECT_TRUE(test::Near(img.Pixel(0, 0), {1, 0, 0, 128 / 255.f}));
    // Red 255 times alpha 128/255 is 128, or 0x80; going back divides by the alpha and restores
    // 0xFF.
    EXPECT_EQ(img.at(0, 0), 0x80800000u) << "stored premultiplied";
    SDL_Surface* back = img.ToSurface();
    EXPECT_EQ(static_cast<std::uint32_t*>(back->pixels)[0], 0x80FF0000u);
    EXPECT_EQ(static_cast<std::uint32_t*>(back->pixels)[1], 0xFF00FF00u);
    SDL_FreeSurface(back);
}

TEST(Image, OpaqueBoundsAndCrop) {
    Image img(40, 30);
    Painter(img).FillRect({10, 5, 8, 12}, Paint::Solid(Color::White()));
    const RectI b = img.OpaqueBounds();
    EXPECT_EQ(b, (RectI{10, 5, 8, 12}));
    const Image c = img.Cropped(b);
    EXPECT_EQ(c.width(), 8);
    EXPECT_EQ(c.height(), 12);
    EXPECT_TRUE(c.IsOpaque());
    EXPECT_FALSE(img.IsOpaque());
    // A crop is a new picture with its own id, so the two can be told apart.
    EXPECT_NE(c.id(), img.id());
}

TEST(Painter, CircleCoversItsInsideOnly) {
    Image img(100, 100);
    Painter(img).FillCircle({50, 50}, 30.5f, Paint::Solid({0, 0, 1, 1}));
    EXPECT_TRUE(test::Near(img.Pixel(50, 50), {0, 0, 1, 1}));
    // Row 22 is about 28 px above the centre, inside the 30.5 radius; row 85 below is about 35
    // away and outside.
    EXPECT_TRUE(test::Near(img.Pixel(50, 22), {0, 0, 1, 1}));
    EXPECT_EQ(img.Pixel(5, 5).a, 0);
    EXPECT_EQ(img.Pixel(50, 85).a, 0);
    // The edge is anti-aliased: a pixel straddling it is partly covered.
    const float edge = img.Pixel(80, 50).a;
    // The edge lies at x = 50 + 30.5 = 80.5, which cuts pixel 80 in half.
    EXPECT_GT(edge, 0.1f);
    EXPECT_LT(edge, 0.9f);
}

TEST(Painter, PolygonFillMatchesItsShape) {
    Image img(200, 200);
    const Vec2 tri[3] = {{20, 20}, {180, 20}, {20, 180}};  // the upper-left half
    Painter(img).FillPolygon(tri, Paint::Solid(Color::White()));
    EXPECT_EQ(img.Pixel(40, 40).a, 1.0f);
    EXPECT_EQ(img.Pixel(150, 150).a, 0.0f);
    EXPECT_EQ(img.Pixel(10, 100).a, 0.0f);
    // The slanted side is x + y = 200, and the centre of this pixel, (99.5, 100.5), lies exactly
    // on it.
    const float edge = img.Pixel(99, 100).a;  // on the diagonal
    EXPECT_GT(edge, 0.05f);
    EXPECT_LT(edge, 0.95f);
}

TEST(Painter, BlendModes) {
    Image img(10, 10);
    Painter p(img);
    p.FillRect({0, 0, 5, 10}, Paint::Solid({1, 0, 0, 1}));
    p.blend = Blend::Atop;  // only paints where there already is paint
    p.Fill(Paint::Solid({0, 1, 0, 1}));
    EXPECT_TRUE(test::Near(img.Pixel(2, 2), {0, 1, 0, 1}));
    EXPECT_EQ(img.Pixel(7, 2).a, 0);
    p.blend = Blend::Erase;
    // Erasing goes by the paint's alpha, so opaque white clears columns 0 and 1 fully and leaves
    // column 3 as it was.
    p.FillRect({0, 0, 2, 10}, Paint::Solid(Color::White()));
    EXPECT_EQ(img.Pixel(1, 1).a, 0);
    EXPECT_TRUE(test::Near(img.Pixel(3, 1), {0, 1, 0, 1}));
}

TEST(Painter, VerticalGradientRunsTopToBottom) {
    Image img(4, 101);
    Painter(img).Fill(Paint::Vertical({1, 0, 0, 1}, {0, 0, 1, 1}, 0, 101));
    EXPECT_GT(img.Pixel(1, 2).r, 0.95f);
    EXPECT_GT(img.Pixel(1, 98).b, 0.95f);
    // The centre of row 50 is at 50.5, half of 101, so red and blue are mixed equally.
    EXPECT_NEAR(img.Pixel(1, 50).r, 0.5f, 0.03f);
}

TEST(Painter, ResizedKeepsColourAndSize) {
    const Sprite s = test::Solid({0.2f, 0.6f, 1.0f, 1}, 10, 10);
    // Neither size is a whole multiple of 10, so pixels have to be blended; in a flat picture that
    // must not shift the colour.
    const Image up = Resized(*s.image, 25, 31);
    EXPECT_EQ(up.width(), 25);
    EXPECT_EQ(up.height(), 31);
    EXPECT_TRUE(test::Near(up.Pixel(12, 15), {0.2f, 0.6f, 1.0f, 1}));
    const Image down = Resized(*s.image, 3, 3);
    EXPECT_TRUE(test::Near(down.Pixel(1, 1), {0.2f, 0.6f, 1.0f, 1}));
}

TEST(Painter, BlurSpreadsAlphaBeyondTheShape) {
    Image img(60, 60);
    Painter(img).FillRect({25, 25, 10, 10}, Paint::Solid(Color::White()));
    const Image b = Blurred(img, 4);
    // Column 22 is 3 px left of the rectangle, so any alpha there came from the blur.
    EXPECT_GT(b.Pixel(22, 30).a, 0.05f);
    EXPECT_LT(b.Pixel(30, 30).a, 1.0f);
    EXPECT_EQ(b.Pixel(2, 2).a, 0);
}

}  // namespace
}  // namespace pi
