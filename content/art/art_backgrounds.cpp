// The nine stage pictures, an arc across the island from the shore to the chief's
// village: 1 sunny shore, 2 palm grove, 3 jungle, 4 swamp, 5 mangrove, 6 crystal caves,
// 7 volcano foothills, 8 the volcano, 9 the poop village at dusk.
// Each is 1080 x 1920 at 768 pixels per unit: at the game's scale 4 it covers the
// 5.625 x 10 world screen exactly. The game draws them fully opaque, so they are
// already muted here and keep the middle of the screen calm for poops and text.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "content/art/art_groups.h"
#include "content/art/art_scenery.h"
#include "content/stage_pictures.h"

namespace pi::art {
namespace {

// Paints nine stage pictures in code and gives them out as sprites by stage number. Each painting
// function works from the backdrop to the foreground on one image and ends with Finish, so a later
// step covers an earlier one and the order of steps is part of the picture. Each has its own Rng
// with a fixed seed, and a draw added, removed or moved changes the random shapes after it. Blend
// and softness stay set on the Painter until they are put back. AddBackgroundSprites registers the
// pictures as "bg:1" to "bg:9", the names StagePicture looks up.
constexpr int W = 1080, H = 1920;
// 1080 / 768 is 1.40625 units and 1920 / 768 is 2.5, which at scale 4 gives 5.625 x 10. A change
// to W or H needs a matching change here.
constexpr float kBackgroundPixelsPerUnit = 768.0f;
constexpr float kPi = std::numbers::pi_v<float>;

// The horizon is at y 1150. The far island is painted across that line first, and the sea then
// covers its lower part, so it seems to stand in the water.
void Shore(Image& img) {
    Painter p(img);
    Rng rng(1);
    Sky(p, Hex(0x2F9BE8), Hex(0x9ADFFF), Hex(0xD6F5FF), 1000, 1150);
    Sun(p, {790, 400}, 86, Hex(0xFFE066), Hex(0xFFF7D6, 0.6f), 340);
    Cloud(img, {240, 330}, 340, Hex(0xFFFFFF), Hex(0xBFE3F5), rng);
    Cloud(img, {900, 720}, 260, Hex(0xFFFFFF, 0.95f), Hex(0xC5E6F7), rng);
    Cloud(img, {420, 900}, 200, Hex(0xFFFFFF, 0.85f), Hex(0xC9E9F8), rng);
    // A far island on the horizon.
    p.FillEllipse({170, 1150}, {210, 40}, Paint::Solid(Hex(0x5FA8B8)));
    p.FillEllipse({120, 1128}, {90, 30}, Paint::Solid(Hex(0x5FA8B8)));
    // The same colour for all three parts makes this palm a flat silhouette, as a tree far off in
    // haze looks.
    Palm(img, {150, 1140}, 120, 18, Hex(0x4F8D9C), Hex(0x4F8D9C), Hex(0x4F8D9C), rng);
    // The sea, deep at the horizon and turquoise near the beach.
    p.FillRect({0, 1150, W, 400}, Paint::Vertical(Hex(0x1E88C8), Hex(0x3BD0D8), 1150, 1520));
    Ripples(p, {0, 1160, W, 330}, 70, Hex(0xFFFFFF, 0.45f), rng);
    DrawEmoji(p, "⛵", {640, 1170}, 80);
    // Foam, wet sand, dry sand.
    const auto foam = Skyline(W, 1500, {{14, 420, 0.5f}, {6, 130, 1.1f}});
    p.FillBelow(foam, Paint::Solid(Hex(0xFFFFFF, 0.9f)));
    // Uses the same waves as the foam but starts 22 pixels lower, so the foam stays visible as an
    // even strip along the beach.
    const auto wet = Skyline(W, 1522, {{14, 420, 0.5f}, {6, 130, 1.1f}});
    p.FillBelow(wet, Paint::Vertical(Hex(0xD9B57A), Hex(0xE7C48A), 1510, 1580));
    // Its waves differ from those of the wet sand, so the wet strip grows wider and narrower along
    // the shore.
    const auto sand = Skyline(W, 1570, {{18, 520, 2.0f}, {5, 170, 0.4f}});
    p.FillBelow(sand, Paint::Vertical(Hex(0xF9E0A8), Hex(0xEBC07E), 1560, H));
    for (int i = 0; i < 220; ++i) {
        // Position and radius are drawn into variables before the call. C++ does not fix the order
        // in which function arguments are evaluated, while a braced list runs left to right, so
        // this keeps the random sequence the same with every compiler.
        const Vec2 grain{rng.Range(0, W), rng.Range(1590, H)};
        const float r = rng.Range(1.5f, 3.5f);
        p.FillCircle(grain, r, Paint::Solid(Hex(0xC9964F, 0.35f)));
    }
    // The two near palms stand at the edges and lean inwards, 170 to the right and -150 to the
    // left, which frames the picture and leaves its middle open.
    Palm(img, {110, 1800}, 980, 170, Hex(0x9C6B3D), Hex(0x3FAE4A), Hex(0x1E6B2E), rng);
    Palm(img, {1010, 1720}, 720, -150, Hex(0x8E5F35), Hex(0x4CBB57), Hex(0x22702F), rng);
    DrawEmoji(p, "🦀", {330, 1800}, 92);
    DrawEmoji(p, "🐚", {800, 1820}, 70, {.rotationDeg = -15});
    DrawEmoji(p, "🌺", {930, 1760}, 70);
    Finish(img, Hex(0x9ADFFF), 0.08f, 0.9f);
}

// Builds depth from hills and palms in turn: each row of palms is painted before the hill in front
// of it, which covers the feet of the trunks.
void PalmGrove(Image& img) {
    Painter p(img);
    Rng rng(2);
    Sky(p, Hex(0x3FB0E6), Hex(0xB8EEFF), Hex(0xDDF7FF), 980, 1100);
    Cloud(img, {760, 300}, 300, Hex(0xFFFFFF), Hex(0xC3E6F5), rng);
    Cloud(img, {230, 640}, 240, Hex(0xFFFFFF, 0.9f), Hex(0xC8E8F6), rng);
    p.FillBelow(Skyline(W, 1060, {{40, 700, 0.3f}, {18, 260, 1.3f}}), Paint::Solid(Hex(0x8FCFAE)));
    for (int i = 0; i < 7; ++i) {
        // Seven palms 165 pixels apart, each moved by up to 30, so the row looks uneven but has no
        // large gaps.
        const float x = 60.0f + i * 165 + rng.Range(-30, 30), h = rng.Range(220, 300), lean = rng.Range(-50, 50);
        Palm(img, {x, 1130}, h, lean, Hex(0x6FAE8C), Hex(0x6FB98E), Hex(0x5A9E78), rng);
    }
    p.FillBelow(Skyline(W, 1130, {{25, 900, 2.3f}, {12, 300, 0.2f}}),
                Paint::Vertical(Hex(0x69B86A), Hex(0x4E9A4F), 1110, 1400));
    for (int i = 0; i < 5; ++i) {
        // The nearer row has fewer and taller palms, 380 to 480 against 220 to 300, in stronger
        // colours.
        const float x = 100.0f + i * 230 + rng.Range(-40, 40), h = rng.Range(380, 480), lean = rng.Range(-70, 70);
        Palm(img, {x, 1380}, h, lean, Hex(0x8A6A45), Hex(0x48A957), Hex(0x2E7A3C), rng);
    }
    // Kept in a variable because the grass below has to grow along the same line.
    const auto meadow = Skyline(W, 1380, {{20, 800, 1.0f}, {9, 230, 2.2f}});
    p.FillBelow(meadow, Paint::Vertical(Hex(0x86CF5E), Hex(0x4D9A3A), 1370, H));
    // A sandy path winding towards the grove.
    std::vector<Vec2> path;
    for (int i = 0; i <= 20; ++i) {
        const float t = i / 20.0f;
        // The sway is multiplied by t, so the path starts straight at x 540 and swings wider as it
        // comes nearer. Its last point is at y 1940, below the picture's edge, so no end shows.
        path.push_back({540 + std::sin(t * 5.0f) * 140 * t, 1400 + t * 540});
    }
    // Comparing i + 1 with the size visits the 20 segments between the 21 points and never reads
    // past the last one.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const float t = float(i) / path.size();
        // The width grows from 30 to about 265 pixels towards the viewer, which makes the path
        // seem to lie flat on the ground.
        p.StrokeLine(path[i], path[i + 1], 30 + t * 260, Paint::Solid(Hex(0xEFD9A2)));
    }
    Grass(p, meadow, 160, 30, Hex(0x3E8A33), Hex(0x8FD86A), rng);
    Bush(p, {120, 1560}, 110, Hex(0x3B8A3E), Hex(0x8ED27A), rng);
    Bush(p, {980, 1600}, 130, Hex(0x357F39), Hex(0x8ED27A), rng);
    Palm(img, {70, 1900}, 1150, 200, Hex(0x8C5F36), Hex(0x3DA84B), Hex(0x1D6A2D), rng);
    Palm(img, {1030, 1880}, 960, -190, Hex(0x80552F), Hex(0x46B354), Hex(0x20702F), rng);
    DrawEmoji(p, "🦜", {905, 990}, 90, {.flipX = true});
    DrawEmoji(p, "🥥", {300, 1790}, 64);
    DrawEmoji(p, "🌼", {760, 1760}, 56);
    DrawEmoji(p, "🌺", {180, 1700}, 60);
    Finish(img, Hex(0xB8EEFF), 0.07f, 0.92f);
}

// Depth comes from three layers of trunks, from pale to dark, with vines, bushes and large corner
// leaves painted over them.
void Jungle(Image& img) {
    Painter p(img);
    Rng rng(3);
    Sky(p, Hex(0x123F33), Hex(0x3F8C63), Hex(0x6DAE7C), 900, 1500);
    Rays(p, {860, -100}, 1700, 6, 40, 112, Hex(0xF4FFC8, 0.22f), rng);
    // Three depths of trunks with mist between them.
    const Color trunkCols[3] = {Hex(0x5E9C7E), Hex(0x3E7458), Hex(0x27513C)};
    for (int layer = 0; layer < 3; ++layer) {
        // The layers have 5, 4 and 3 trunks, while the base width grows from 40 to 70 and 100.
        for (int i = 0; i < 5 - layer; ++i) {
            const float x = rng.Range(0, W), w = 40.0f + layer * 30 + rng.Range(0, 25);
            const Vec2 bend{x + rng.Range(-60, 60), 800}, foot{x + rng.Range(-30, 30), 1700};
            p.StrokeCurve({x, -20}, bend, foot, w, Paint::Solid(trunkCols[layer]), w * 1.3f);
        }
        // Inside the layer loop on purpose: the farthest trunks get all three coats of mist and
        // the nearest only one.
        Fog(p, 1250.0f + layer * 80, 380, Hex(0xB8E0B0, 0.22f));
    }
    // Hanging vines.
    for (int i = 0; i < 7; ++i) {
        const float x = rng.Range(30, W - 30), len = rng.Range(300, 760);
        const Vec2 sway{x + rng.Range(-80, 80), len * 0.5f}, tip{x + rng.Range(-40, 40), len};
        p.StrokeCurve({x, -10}, sway, tip, 7, Paint::Solid(Hex(0x24553A)), 4);
        for (int k = 0; k < 8; ++k) {
            // Places the eight leaves at 1/9 to 8/9 of the length, so none sits on either end of
            // the vine. A vine of 450 pixels has them from y 50 to 400.
            const float t = (k + 1) / 9.0f;
            const Vec2 leaf{x + rng.Range(-20, 20), len * t};
            const float turn = rng.Range(-40, 40);
            p.FillEllipse(leaf, {16, 9}, Paint::Solid(Hex(0x3E8A4F)), turn);
        }
    }
    const auto floor = Skyline(W, 1560, {{30, 700, 0.8f}, {14, 190, 1.9f}});
    p.FillBelow(floor, Paint::Vertical(Hex(0x2F6B3C), Hex(0x173D22), 1520, H));
    for (int i = 0; i < 6; ++i) {
        const Vec2 c{rng.Range(0, W), rng.Range(1560, 1650)};
        const float r = rng.Range(90, 150);
        Bush(p, c, r, Hex(0x1F5A2E), Hex(0x5FAE5A), rng);
    }
    Grass(p, floor, 120, 40, Hex(0x1E4D2A), Hex(0x6FBF62), rng);
    // Big leaves framing the lower corners.
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 3; ++k) {
            // The two sides mirror each other: x is -40, 20 and 80 on the left and 1120, 1060 and
            // 1000 on the right.
            const float x = side == 0 ? -40.0f + k * 60 : W + 40.0f - k * 60;
            // The turn is mirrored as well, -35, -15 and 5 degrees on the left against 35, 15 and
            // -5 on the right.
            const float y = 1700.0f + k * 70, rot = (side == 0 ? -35.0f : 35.0f) + k * (side == 0 ? 20 : -20);
            p.FillEllipse({x, y}, {150, 60}, Paint::Solid(Hex(0x1C5A2C)), rot);
            // Ten pixels smaller each way than the dark leaf under it, which stays visible as a
            // rim.
            p.FillEllipse({x, y}, {140, 50}, Paint::Vertical(Hex(0x4DA85A), Hex(0x2A7A3A), y - 50, y + 50), rot);
            // The centre line needs the leaf's turn in radians. It reaches 130 pixels each way, so
            // it ends inside the 140 of the lighter leaf.
            const float r = rot * kPi / 180.0f;
            p.StrokeLine({x - std::cos(r) * 130, y - std::sin(r) * 130}, {x + std::cos(r) * 130, y + std::sin(r) * 130},
                         4, Paint::Solid(Hex(0x9FD98F, 0.6f)));
        }
    DrawEmoji(p, "🐒", {300, 720}, 100);
    DrawEmoji(p, "🍄", {820, 1640}, 70);
    DrawEmoji(p, "🍄", {770, 1660}, 48);
    DrawEmoji(p, "🦋", {640, 1180}, 56);
    Finish(img, Hex(0x2E6B4A), 0.08f, 0.9f);
}

