#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// A curve of one width is the polyline through the points it is drawn along, pixel for
// pixel, however many segments it has and wherever the picture's edge cuts it; the curve
// visits only the pixels near its segments.
TEST(Painter, CurveOfOneWidthDrawsAsThePolylineThroughItsPoints) {
    const struct {
        Vec2 a, b, c;
        float width, softness;
    } cases[] = {
        {{20, 30}, {40, 10}, {60, 40}, 6, 1},        // short: three segments
        {{10, 10}, {300, 40}, {180, 290}, 14, 1},    // long: 24 segments
        {{-40, 120}, {150, -60}, {330, 200}, 9, 3},  // soft, and cut by the edges
        {{30, 280}, {30, 150}, {30, 20}, 4, 1},      // straight up
    };
    for (const auto& c : cases) {
        const float span = std::hypot(c.b.x - c.a.x, c.b.y - c.a.y) + std::hypot(c.c.x - c.b.x, c.c.y - c.b.y);
        const int steps = std::clamp(static_cast<int>(span / 14.0f), 3, 24);
        std::vector<Vec2> pts;
        for (int i = 0; i <= steps; ++i) {
            const float t = float(i) / steps, u = 1 - t;
            pts.push_back(
                {u * u * c.a.x + 2 * u * t * c.b.x + t * t * c.c.x, u * u * c.a.y + 2 * u * t * c.b.y + t * t * c.c.y});
        }
        Image curve(300, 300), line(300, 300);
        Painter pc(curve), pl(line);
        pc.softness = pl.softness = c.softness;
        pc.StrokeCurve(c.a, c.b, c.c, c.width, Paint::Solid({0.9f, 0.3f, 0.1f, 0.8f}));
        pl.StrokePolyline(pts, c.width, Paint::Solid({0.9f, 0.3f, 0.1f, 0.8f}));
        int drawn = 0, differ = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) {
                drawn += line.at(x, y) != 0;
                differ += curve.at(x, y) != line.at(x, y);
            }
        SCOPED_TRACE(c.width);
        EXPECT_GT(drawn, 100);
        EXPECT_EQ(differ, 0);
    }
}

// Filling a polygon, pixels well away from every edge are plainly in (covered whole) or
// out (untouched), by the even-odd rule; a solid colour gives the very pixels of the same
// colour as a gradient from itself to itself, over a picture that changes along each row.
TEST(Painter, PolygonRunsAreWholeInsideAndUntouchedOutside) {
    std::vector<Vec2> star;
    for (int i = 0; i < 14; ++i) {
        const float r = i % 2 ? 40.0f : 140.0f, a = 3.14159265f * i / 7;
        star.push_back({150 + r * std::cos(a), 150 + r * std::sin(a)});
    }
    star.push_back({150, 150});  // a notch into the middle
    Image solid(300, 300), graded(300, 300);
    for (Image* img : {&solid, &graded})
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) img->at(x, y) = (x / 7) % 2 ? 0xff204060u : 0u;
    const Color colour{0.2f, 0.8f, 0.4f, 0.7f};
    Painter(solid).FillPolygon(star, Paint::Solid(colour));
    Painter(graded).FillPolygon(star, Paint::Linear(colour, colour, {0, 0}, {300, 300}));
    const auto distanceToEdges = [&](float px, float py) {
        float d = 1e9f;
        for (std::size_t i = 0, j = star.size() - 1; i < star.size(); j = i++) {
            const Vec2 a = star[j], b = star[i];
            const float bx = b.x - a.x, by = b.y - a.y;
            const float t = std::clamp(((px - a.x) * bx + (py - a.y) * by) / (bx * bx + by * by), 0.0f, 1.0f);
            d = std::min(d, std::hypot(px - a.x - bx * t, py - a.y - by * t));
        }
        return d;
    };
    const auto inside = [&](float px, float py) {
        bool in = false;
        for (std::size_t i = 0, j = star.size() - 1; i < star.size(); j = i++)
            if ((star[i].y > py) != (star[j].y > py) &&
                px < (star[j].x - star[i].x) * (py - star[i].y) / (star[j].y - star[i].y) + star[i].x)
                in = !in;
        return in;
    };
    Image background(300, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) background.at(x, y) = (x / 7) % 2 ? 0xff204060u : 0u;
    Image full = background;
    Painter(full).FillRect({0, 0, 300, 300}, Paint::Solid(colour));  // each background under the colour, whole
    int inCount = 0, outCount = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            ASSERT_EQ(solid.at(x, y), graded.at(x, y)) << x << "," << y;
            if (distanceToEdges(x + 0.5f, y + 0.5f) < 4) continue;
            if (inside(x + 0.5f, y + 0.5f)) {
                ++inCount;
                ASSERT_EQ(solid.at(x, y), full.at(x, y)) << x << "," << y;
            } else {
                ++outCount;
                ASSERT_EQ(solid.at(x, y), background.at(x, y)) << x << "," << y;
            }
        }
    EXPECT_GT(inCount, 5000);
    EXPECT_GT(outCount, 5000);
}

// A solid colour reuses its last sum along pixels it covers whole while the picture
// under it repeats: every shape gives the very pixels of the same colour given as a
// gradient from itself to itself (which is worked out pixel by pixel), over a picture
// that changes every few pixels.
TEST(Painter, SolidShapesDrawAsTheSameColourGivenAsAGradient) {
    const Color colour{0.7f, 0.2f, 0.5f, 0.6f};
    const Paint solid = Paint::Solid(colour), graded = Paint::Linear(colour, colour, {0, 0}, {200, 200});
    const std::vector<Vec2> tri = {{10, 10}, {190, 40}, {60, 190}};
    const struct {
        const char* name;
        void (*draw)(Painter&, const Paint&, const std::vector<Vec2>&);
    } shapes[] = {
        {"ellipse",
         [](Painter& p, const Paint& f, const std::vector<Vec2>&) {
             p.FillEllipse({100, 100}, {80, 50}, f, 20);
         }},
        {"round rect",
         [](Painter& p, const Paint& f, const std::vector<Vec2>&) {
             p.FillRoundRect({20, 30, 150, 120}, 25, f);
         }},
        {"curve",
         [](Painter& p, const Paint& f, const std::vector<Vec2>&) {
             p.StrokeCurve({10, 180}, {100, -40}, {190, 170}, 30, f);
         }},
        {"polygon", [](Painter& p, const Paint& f, const std::vector<Vec2>& v) { p.FillPolygon(v, f); }},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        Image a(200, 200), b(200, 200);
        for (Image* img : {&a, &b})
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x) img->at(x, y) = (x / 5 + y / 9) % 3 ? 0xff103050u : 0x40101010u;
        Painter pa(a), pb(b);
        shape.draw(pa, solid, tri);
        shape.draw(pb, graded, tri);
        int changed = 0, differ = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                changed += a.at(x, y) != ((x / 5 + y / 9) % 3 ? 0xff103050u : 0x40101010u);
                differ += a.at(x, y) != b.at(x, y);
            }
        EXPECT_GT(changed, 2000);
        EXPECT_EQ(differ, 0);
    }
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
