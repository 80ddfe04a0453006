// The stage map: the island seen from above with a dotted course over nine marked
// steps, from the beach at the bottom to the chief's village under the volcano.
#include <cmath>
#include <numbers>

#include "content/art/art_groups.h"
#include "content/art/art_scenery.h"
#include "content/island_map.h"
#include "platform/render/text_style.h"

namespace pi {

// Centres of the nine pads in picture pixels, with y growing downwards, so step 1 at y 1660 lies
// near the bottom. The array lives until the program ends, so the returned reference stays valid.
// The trail and the pads both read it, so moving a point here moves both.
const std::array<Vec2, 9>& IslandMap::StepPositions() {
    static const std::array<Vec2, 9> steps = {{
        // clang-format off
        {560, 1660}, {300, 1500}, {610, 1365}, {850, 1215}, {600, 1075}, {300, 940}, {430, 775}, {720, 650}, {470, 470},
        // clang-format on
    }};
    return steps;
}

// Takes a step counted from 1, while the array counts from 0. Steps out of range are clamped: 0
// gives step 1 and 12 gives step 9. The origin then moves to the canvas centre and y flips to
// point up. On a 1080 by 1920 canvas, step 1 at (560, 1660) becomes (20, -700) before the
// division.
Vec2 IslandMap::StepWorldPosition(int step) {
    const Vec2 p = StepPositions()[static_cast<std::size_t>(std::clamp(step, 1, 9) - 1)];
    return {(p.x - kCanvasWidth * 0.5f) / kSpritePixelsPerUnit, (kCanvasHeight * 0.5f - p.y) / kSpritePixelsPerUnit};
}

namespace art {
namespace {

constexpr int W = 1080, H = 1920;
constexpr float kPi = std::numbers::pi_v<float>;

// The curve meets p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend. Its slope at p1 is
// half of p2 - p0, so consecutive segments that share points join without a corner.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    const auto f = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)};
}

// Walks an ellipse in 180 steps of 2 degrees and wobbles its radius by at most 12.5 percent. The
// sine frequencies are whole numbers, so the end meets the start. The wobble is the same for each
// value of grow, which keeps the shallows, surf and land nested.
std::vector<Vec2> IslandOutline(float grow) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 180; ++i) {
        const float a = i * 2 * kPi / 180;
        const float r =
            1.0f + 0.06f * std::sin(3 * a + 0.7f) + 0.04f * std::sin(7 * a + 2.1f) + 0.025f * std::sin(13 * a);
        pts.push_back({540 + std::cos(a) * (430 + grow) * r, 1020 + std::sin(a) * (840 + grow) * r});
    }
    return pts;
}