// Trees, fog, water and bank are painted in that order, so the fog lies over the trunks and the
// water starts at their feet.
void Swamp(Image& img) {
    Painter p(img);
    Rng rng(4);
    Sky(p, Hex(0x4A6B63), Hex(0x9FB89B), Hex(0xB9C9A8), 1000, 1200);
    Sun(p, {300, 560}, 70, Hex(0xE9F5C9), Hex(0xE9F5C9, 0.3f), 260);
    p.FillBelow(Skyline(W, 1150, {{30, 500, 1.2f}, {12, 170, 0.1f}}), Paint::Solid(Hex(0x6F8A72)));
    // Dead trees.
    for (int i = 0; i < 4; ++i) {
        // The foot is at y 1250, the line where the water rectangle begins.
        const float x = 120.0f + i * 280 + rng.Range(-40, 40), h = rng.Range(420, 620), y = 1250;
        const Color c = i % 2 ? Hex(0x3E4A3E) : Hex(0x4F5C4E);
        const Vec2 bend{x + rng.Range(-30, 30), y - h * 0.5f}, top{x + rng.Range(-50, 50), y - h};
        p.StrokeCurve({x, y}, bend, top, 28, Paint::Solid(c), 8);
        for (int b = 0; b < 4; ++b) {
            // Branches leave the trunk between 40 and 90 percent of its height and take turns left
            // and right, so no tree grows to one side only.
            const float by = y - h * rng.Range(0.4f, 0.9f), dir = (b % 2 ? 1.0f : -1.0f);
            p.StrokeCurve({x, by}, {x + dir * 60, by - 30}, {x + dir * rng.Range(90, 150), by - rng.Range(40, 110)}, 10,
                          Paint::Solid(c), 3);
        }
        // Hanging moss.
        for (int m = 0; m < 5; ++m) {
            const float mx = x + rng.Range(-90, 90), my = y - h * rng.Range(0.6f, 0.9f);
            p.StrokeLine({mx, my}, {mx + rng.Range(-6, 6), my + rng.Range(40, 110)}, 5,
                         Paint::Solid(Hex(0x7E9A6A, 0.7f)));
        }
    }
    Fog(p, 1150, 260, Hex(0xDDE8D0, 0.45f));
    // Murky water with lily pads.
    p.FillRect({0, 1250, W, 500}, Paint::Vertical(Hex(0x59755D), Hex(0x2E4A38), 1250, 1700));
    Ripples(p, {0, 1260, W, 420}, 60, Hex(0xC8DCC0, 0.3f), rng);
    for (int i = 0; i < 14; ++i) {
        const Vec2 c{rng.Range(0, W), rng.Range(1300, 1660)};
        // Pads nearer the viewer are larger: the radius is 20 at y 1300 and about 63 at y 1660.
        const float r = 20 + (c.y - 1300) * 0.12f;
        p.FillEllipse(c, {r, r * 0.38f}, Paint::Solid(Hex(0x4E8A45)));
        p.FillEllipse({c.x, c.y - 2}, {r * 0.85f, r * 0.3f}, Paint::Solid(Hex(0x6BAA55)));
        // A triangle from the pad's centre to its right edge, filled with a dark water tone, makes
        // the slit of a lily pad.
        const Vec2 notch[3] = {c, {c.x + r, c.y - r * 0.1f}, {c.x + r, c.y + r * 0.3f}};
        p.blend = Blend::Over;
        p.FillPolygon(notch, Paint::Solid(Hex(0x3F6147)));
    }
    DrawEmoji(p, "🐊", {780, 1460}, 110);
    DrawEmoji(p, "🪷", {330, 1560}, 64);
    // Muddy bank and reeds.
    const auto bank = Skyline(W, 1680, {{22, 600, 0.4f}, {8, 150, 1.7f}});
    p.FillBelow(bank, Paint::Vertical(Hex(0x6B5A3C), Hex(0x3E3222), 1660, H));
    for (int i = 0; i < 50; ++i) {
        // Reeds grow only in the left 260 and the right 260 pixels, so the middle of the screen
        // stays free.
        const float x = rng.Next() < 0.5f ? rng.Range(0, 260) : rng.Range(820, W);
        // The bank has one height per column, so x is cut to a whole number and held within 0 to
        // 1079 before it is used as an index. The extra 10 pixels sink the reed's foot into the
        // mud.
        const float y = bank[static_cast<std::size_t>(std::clamp(int(x), 0, W - 1))] + 10, h = rng.Range(120, 300);
        const Vec2 bend{x + rng.Range(-10, 10), y - h * 0.5f}, top{x + rng.Range(-30, 30), y - h};
        p.StrokeCurve({x, y}, bend, top, 6, Paint::Solid(Hex(0x556B36)), 2);
        if (rng.Next() < 0.4f) p.FillRoundRect({x - 7, y - h * 0.85f, 14, 40}, 7, Paint::Solid(Hex(0x6B4423)));
    }
    DrawEmoji(p, "🐸", {560, 1720}, 80);
    // Adding light makes the dots glow over whatever is behind them. Over has to be set again
    // afterwards, or the next painting step would add as well.
    p.blend = Blend::Add;
    for (int i = 0; i < 26; ++i) {
        const Vec2 c{rng.Range(0, W), rng.Range(600, 1500)};
        p.FillCircle(c, 14, Paint::Radial(Hex(0xE6FF8A, 0.55f), Hex(0xE6FF8A, 0.0f), c, 14));
    }
    p.blend = Blend::Over;
    Finish(img, Hex(0x7E9A80), 0.08f, 0.85f);
}

