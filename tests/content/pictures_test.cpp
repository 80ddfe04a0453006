#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/island_map.h"
#include "content/ship_parts.h"
#include "content/stage_pictures.h"
#include "platform/render/painter.h"
#include "platform/render/sprite_catalogue.h"

namespace pi {
namespace {

TEST(GamePictures, GivesTheSameSpriteEveryTime) {
    SpriteCatalogue& cat = SpriteCatalogue::Instance();
    const Sprite& a = cat.Get("poop");
    // Taken after the first Get, so the count is right whether or not another test baked this
    // sprite earlier.
    const std::size_t baked = cat.bakedCount();
    const Sprite& b = cat.Get("poop");
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(cat.bakedCount(), baked);
    EXPECT_EQ(a.name, "poop");
}

TEST(GamePictures, EveryNamedSpriteBakesToAPicture) {
    SpriteCatalogue& cat = SpriteCatalogue::Instance();
    int checked = 0;
    for (const std::string& name : cat.Names()) {
        if (name.rfind("bg:", 0) == 0 || name == "map:island") continue;  // the big pictures have their own tests
        const Sprite& s = cat.Get(name);
        ASSERT_TRUE(s) << name;
        EXPECT_GT(s.image->OpaqueBounds().w, 0) << name << " is blank";
        ++checked;
    }
    // Guards the loop itself: an empty name list would otherwise pass without checking anything.
    EXPECT_GT(checked, 80);
}

// What falls and hurts and what falls and helps are told apart at a glance: walking in
// from each side of a picture's middle, a hazard's edge turns warning red within a few
// pixels; a pick-up's edge is its bubble's light ring, with no red there. (A heart's red
// sits well inside its bubble.)
enum class EdgeLook { HazardRim, Bubble, Other };
EdgeLook LookOfEdges(const Sprite& s) {
    const auto px = [&](int x, int y) { return s.image->Pixel(s.rect.x + x, s.rect.y + y); };
    const auto red = [](const Color& c) { return c.a > 0.7f && c.r > 0.8f && c.g < 0.4f && c.b < 0.4f; };
    const auto light = [](const Color& c) { return c.a > 0.7f && c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    const int w = s.rect.w, h = s.rect.h;
    struct Walk {
        int x, y, dx, dy;
    };
    const Walk walks[] = {{0, h / 2, 1, 0}, {w - 1, h / 2, -1, 0}, {w / 2, 0, 0, 1}, {w / 2, h - 1, 0, -1}};
    int rims = 0, bubbles = 0;
    for (const Walk& walk : walks) {
        int x = walk.x, y = walk.y, margin = 0;
        while (x >= 0 && y >= 0 && x < w && y < h && px(x, y).a <= 0.7f) x += walk.dx, y += walk.dy, ++margin;
        bool sawRed = false, sawLight = false;
        const int depth = std::max(4, std::min(w, h) / 12);  // the rim, not what it holds
        for (int i = 0; i < depth; ++i, x += walk.dx, y += walk.dy) {
            sawRed = sawRed || red(px(x, y));
            sawLight = sawLight || light(px(x, y));
        }
        rims += sawRed;
        // A bubble is round and fills its square picture: its ring is met right at each side.
        bubbles += sawLight && !sawRed && margin <= 6;
    }
    if (rims == 4) return EdgeLook::HazardRim;
    if (bubbles == 4 && w == h) return EdgeLook::Bubble;
    return EdgeLook::Other;
}

TEST(GamePictures, HazardsWearTheRedRimAndPickUpsTheBubble) {
    SpriteCatalogue& cat = SpriteCatalogue::Instance();
    for (const char* hazard : {"poop", "poop_golden", "poop_emoji", "poop_giant"})
        EXPECT_EQ(LookOfEdges(cat.Get(hazard)), EdgeLook::HazardRim) << hazard;
    for (const char* pickUp :
         {"bonus_heart_empty", "bonus_heart_fill", "bonus_score", "bonus_coin", "bonus_music", "bonus_music_calm"})
        EXPECT_EQ(LookOfEdges(cat.Get(pickUp)), EdgeLook::Bubble) << pickUp;
    // The top bar's lives are hearts without a bubble, unlike the hearts that fall.
    EXPECT_NE(LookOfEdges(cat.Get("heart_fill")), EdgeLook::Bubble);
    EXPECT_NE(LookOfEdges(cat.Get("heart_empty")), EdgeLook::Bubble);
}

// A poop's hit area is measured from its picture: the rim is drawn inside the size the
// sticker-edged emoji had, so no poop grew or shrank with its new look.
TEST(GamePictures, PoopsKeepTheSizeTheirHitAreasAreMeasuredFrom) {
    SpriteCatalogue& cat = SpriteCatalogue::Instance();
    const Sprite& emoji = cat.Get("emoji:💩");
    const Sprite& poop = cat.Get("poop");
    EXPECT_EQ(poop.rect.w, emoji.rect.w + 6);
    EXPECT_EQ(poop.rect.h, emoji.rect.h + 6);
    EXPECT_EQ(cat.Get("poop_emoji").rect.w, emoji.rect.w);
    EXPECT_EQ(cat.Get("poop_giant").rect.w, poop.rect.w * 4);
    EXPECT_FLOAT_EQ(cat.Get("poop_giant").WorldSize().x, poop.WorldSize().x);
}

TEST(GamePictures, NineSliceSpritesHaveBordersThatFit) {
    for (const char* name :
         {"ui:panel", "ui:button_green", "ui:button_green_pressed", "ui:bar_back", "ui:bar_fill_red", "ui:banner"}) {
        const Sprite& s = SpriteCatalogue::Instance().Get(name);
        EXPECT_FALSE(s.border.IsZero()) << name;
        EXPECT_LT(s.border.left + s.border.right, s.rect.w) << name;
        EXPECT_LT(s.border.top + s.border.bottom, s.rect.h) << name;
    }
}

TEST(StagePictures, AtScaleFourTheyCoverTheScreenExactly) {
    const Sprite& bg = StagePicture(3);
    ASSERT_TRUE(bg);
    EXPECT_FLOAT_EQ(bg.WorldSize().x * 4, 5.625f);
    EXPECT_FLOAT_EQ(bg.WorldSize().y * 4, 10.0f);
    EXPECT_TRUE(bg.image->IsOpaque()) << "drawn fully opaque by the game";
}

// Apart from the test above, so the two pictures bake side by side.
TEST(StagePictures, AStageBeforeTheFirstShowsTheFirstsPicture) {
    EXPECT_EQ(&StagePicture(0), &StagePicture(1)) << "clamped to stage 1";
}

TEST(StagePictures, AreMutedBehindThePlayField) {
    const Sprite& bg = StagePicture(1);
    // The band where poops fall: no pure white and no pure black, so pieces stand out.
    int extreme = 0, total = 0;
    // Every seventh pixel in both directions is enough for a share; less than 1% of the samples
    // may be nearly black or nearly white.
    for (int y = 400; y < 1500; y += 7)
        for (int x = 0; x < 1080; x += 7) {
            const Color c = bg.image->Pixel(x, y);
            const float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            extreme += (lum > 0.97f || lum < 0.03f) ? 1 : 0;
            ++total;
        }
    EXPECT_LT(float(extreme) / total, 0.01f);
}

TEST(IslandMap, NineStepsInsideThePictureFromTheBeachUp) {
    const auto& steps = IslandMap::StepPositions();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_GT(steps[i].x, 0);
        EXPECT_LT(steps[i].x, 1080);
        EXPECT_GT(steps[i].y, 0);
        EXPECT_LT(steps[i].y, 1920);
    }
    // Picture rows count downwards, so the larger y is the lower place.
    EXPECT_GT(steps.front().y, steps.back().y) << "the course starts at the bottom";
    const Vec2 w = IslandMap::StepWorldPosition(1);
    // World positions have their origin at the picture's centre, pixel (540, 960), with 192 pixels
    // to a unit and y pointing up. Pixel (732, 768) would give (1, 1).
    EXPECT_NEAR(w.x, (steps[0].x - 540) / 192.0f, 1e-5f);
    EXPECT_NEAR(w.y, (960 - steps[0].y) / 192.0f, 1e-5f);
    const Sprite& map = SpriteCatalogue::Instance().Get("map:island");
    EXPECT_EQ(map.rect.w, 1080);
    EXPECT_EQ(map.rect.h, 1920);
    // Each step is marked with a pad drawn on the picture.
    for (const Vec2 p : steps) EXPECT_GT(map.image->Pixel(int(p.x) + 30, int(p.y)).r, 0.6f);
}

TEST(ShipParts, PiecesStackIntoTheWholeShip) {
    const Vec2 full = ShipParts::FullSize();
    // Pieces are numbered from 1, both in PieceRect and in the sprite names.
    for (int n = 1; n <= ShipParts::kCount; ++n) {
        const RectI r = ShipParts::PieceRect(n);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, full.x);
        EXPECT_LE(r.y + r.h, full.y);
        const Sprite& piece = SpriteCatalogue::Instance().Get("ship:" + std::to_string(n));
        EXPECT_EQ(piece.rect.w, r.w);
        // The pivot names the whole ship's centre inside the piece.
        EXPECT_NEAR(r.x + piece.pivot.x * r.w, full.x * 0.5f, 0.01f);
        // The pivot's y is a fraction measured from the bottom edge while the rectangle's y counts
        // from the top, hence the subtraction from r.y + r.h.
        EXPECT_NEAR(r.y + r.h - piece.pivot.y * r.h, full.y * 0.5f, 0.01f);
    }
    // Drawing every piece where its rectangle says gives the whole picture.
    const Sprite& whole = SpriteCatalogue::Instance().Get("ship:full");
    Image built(int(full.x), int(full.y));
    for (int n = 1; n <= ShipParts::kCount; ++n) {
        const RectI r = ShipParts::PieceRect(n);
        Painter(built).Blit(*SpriteCatalogue::Instance().Get("ship:" + std::to_string(n)).image, r.x, r.y);
    }
    int differ = 0;
    // Samples every third pixel each way and compares the packed values exactly, so even a small
    // difference in blending counts.
    for (int y = 0; y < built.height(); y += 3)
        for (int x = 0; x < built.width(); x += 3) differ += built.at(x, y) != whole.image->at(x, y);
    EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace pi