Image IslandMapPicture() {
    Image img(W, H);
    Painter p(img);
    // One generator with a fixed seed serves the waves and then the trees. An extra draw among the
    // waves shifts the position and size of the trees that follow.
    Rng rng(42);
    // The sea around the island.
    p.Fill(Paint::Radial(Hex(0x3BC9DB), Hex(0x1864AB), {540, 1000}, 1200));
    for (int i = 0; i < 160; ++i) {
        const Vec2 c{rng.Range(0, W), rng.Range(0, H)};
        const Vec2 arc[3] = {{c.x - 16, c.y}, {c.x, c.y - 6}, {c.x + 16, c.y}};
        p.StrokePolyline(arc, 3, Paint::Solid(Hex(0xFFFFFF, 0.25f)));
    }
    // Shallows, surf, then the land on its own layer so regions stay inside it.
    p.softness = 30;
    p.FillPolygon(IslandOutline(60), Paint::Solid(Hex(0x7FE3E8, 0.7f)));
    p.softness = 1;
    p.FillPolygon(IslandOutline(14), Paint::Solid(Hex(0xFFFFFF, 0.85f)));
    Image land(W, H);
    {
        Painter l(land);
        l.FillPolygon(IslandOutline(0), Paint::Solid(Hex(0xF4DCA0)));
        // Atop paints only where the layer already has colour, so the sand shape must be filled
        // first; it then acts as the mask for the regions and the beach ring.
        l.blend = Blend::Atop;
        // The wide softness lets neighbouring regions melt into each other. Later ellipses cover
        // earlier ones, so their order decides which region wins an overlap.
        l.softness = 90;
        // Regions along the course.
        l.FillEllipse({540, 1100}, {400, 600}, Paint::Solid(Hex(0x6CC15A)));  // grassland and palm grove
        l.FillEllipse({600, 1330}, {240, 140}, Paint::Solid(Hex(0x2F8F47)));  // jungle
        l.FillEllipse({860, 1170}, {170, 150}, Paint::Solid(Hex(0x5E8A6A)));  // swamp
        l.FillEllipse({610, 1040}, {200, 110}, Paint::Solid(Hex(0x4E9A73)));  // mangrove
        l.FillEllipse({280, 930}, {190, 150}, Paint::Solid(Hex(0x8A8C9A)));   // caves
        l.FillEllipse({460, 760}, {260, 130}, Paint::Solid(Hex(0xB08A66)));   // foothills
        l.FillEllipse({740, 560}, {260, 220}, Paint::Solid(Hex(0x7A5046)));   // volcano
        l.FillEllipse({450, 430}, {230, 150}, Paint::Solid(Hex(0xC9955E)));   // the village
        // Back to a crisp edge for the ring. Its 70 px stroke reaches about 15 px past the shore,
        // and Atop, still set, cuts that part off.
        l.softness = 1;
        // Beach ring kept at the edge.
        l.StrokePolyline(IslandOutline(-20), 70, Paint::Solid(Hex(0xF4DCA0, 0.85f)), true);
    }
    p.Blit(land, 0, 0);
    // The volcano seen from above: a cone with a glowing crater and lava streams.
    p.FillCircle({760, 560}, 170, Paint::Radial(Hex(0x9A6A58), Hex(0x5A3A32), {720, 520}, 200));
    p.FillCircle({760, 560}, 60, Paint::Radial(Hex(0xFFD166), Hex(0xE8590C), {760, 560}, 60));
    // Four streams leave at 40, 75, 110 and 145 degrees, which point down the picture because y
    // grows downwards. Each starts at radius 55, inside the crater's 60, and ends at 165, inside
    // the cone's 170.
    for (int k = 0; k < 4; ++k) {
        const float a = (40.0f + k * 35) * kPi / 180.0f;
        p.StrokeCurve({760 + std::cos(a) * 55, 560 + std::sin(a) * 55},
                      {760 + std::cos(a + 0.2f) * 110, 560 + std::sin(a + 0.2f) * 110},
                      {760 + std::cos(a) * 165, 560 + std::sin(a) * 165}, 12, Paint::Solid(Hex(0xFF7A1A)), 4);
    }
    // Trees and marks of each region.
    for (int i = 0; i < 40; ++i) {
        const Vec2 c{rng.Range(380, 760), rng.Range(1240, 1440)};
        p.FillCircle(c, rng.Range(16, 26), Paint::Radial(Hex(0x5FD068), Hex(0x1F6B30), {c.x - 6, c.y - 6}, 28));
    }
    for (const Vec2 c :
         {Vec2{200, 1560}, Vec2{390, 1620}, Vec2{780, 1560}, Vec2{180, 1380}, Vec2{420, 1470}, Vec2{880, 1420}})
        DrawEmoji(p, "🌴", c, 80);
    DrawEmoji(p, "🪷", {900, 1210}, 54);
    DrawEmoji(p, "🐸", {800, 1130}, 50);
    DrawEmoji(p, "🦩", {680, 1030}, 62);
    DrawEmoji(p, "🪨", {200, 880}, 70);
    DrawEmoji(p, "💎", {330, 1010}, 46);
    p.FillEllipse({250, 950}, {44, 28}, Paint::Solid(Hex(0x1E1838)));  // a cave mouth
    DrawEmoji(p, "🪨", {560, 800}, 56);
    DrawEmoji(p, "🛖", {360, 420}, 76);
    DrawEmoji(p, "🛖", {560, 380}, 70);
    DrawEmoji(p, "🗿", {300, 500}, 60);
    DrawEmoji(p, "🐚", {700, 1780}, 44);
    DrawEmoji(p, "🦀", {420, 1760}, 50);
    DrawEmoji(p, "⛵", {920, 1760}, 90);
    DrawEmoji(p, "🐋", {140, 260}, 100);
    DrawEmoji(p, "🧭", {960, 130}, 110);

    // The course: a dotted trail through every step.
    const auto& s = IslandMap::StepPositions();
    std::vector<Vec2> trail;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        // The end points stand in for the missing neighbours: the first segment uses step 1 twice
        // and the last uses step 9 twice.
        const Vec2 p0 = s[i == 0 ? 0 : i - 1], p1 = s[i], p2 = s[i + 1], p3 = s[std::min(s.size() - 1, i + 2)];
        for (int k = 0; k < 24; ++k) trail.push_back(CatmullRom(p0, p1, p2, p3, k / 24.0f));
    }
    // Each segment stops at k = 23, short of its end, so that joints are not stored twice. The
    // final step therefore has to be added here, making 8 * 24 + 1 = 193 points.
    trail.push_back(s.back());
    // Distance covered so far, carried from piece to piece so that the dash pattern runs on across
    // the joints instead of restarting at each point.
    float along = 0;
    for (std::size_t i = 0; i + 1 < trail.size(); ++i) {
        const Vec2 a = trail[i], b = trail[i + 1];
        const float len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        // 26 px dashes with 18 px gaps.
        for (float d = 0; d < len; d += 2.0f) {
            const float phase = std::fmod(along + d, 44.0f);
            if (phase < 26 && std::fmod(along + d + 2.0f, 44.0f) >= 2.0f) {
                // Never divides by zero, because a piece of zero length does not enter the loop.
                const float t = d / len;
                const Vec2 q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                p.FillCircle({q.x, q.y + 3}, 9, Paint::Solid(Hex(0x3B2A1A, 0.35f)));
                p.FillCircle(q, 7, Paint::Solid(Hex(0xFFFFFF, 0.95f)));
            }
        }
        along += len;
    }
    // Step pads with their numbers.
    TextStyle num;
    num.face = FontFace::Title;
    num.size = 48;
    num.color = Hex(0xFFFFFF);
    num.outline = 4;
    num.outlineColor = Hex(0x4A2A10);
    // Pads come after the trail and cover it where it passes through their centres. The ninth is
    // red, the others gold.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const Vec2 c = s[i];
        const bool last = i + 1 == s.size();
        p.FillEllipse({c.x, c.y + 10}, {58, 30}, Paint::Solid(Hex(0x000000, 0.3f)));
        p.FillCircle(c, 52, Paint::Solid(Hex(0x4A2A10)));
        p.FillCircle(c, 46,
                     Paint::Radial(last ? Hex(0xFF8787) : Hex(0xFFD43B), last ? Hex(0xC92A2A) : Hex(0xE67700),
                                   {c.x - 14, c.y - 16}, 56));
        p.FillRing(c, 40, 36, Paint::Solid(Hex(0xFFFFFF, 0.5f)));
        const TextImage t = RenderTextImage(std::to_string(i + 1), num);
        // Subtracts the text's origin and half its size, so the middle of the number, not the
        // corner of its image, lands on the pad's centre.
        p.Blit(t.image, int(c.x - t.origin.x - t.size.x * 0.5f), int(c.y - t.origin.y - t.size.y * 0.5f));
    }
    DrawEmoji(p, "👑", {s.back().x, s.back().y - 78}, 70);
    return img;
}

}  // namespace

void AddMapSprites(SpriteCatalogue& cat) {
    // Hands over a recipe rather than a finished picture; the painting happens when the lambda is
    // called.
    cat.Add("map:island", [] { return Make(IslandMapPicture(), ""); });
}

}  // namespace art
}  // namespace pi