// The sun, its path on the water and the trees' roots are all laid out around the waterline at y
// 1180, and the boardwalk covers the bottom of the picture.
void Mangrove(Image& img) {
    Painter p(img);
    Rng rng(5);
    Sky(p, Hex(0x5D7FC0), Hex(0xF3BE86), Hex(0xFFD9A0), 1050, 1180);
    Sun(p, {540, 1090}, 110, Hex(0xFFD37A), Hex(0xFFE2A8, 0.55f), 420);
    Cloud(img, {200, 420}, 300, Hex(0xFBD7C0), Hex(0xD99A8C), rng);
    Cloud(img, {860, 640}, 260, Hex(0xFBD7C0), Hex(0xD99A8C), rng);
    p.FillRect({0, 1180, W, 740}, Paint::Vertical(Hex(0xE6A673), Hex(0x2F5A66), 1180, 1700));
    // The sun's path on the water.
    for (int i = 0; i < 26; ++i) {
        // The strokes get wider on average as they come nearer, and the random factor keeps the
        // path's edges ragged.
        const float y = 1190.0f + i * 18, w = 60 + i * 10 * rng.Range(0.6f, 1.2f);
        const float left = 540 - w * 0.5f + rng.Range(-20, 20), right = 540 + w * 0.5f + rng.Range(-20, 20);
        // Each stroke is fainter than the last, from 0.55 down to 0.10. The loop could grow to 31
        // strokes before the opacity fell below zero.
        p.StrokeLine({left, y}, {right, y}, 5, Paint::Solid(Hex(0xFFE2A8, 0.55f - i * 0.018f)));
    }
    // Mangrove trees standing on arching roots.
    const auto tree = [&](float x, float base, float s, Color canopy, Color dark, Color root) {
        // Seven roots fan out evenly from the middle one: each starts near the trunk at 0.3 of its
        // offset and ends at 2.2 times it, which gives the arch.
        for (int r = 0; r < 7; ++r) {
            const float dx = (r - 3) * 34 * s;
            p.StrokeCurve({x + dx * 0.3f, base - 190 * s}, {x + dx * 1.4f, base - 150 * s}, {x + dx * 2.2f, base},
                          9 * s, Paint::Solid(root), 6 * s);
        }
        p.StrokeLine({x, base - 170 * s}, {x, base - 330 * s}, 26 * s, Paint::Solid(root));
        // The canopy is built from large dark circles first. The smaller light ones that follow
        // sit higher, so the crown looks lit from above and dark underneath.
        for (int c = 0; c < 9; ++c) {
            const Vec2 q{x + rng.Range(-170, 170) * s, base - rng.Range(320, 480) * s};
            p.FillCircle(q, rng.Range(70, 110) * s, Paint::Solid(dark));
        }
        for (int c = 0; c < 7; ++c) {
            const Vec2 q{x + rng.Range(-150, 150) * s, base - rng.Range(360, 500) * s};
            p.FillCircle(q, rng.Range(45, 80) * s, Paint::Solid(canopy));
        }
    };
    // All four calls draw from the same random sequence, so every tree differs, and changing the
    // order of the calls changes their crowns.
    tree(150, 1260, 0.7f, Hex(0x6E8F5A), Hex(0x55744A), Hex(0x6B5A4A));
    tree(930, 1270, 0.75f, Hex(0x6E8F5A), Hex(0x55744A), Hex(0x6B5A4A));
    // The near pair is almost twice as large and centred outside the picture, at x -30 and 1110,
    // so the edges cut the trees off.
    tree(-30, 1560, 1.3f, Hex(0x4F7E3E), Hex(0x35602E), Hex(0x4E3B2C));
    tree(1110, 1580, 1.35f, Hex(0x4F7E3E), Hex(0x35602E), Hex(0x4E3B2C));
    // A boardwalk across the water where the player walks.
    p.FillRect({0, 1690, W, 24}, Paint::Solid(Hex(0x3B2616)));
    p.FillRect({0, 1700, W, 220}, Paint::Vertical(Hex(0xB07A48), Hex(0x7A4E2A), 1700, H));
    for (int i = 0; i < 12; ++i) p.FillRect({i * 92.0f, 1700, 5, 220}, Paint::Solid(Hex(0x5A381C, 0.8f)));
    p.FillRect({0, 1700, W, 8}, Paint::Solid(Hex(0xE0A870, 0.8f)));
    // The posts end at y 1710, ten pixels onto the boards. They are painted after the boardwalk,
    // so they seem to stand on it.
    for (int i = 0; i < 7; ++i)
        p.FillRect({20.0f + i * 170, 1600, 22, 110}, Paint::Vertical(Hex(0x8A5A32), Hex(0x4A2E18), 1600, 1710));
    p.FillRect({0, 1612, W, 12}, Paint::Solid(Hex(0x8A5A32)));
    DrawEmoji(p, "🦩", {700, 1420}, 110);
    DrawEmoji(p, "🐟", {380, 1500}, 50, {.flipX = true});
    Finish(img, Hex(0xF0B07A), 0.08f, 0.9f);
}

// The light comes from the cave mouth in the middle. Everything after it is placed around that
// opening, with the near walls darker than the far ones.
void Caves(Image& img) {
    Painter p(img);
    Rng rng(6);
    p.Fill(Paint::Vertical(Hex(0x1A1633), Hex(0x2E2750), 0, H));
    // Daylight from the cave mouth far behind.
    p.FillCircle({560, 980}, 520, Paint::Radial(Hex(0x7FC8F8, 0.55f), Hex(0x7FC8F8, 0.0f), {560, 980}, 520));
    // Blurs the edge of the opening only. It is back at 1 before the walls, which need sharp
    // outlines.
    p.softness = 40;
    p.FillEllipse({560, 1000}, {150, 240}, Paint::Vertical(Hex(0xE3F6FF, 0.95f), Hex(0x7FB8E0, 0.8f), 760, 1240));
    p.softness = 1;
    Rays(p, {560, 900}, 1100, 5, 50, 90, Hex(0xBFE6FF, 0.16f), rng);
    // Walls: a far layer and a near one.
    std::vector<Vec2> left = {{0, 0}, {420, 0}, {380, 500}, {440, 900}, {380, 1300}, {300, 1920}, {0, 1920}};
    std::vector<Vec2> right = {{1080, 0}, {660, 0}, {700, 480}, {650, 860}, {720, 1300}, {800, 1920}, {1080, 1920}};
    p.FillPolygon(left, Paint::Linear(Hex(0x3A3064), Hex(0x4D427F), {0, 0}, {420, 0}));
    // The colours are swapped against the left wall, so both walls are lighter towards the
    // opening.
    p.FillPolygon(right, Paint::Linear(Hex(0x4D427F), Hex(0x3A3064), {660, 0}, {1080, 0}));
    std::vector<Vec2> nearL = {{0, 0}, {230, 0}, {180, 600}, {260, 1100}, {150, 1920}, {0, 1920}};
    std::vector<Vec2> nearR = {{1080, 0}, {860, 0}, {910, 640}, {820, 1150}, {940, 1920}, {1080, 1920}};
    p.FillPolygon(nearL, Paint::Linear(Hex(0x1E1838), Hex(0x2E2552), {0, 0}, {260, 0}));
    p.FillPolygon(nearR, Paint::Linear(Hex(0x2E2552), Hex(0x1E1838), {820, 0}, {1080, 0}));
    // Stalactites from the ceiling, stalagmites from the floor.
    std::vector<float> ceiling(W), floor(W);
    // Works out one ceiling and one floor height for each pixel column, since FillAbove and
    // FillBelow take the edge as such a list.
    for (int x = 0; x < W; ++x) {
        float c = 150 + 40 * std::sin(x * 0.011f), f = 1640 + 25 * std::sin(x * 0.009f + 1);
        for (int k = 0; k < 9; ++k) {
            const float cx = 60.0f + k * 120, wdt = 40;
            // Adds a tent-shaped spike, full height at cx and nothing from 40 pixels away. For k =
            // 1 it adds 157 at x 180 and half of that at x 200. The remainder varies the heights
            // without using the random sequence.
            c += std::max(0.0f, 1 - std::abs(x - cx) / wdt) * (120 + (k * 37) % 90);
            // Y grows downwards, so a stalagmite is subtracted. It stands 50 pixels to the right
            // of its stalactite, so the points do not meet tip to tip.
            f -= std::max(0.0f, 1 - std::abs(x - cx - 50) / (wdt * 1.2f)) * (60 + (k * 53) % 70);
        }
        ceiling[static_cast<std::size_t>(x)] = c;
        floor[static_cast<std::size_t>(x)] = f;
    }
    p.FillAbove(ceiling, Paint::Vertical(Hex(0x151029), Hex(0x2B2350), 0, 360));
    p.FillBelow(floor, Paint::Vertical(Hex(0x3B3168), Hex(0x161128), 1500, H));
    // Crystals that glow.
    const auto crystals = [&](Vec2 base, float s, Color c) {
        // The glow is added to the wall behind it, then Over is set again so that the shards
        // themselves are solid.
        p.blend = Blend::Add;
        p.FillCircle({base.x, base.y - 60 * s}, 150 * s,
                     Paint::Radial(WithAlpha(c, 0.35f), WithAlpha(c, 0.0f), {base.x, base.y - 60 * s}, 150 * s));
        p.blend = Blend::Over;
        for (int i = 0; i < 5; ++i) {
            // Five shards fan out from about -40 to 40 degrees in steps of 20, each turned by up
            // to 6 more.
            const float ang = (-40.0f + i * 20 + rng.Range(-6, 6)) * kPi / 180.0f, len = s * rng.Range(80, 150),
                        w = s * rng.Range(18, 28);
            // Sine for x and minus cosine for y make angle 0 point straight up.
            const Vec2 tip{base.x + std::sin(ang) * len, base.y - std::cos(ang) * len};
            // At a right angle to the shard's axis and half its width long, so adding and
            // subtracting it gives the two sides.
            const Vec2 n{std::cos(ang) * w, std::sin(ang) * w};
            // The shoulders lie 15 percent of the length back from the tip. For an upright shard
            // of length 100 and half-width 20 with its base at (0, 0), they are at (-18, -85) and
            // (18, -85), and the tip is at (0, -100).
            const Vec2 shard[5] = {
                {base.x - n.x, base.y - n.y},
                {tip.x - n.x * 0.9f + (tip.x - base.x) * -0.15f, tip.y - n.y * 0.9f - (tip.y - base.y) * 0.15f},
                tip,
                {tip.x + n.x * 0.9f + (tip.x - base.x) * -0.15f, tip.y + n.y * 0.9f - (tip.y - base.y) * 0.15f},
                {base.x + n.x, base.y + n.y}};
            p.FillPolygon(shard, Paint::Linear(Lerp(c, Color::White(), 0.6f), Lerp(c, Hex(0x000000), 0.3f), tip, base));
        }
    };
    crystals({120, 1700}, 1.2f, Hex(0x66D9E8));
    crystals({960, 1680}, 1.0f, Hex(0xB197FC));
    crystals({300, 420}, 0.6f, Hex(0xB197FC));
    crystals({850, 1150}, 0.55f, Hex(0x66D9E8));
    p.blend = Blend::Add;
    for (int i = 0; i < 60; ++i) {
        const Vec2 c{rng.Range(0, W), rng.Range(150, 700)};
        // The gradient always runs to 9 pixels, so a smaller dot is cut off before it has faded
        // out and looks crisper than a large one.
        p.FillCircle(c, rng.Range(4, 9), Paint::Radial(Hex(0x9BF6FF, 0.8f), Hex(0x9BF6FF, 0.0f), c, 9));
    }
    p.blend = Blend::Over;
    DrawEmoji(p, "🦇", {700, 560}, 80);
    DrawEmoji(p, "🦇", {420, 700}, 56, {.flipX = true});
    DrawEmoji(p, "💎", {560, 1770}, 60);
    Torch(p, {250, 1500}, 160);
    Torch(p, {840, 1500}, 160);
    Finish(img, Hex(0x3B3168), 0.06f, 0.95f);
}

// The far cone, two ranges of hills, the creek and the dark ground follow each other from back to
// front.
void Foothills(Image& img) {
    Painter p(img);
    Rng rng(7);
    Sky(p, Hex(0x5E5676), Hex(0xF0A868), Hex(0xF7C48C), 1000, 1150);
    // The volcano far away, smoking.
    const Vec2 cone[4] = {{380, 1150}, {620, 760}, {720, 760}, {980, 1150}};
    p.FillPolygon(cone, Paint::Vertical(Hex(0x8A6A78), Hex(0xB08778), 760, 1150));
    p.FillEllipse({670, 762}, {52, 12}, Paint::Solid(Hex(0xFF9A3C, 0.9f)));
    p.softness = 24;
    for (int i = 0; i < 7; ++i) {
        // Every puff is 80 pixels higher and 45 farther right than the last, while the circles
        // grow and fade, so the smoke drifts off with the wind.
        const Vec2 c{670 + i * 45.0f + rng.Range(-20, 20), 700.0f - i * 80};
        p.FillCircle(c, 50.0f + i * 16, Paint::Solid(Hex(0x9A8A90, 0.5f - i * 0.05f)));
    }
    p.softness = 1;
    p.FillBelow(Skyline(W, 1180, {{40, 600, 0.0f}, {15, 200, 2.0f}}), Paint::Solid(Hex(0xA07466)));
    p.FillBelow(Skyline(W, 1330, {{60, 900, 2.2f}, {20, 260, 0.7f}}),
                Paint::Vertical(Hex(0x7E5A4E), Hex(0x6A4A40), 1250, 1500));
    // A lava creek running down the slopes.
    std::vector<Vec2> creek;
    for (int i = 0; i <= 30; ++i) {
        const float t = i / 30.0f;
        // Runs down from the right to the left with a slight swing and ends at y 1700. The ground,
        // painted later from about y 1620, covers that end.
        creek.push_back({820 - t * 600 + std::sin(t * 9) * 60, 1280 + t * 420});
    }
    p.softness = 18;
    // The wide soft stroke is the glow and has to come before the narrow bright one, which would
    // otherwise be dulled by it.
    p.StrokePolyline(creek, 70, Paint::Solid(Hex(0xFF7A1A, 0.45f)));
    p.softness = 1;
    p.StrokePolyline(creek, 18, Paint::Vertical(Hex(0xFFD166), Hex(0xFF6B1A), 1280, 1700));
    const auto ground = Skyline(W, 1620, {{26, 700, 1.4f}, {10, 180, 0.5f}});
    p.FillBelow(ground, Paint::Vertical(Hex(0x5A4038), Hex(0x2E211D), 1600, H));
    // Glowing cracks in the dark ground.
    for (int i = 0; i < 9; ++i) {
        Vec2 a{rng.Range(0, W), rng.Range(1700, 1900)};
        // Every point is measured from the start and not from the point before, so a crack may
        // double back on itself but stays within 180 pixels to each side.
        Vec2 pts[4] = {a,
                       {a.x + rng.Range(-60, 60), a.y + rng.Range(-20, 20)},
                       {a.x + rng.Range(-120, 120), a.y + rng.Range(-30, 30)},
                       {a.x + rng.Range(-180, 180), a.y + rng.Range(-30, 30)}};
        p.StrokePolyline(pts, 4, Paint::Solid(Hex(0xFF8A3D, 0.8f)));
    }
    for (int i = 0; i < 8; ++i) {
        const Vec2 c{rng.Range(0, W), rng.Range(1640, 1760)};
        // Width and height are drawn before the call because Rock takes the same rng and draws
        // must keep their order.
        const float w = rng.Range(80, 180), h = rng.Range(40, 90);
        Rock(p, c, w, h, Hex(0x4A3530), Hex(0x7A5A4E), Hex(0x000000), rng);
    }
    DrawEmoji(p, "🔥", {160, 1660}, 60);
    DrawEmoji(p, "🦎", {900, 1740}, 80);
    p.blend = Blend::Add;
    for (int i = 0; i < 40; ++i) {
        const Vec2 c{rng.Range(0, W), rng.Range(900, 1700)};
        p.FillCircle(c, rng.Range(2, 5), Paint::Solid(Hex(0xFFB066, 0.6f)));
    }
    p.blend = Blend::Over;
    Finish(img, Hex(0xC08A70), 0.08f, 0.88f);
}

// Uses the cone as the centre of the picture: the glow goes behind it, the lava over it, and smoke
// and sparks in front.
void Volcano(Image& img) {
    Painter p(img);
    Rng rng(8);
    Sky(p, Hex(0x2A0E16), Hex(0x8E2A22), Hex(0xD4572E), 950, 1250);
    // Ash clouds.
    p.softness = 60;
    for (int i = 0; i < 12; ++i) {
        // Centres may lie up to 100 pixels outside the picture, so the clouds run past its sides
        // and do not stop short of them.
        const Vec2 c{rng.Range(-100, W + 100), rng.Range(80, 560)};
        p.FillEllipse(c, {rng.Range(160, 280), rng.Range(70, 120)}, Paint::Solid(Hex(0x2E2024, 0.5f)));
    }
    p.softness = 1;
    // The volcano, its crater glowing and spilling lava.
    const Vec2 cone[6] = {{-80, 1520}, {380, 820}, {470, 770}, {610, 770}, {700, 820}, {1160, 1520}};
    // Painted before the cone, which hides the lower part, so the light seems to come out of the
    // crater.
    p.FillCircle({540, 770}, 330, Paint::Radial(Hex(0xFF8A2A, 0.55f), Hex(0xFF5A1A, 0.0f), {540, 770}, 330));
    p.FillPolygon(cone, Paint::Vertical(Hex(0x4A2A2A), Hex(0x2A1818), 770, 1520));
    p.FillEllipse({540, 775}, {100, 20}, Paint::Solid(Hex(0xFFC04A)));
    for (int k = -2; k <= 2; ++k) {
        std::vector<Vec2> flow;
        for (int i = 0; i <= 20; ++i) {
            const float t = i / 20.0f;
            // The five streams start 40 pixels apart at the crater and are 300 apart at the
            // bottom, following the slopes. Adding k inside the sine keeps them from swinging in
            // step.
            flow.push_back({540 + k * 40 + k * t * 260 + std::sin(t * 8 + k) * 20, 780 + t * 700});
        }
        p.softness = 14;
        p.StrokePolyline(flow, 40, Paint::Solid(Hex(0xFF6A1A, 0.35f)));
        p.softness = 1;
        p.StrokePolyline(flow, 10, Paint::Vertical(Hex(0xFFE08A), Hex(0xFF5A1A), 780, 1480));
    }
    // Lava bombs in the air.
    for (int i = 0; i < 7; ++i) {
        const Vec2 c{540 + rng.Range(-260, 260), rng.Range(450, 720)};
        p.FillCircle(c, rng.Range(8, 16), Paint::Radial(Hex(0xFFF0A0), Hex(0xFF6A1A), c, 16));
    }
    p.softness = 30;
    for (int i = 0; i < 5; ++i) {
        // The smoke climbs 100 pixels per puff and its radius grows from 70 to 182.
        const Vec2 c{540 + rng.Range(-70, 70) + i * 30, 650.0f - i * 100};
        p.FillCircle(c, 70.0f + i * 28, Paint::Solid(Hex(0x3A2A2E, 0.55f)));
    }
    p.softness = 1;
    const auto ground = Skyline(W, 1600, {{30, 800, 0.9f}, {12, 200, 2.2f}});
    p.FillBelow(ground, Paint::Vertical(Hex(0x2B1E1E), Hex(0x120C0C), 1580, H));
    // Lava pools on the black rock.
    p.FillEllipse({260, 1780}, {150, 34}, Paint::Solid(Hex(0xFF6A1A, 0.4f)));
    // The hot middle is smaller than the faint ellipse before it, which is left as a glowing rim.
    p.FillEllipse({260, 1780}, {120, 22}, Paint::Vertical(Hex(0xFFD166), Hex(0xFF5A1A), 1760, 1800));
    p.FillEllipse({860, 1840}, {120, 28}, Paint::Solid(Hex(0xFF6A1A, 0.4f)));
    p.FillEllipse({860, 1840}, {96, 18}, Paint::Vertical(Hex(0xFFD166), Hex(0xFF5A1A), 1822, 1858));
    for (int i = 0; i < 6; ++i) {
        const Vec2 c{rng.Range(0, W), rng.Range(1620, 1720)};
        const float w = rng.Range(90, 200), h = rng.Range(40, 110);
        Rock(p, c, w, h, Hex(0x241818), Hex(0x4A3030), Hex(0x000000), rng);
    }
    p.blend = Blend::Add;
    for (int i = 0; i < 70; ++i) {
        const Vec2 c{rng.Range(0, W), rng.Range(300, 1700)};
        p.FillCircle(c, rng.Range(2, 5), Paint::Solid(Hex(0xFF9A4A, 0.55f)));
    }
    p.blend = Blend::Over;
    Finish(img, Hex(0x6A2A22), 0.08f, 0.88f);
}

// The statue on its platform is the centre. Huts, ground, fence and torches are added in front of
// it, with emoji for the smaller figures.
void PoopVillage(Image& img) {
    Painter p(img);
    Rng rng(9);
    Sky(p, Hex(0x231A45), Hex(0x9A4E7E), Hex(0xF59A60), 800, 1200);
    for (int i = 0; i < 70; ++i) {
        const Vec2 c{rng.Range(0, W), rng.Range(0, 600)};
        const float r = rng.Range(1.5f, 3.5f), brightness = rng.Range(0.4f, 0.9f);
        p.FillCircle(c, r, Paint::Solid(Hex(0xFFFFFF, brightness)));
    }
    // A crescent moon.
    {
        // The moon gets an image of its own because the crescent is cut out with Erase, which on
        // the main picture would remove the sky as well.
        Image moon(200, 200);
        Painter m(moon);
        m.FillCircle({100, 100}, 70, Paint::Radial(Hex(0xFFFBE6), Hex(0xFFE8A3), {80, 90}, 80));
        m.blend = Blend::Erase;
        // The cutting circle is a little smaller and sits up and to the right, so the crescent
        // that remains is thickest at the lower left.
        m.FillCircle({130, 75}, 62, Paint::Solid(Color::White()));
        // Puts the disc's centre at (830, 330), the centre of the halo painted next. The two have
        // to be moved together.
        p.Blit(moon, 730, 230);
    }
    p.FillCircle({830, 330}, 200, Paint::Radial(Hex(0xFFF3C4, 0.18f), Hex(0xFFF3C4, 0.0f), {830, 330}, 200));
    p.FillBelow(Skyline(W, 1150, {{50, 800, 1.0f}, {18, 240, 0.3f}}), Paint::Solid(Hex(0x5A3A6A)));
    p.FillBelow(Skyline(W, 1260, {{30, 600, 2.0f}, {12, 200, 1.0f}}), Paint::Solid(Hex(0x44304F)));
    // The chief's throne: a great poop statue on a stepped platform, torches on each side.
    const float cx = 540, by = 1330;
    p.FillRect({cx - 260, by - 40, 520, 40}, Paint::Vertical(Hex(0x8A6A5A), Hex(0x5A4038), by - 40, by));
    p.FillRect({cx - 200, by - 80, 400, 40}, Paint::Vertical(Hex(0x9A7A6A), Hex(0x6A4A40), by - 80, by - 40));
    // Each row holds a tier's centre height, half-width and half-height, from the bottom up. They
    // are painted in that order, so each tier overlaps the one below it.
    const float tiers[4][3] = {{by - 150, 160, 70}, {by - 250, 120, 58}, {by - 330, 82, 46}, {by - 390, 44, 34}};
    for (const auto& t : tiers) {
        // Six pixels larger than the stone painted over it, which leaves a dark outline.
        p.FillEllipse({cx, t[0]}, {t[1] + 6, t[2] + 6}, Paint::Solid(Hex(0x3A220F)));
        // Carved stone, so the statue never reads as one of the falling poops.
        p.FillEllipse({cx, t[0]}, {t[1], t[2]},
                      Paint::Radial(Hex(0xB8AEC0), Hex(0x6E6478), {cx - t[1] * 0.4f, t[0] - t[2] * 0.5f}, t[1] * 1.3f));
        p.StrokeCurve({cx - t[1] * 0.8f, t[0] + t[2] * 0.35f}, {cx, t[0] + t[2] * 0.75f},
                      {cx + t[1] * 0.8f, t[0] + t[2] * 0.35f}, 5, Paint::Solid(Hex(0xE0B04A, 0.8f)));
    }
    p.StrokeCurve({cx - 10, by - 420}, {cx + 20, by - 455}, {cx + 4, by - 480}, 26, Paint::Solid(Hex(0x8E8498)), 6);
    DrawEmoji(p, "👑", {cx, by - 500}, 100);
    // Comes after the statue and the crown, so its weak light tints them along with the sky.
    p.FillCircle({cx, by - 300}, 360, Paint::Radial(Hex(0xFFD166, 0.18f), Hex(0xFFD166, 0.0f), {cx, by - 300}, 360));
    Torch(p, {cx - 300, by - 20}, 200);
    Torch(p, {cx + 300, by - 20}, 200);
    // Huts and totems of the village.
    Hut(p, {130, 1430}, 240, rng);
    Hut(p, {960, 1450}, 260, rng);
    Hut(p, {330, 1300}, 160, rng);
    Hut(p, {760, 1310}, 170, rng);
    const auto ground = Skyline(W, 1480, {{16, 700, 0.6f}, {6, 170, 2.0f}});
    p.FillBelow(ground, Paint::Vertical(Hex(0x6A4A3A), Hex(0x2E1F1A), 1460, H));
    p.FillRect({0, 1660, W, 10}, Paint::Solid(Hex(0x000000, 0.2f)));
    DrawEmoji(p, "🗿", {60, 1560}, 130);
    DrawEmoji(p, "🗿", {1020, 1570}, 130, {.flipX = true});
    for (int i = 0; i < 8; ++i) {
        const float x = 40.0f + i * 142;
        p.StrokeLine({x, 1700}, {x, 1610}, 14, Paint::Solid(Hex(0x4A2E1E)));
    }
    // Painted after the posts, so the rail runs across the front of them.
    p.StrokeLine({0, 1632}, {W, 1632}, 8, Paint::Solid(Hex(0x5A3A26)));
    Torch(p, {220, 1800}, 150);
    Torch(p, {860, 1800}, 150);
    DrawEmoji(p, "💩", {420, 1800}, 70);
    DrawEmoji(p, "💩", {700, 1830}, 56);
    Finish(img, Hex(0x7A4A6A), 0.08f, 0.9f);
}

using Stage = std::function<void(Image&)>;

// Paints one picture at full size and turns it into a sprite with its centre as the pivot. The
// image is moved, which saves copying all its pixels.
Sprite Bake(const Stage& draw) {
    Image img(W, H);
    draw(img);
    return Make(std::move(img), "", {0.5f, 0.5f}, kBackgroundPixelsPerUnit);
}

}  // namespace

void AddBackgroundSprites(SpriteCatalogue& cat) {
    const Stage stages[9] = {Shore, PalmGrove, Jungle, Swamp, Mangrove, Caves, Foothills, Volcano, PoopVillage};
    for (int i = 0; i < 9; ++i) {
        // Copied into the lambda, because the array is local and gone once this function returns,
        // while the catalogue may call the lambda later.
        const Stage s = stages[i];
        cat.Add("bg:" + std::to_string(i + 1), [s] { return Bake(s); });
    }
}

}  // namespace pi::art

namespace pi {

// Accepts any number: 0 or less gives stage 1 and anything above 9 gives stage 9. The names are
// built once and kept, so a call makes no new strings.
const Sprite& StagePicture(int stage) {
    static const std::array<std::string, 9> names = {"bg:1", "bg:2", "bg:3", "bg:4", "bg:5",
                                                     "bg:6", "bg:7", "bg:8", "bg:9"};
    // Clamping comes before the subtraction and the cast, so the index always lies between 0 and 8
    // and cannot wrap.
    return SpriteCatalogue::Instance().Get(names[static_cast<std::size_t>(std::clamp(stage, 1, 9) - 1)]);
}

}  // namespace pi
