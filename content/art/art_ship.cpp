// The escape ship in nine pieces, one per stage won: hull, deck and portholes, stern
// cabin, main mast, main sail, fore mast and sail, mizzen sail, flags, rigging and
// anchor. Every piece is drawn in the frame of the whole ship and trimmed; its pivot
// keeps its place, so the pieces shown so far always build the same ship.
#include <array>
#include <cmath>
#include <memory>

#include "content/art/art_groups.h"
#include "content/art/art_scenery.h"
#include "content/ship_parts.h"

namespace pi {
namespace art {
namespace {

// Paints the ship with vector shapes on a 900 by 760 canvas, one free function per piece, all in
// the same fixed coordinates. `Ship` runs those functions once, in order, and keeps each trimmed
// picture, its rectangle and the combined picture in a static that the sprite makers read.
// `AddShipSprites` turns each rectangle into a pivot, and `ShipParts::PieceRect` does the reverse
// sum on the finished sprite, so the two formulas must change together.
constexpr int W = 900, H = 760;
const Color kInk = Hex(0x3A200F);

// Result of one bake. `rects[i]` is where `pieces[i]` sits in the whole frame. Both are indexed
// from 0, while the sprite names count from 1.
struct ShipArt {
    std::array<Image, ShipParts::kCount> pieces;
    std::array<RectI, ShipParts::kCount> rects;
    Image full;
};

void Hull(Painter& p) {
    const Vec2 hull[9] = {{60, 400},  {130, 470}, {800, 470}, {880, 410}, {830, 560},
                          {700, 650}, {420, 675}, {200, 640}, {95, 540}};
    const Vec2 ink[9] = {{48, 392},  {126, 462}, {804, 462}, {896, 398}, {842, 566},
                         {706, 662}, {420, 688}, {194, 652}, {84, 546}};
    p.FillPolygon(ink, Paint::Solid(kInk));
    p.FillPolygon(hull, Paint::Vertical(Hex(0xA0522D), Hex(0x5C2A14), 420, 670));
    for (int i = 0; i < 4; ++i) {
        const float y = 505.0f + i * 38;
        p.StrokeCurve({90.0f + i * 18, y - 10}, {450, y + 22}, {850.0f - i * 30, y - 30}, 3,
                      Paint::Solid(Hex(0x3A1A0A, 0.55f)));
    }
    p.StrokeCurve({80, 470}, {450, 500}, {870, 440}, 12, Paint::Solid(Hex(0xF2C14E)));
}

void Deck(Painter& p) {
    p.FillRect({120, 440, 690, 34}, Paint::Solid(kInk));
    p.FillRect({126, 446, 678, 22}, Paint::Vertical(Hex(0xD9935A), Hex(0xA8652F), 446, 468));
    // Posts run from y 420 to 446, so they join the rail (414 to 424) to the top of the planks at
    // 446.
    for (int i = 0; i < 15; ++i) p.FillRect({140.0f + i * 45, 420, 8, 26}, Paint::Solid(Hex(0x8A4E24)));
    p.FillRect({126, 414, 678, 10}, Paint::Solid(Hex(0xD9935A)));
    // The portholes lie on the hull but belong to this piece, so the hull alone shows none.
    for (int i = 0; i < 6; ++i) {
        const Vec2 c{250.0f + i * 95, 540};
        p.FillCircle(c, 20, Paint::Solid(Hex(0xF2C14E)));
        p.FillCircle(c, 14, Paint::Radial(Hex(0xBDE8FF), Hex(0x2B6A8F), {c.x - 4, c.y - 4}, 16));
    }
}

void Cabin(Painter& p) {
    p.FillRoundRect({82, 300, 236, 150}, 10, Paint::Solid(kInk));
    p.FillRoundRect({88, 306, 224, 138}, 8, Paint::Vertical(Hex(0xC27A44), Hex(0x8A4A22), 306, 444));
    for (int i = 0; i < 3; ++i) {
        p.FillRoundRect({112.0f + i * 66, 336, 44, 50}, 8, Paint::Solid(Hex(0xF2C14E)));
        p.FillRoundRect({117.0f + i * 66, 341, 34, 40}, 6, Paint::Vertical(Hex(0xFFF3BF), Hex(0xFFB84D), 341, 381));
    }
    p.FillRect({74, 286, 252, 22}, Paint::Solid(kInk));
    p.FillRect({80, 290, 240, 14}, Paint::Solid(Hex(0xD9935A)));
}

void MainMast(Painter& p) {
    p.FillRoundRect({455, 60, 30, 400}, 10, Paint::Solid(kInk));
    p.FillRoundRect({460, 64, 20, 392}, 8, Paint::Linear(Hex(0xC98A52), Hex(0x7A4420), {460, 0}, {480, 0}));
    p.FillRect({330, 150, 280, 14}, Paint::Solid(kInk));
    p.FillRect({334, 153, 272, 8}, Paint::Solid(Hex(0xB0703A)));
    p.FillRoundRect({430, 110, 80, 30}, 6, Paint::Solid(kInk));
    p.FillRoundRect({435, 114, 70, 22}, 5, Paint::Solid(Hex(0xB0703A)));
}

void Sail(Painter& p, Vec2 tl, Vec2 tr, Vec2 br, Vec2 bl, float belly) {
    const Vec2 ink[8] = {{tl.x - 6, tl.y - 6}, {(tl.x + tr.x) * 0.5f, tl.y - 6 + belly * 0.2f},
                         {tr.x + 6, tr.y - 6}, {tr.x + belly * 0.35f + 6, (tr.y + br.y) * 0.5f},
                         {br.x + 6, br.y + 6}, {(bl.x + br.x) * 0.5f, br.y + belly + 6},
                         {bl.x - 6, bl.y + 6}, {tl.x + belly * 0.35f - 6, (tl.y + bl.y) * 0.5f}};
    const Vec2 in[8] = {
        tl, {(tl.x + tr.x) * 0.5f, tl.y + belly * 0.2f}, tr, {tr.x + belly * 0.35f, (tr.y + br.y) * 0.5f},
        br, {(bl.x + br.x) * 0.5f, br.y + belly},        bl, {tl.x + belly * 0.35f, (tl.y + bl.y) * 0.5f}};
    p.FillPolygon(ink, Paint::Solid(kInk));
    p.FillPolygon(in, Paint::Linear(Hex(0xFFFDF5), Hex(0xE8D9B8), {tl.x, tl.y}, {br.x, br.y}));
}

void MainSail(Painter& p) {
    Sail(p, {340, 166}, {600, 166}, {590, 400}, {350, 400}, 26);
    p.FillRect({346, 250, 250, 36}, Paint::Solid(Hex(0xE03131, 0.85f)));
    DrawEmoji(p, "💩", {470, 330}, 74);
}

void ForeMastAndSail(Painter& p) {
    p.FillRoundRect({676, 160, 24, 300}, 8, Paint::Solid(kInk));
    p.FillRoundRect({680, 164, 16, 292}, 6, Paint::Linear(Hex(0xC98A52), Hex(0x7A4420), {680, 0}, {696, 0}));
    Sail(p, {612, 214}, {764, 214}, {758, 390}, {618, 390}, 18);
    p.FillRect({618, 290, 140, 26}, Paint::Solid(Hex(0xE03131, 0.85f)));
}

void MizzenSail(Painter& p) {
    // The mast foot at y 300 ends inside the cabin's roof band (286 to 308), so it seems to stand
    // on the roof.
    p.FillRoundRect({236, 130, 22, 170}, 8, Paint::Solid(kInk));
    p.FillRoundRect({240, 134, 14, 162}, 6, Paint::Linear(Hex(0xC98A52), Hex(0x7A4420), {240, 0}, {254, 0}));
    const Vec2 ink[3] = {{262, 126}, {262, 290}, {372, 286}};
    const Vec2 in[3] = {{268, 142}, {268, 282}, {356, 280}};
    p.FillPolygon(ink, Paint::Solid(kInk));
    p.FillPolygon(in, Paint::Linear(Hex(0xFFFDF5), Hex(0xE8D9B8), {268, 142}, {356, 280}));
}

void Flags(Painter& p) {
    const auto pennant = [&](Vec2 at, float len, Color c) {
        const Vec2 ink[4] = {
            {at.x - 2, at.y - 4}, {at.x + len + 8, at.y + 14}, {at.x + len * 0.85f, at.y + 20}, {at.x - 2, at.y + 40}};
        const Vec2 in[4] = {at, {at.x + len, at.y + 14}, {at.x + len * 0.82f, at.y + 19}, {at.x, at.y + 34}};
        p.FillPolygon(ink, Paint::Solid(kInk));
        p.FillPolygon(in, Paint::Linear(Lerp(c, Color::White(), 0.25f), c, at, {at.x + len, at.y + 14}));
    };
    p.StrokeLine({470, 60}, {470, 20}, 8, Paint::Solid(kInk));
    pennant({474, 18}, 120, Hex(0xE03131));
    pennant({692, 124}, 80, Hex(0xFFB800));
    pennant({250, 94}, 70, Hex(0x1C8CF0));
}

void Rigging(Painter& p) {
    const Paint rope = Paint::Solid(Hex(0x5A3A1E, 0.85f));
    // Bowsprit and the ropes from the mast tops to bow and stern.
    p.StrokeLine({820, 440}, {896, 370}, 14, Paint::Solid(kInk));
    p.StrokeLine({822, 438}, {892, 374}, 8, Paint::Solid(Hex(0xB0703A)));
    p.StrokeLine({470, 70}, {890, 376}, 3, rope);
    p.StrokeLine({690, 170}, {890, 376}, 3, rope);
    p.StrokeLine({470, 70}, {250, 140}, 3, rope);
    p.StrokeLine({250, 140}, {70, 400}, 3, rope);
    // A lifebuoy on the cabin and the anchor at the bow.
    const Vec2 b{200, 400};
    p.FillRing(b, 30, 15, Paint::Solid(kInk));
    p.FillRing(b, 26, 18, Paint::Solid(Color::White()));
    for (int k = 0; k < 4; ++k) {
        const float a = k * 1.5708f + 0.3f;
        p.StrokeLine({b.x + std::cos(a) * 18, b.y + std::sin(a) * 18}, {b.x + std::cos(a) * 26, b.y + std::sin(a) * 26},
                     9, Paint::Solid(Hex(0xE03131)));
    }
    DrawEmoji(p, "⚓", {790, 530}, 70);
}

// The ship, drawn once while any sprite of it lives: the sprites share its pictures
// (a sprite that copied its piece would hold the ship twice, 7 MB), and when the last
// goes, so does the ship (a game holds none: they wait in the picture cache).
std::shared_ptr<const ShipArt> Ship() {
    static std::weak_ptr<const ShipArt> drawn;
    if (std::shared_ptr<const ShipArt> art = drawn.lock()) return art;
    auto a = std::make_shared<ShipArt>();
    using Draw = void (*)(Painter&);
    const Draw steps[ShipParts::kCount] = {Hull,       Deck,  Cabin,  MainMast, MainSail, ForeMastAndSail,
                                           MizzenSail, Flags, Rigging};
    a->full = Image(W, H);
    for (int i = 0; i < ShipParts::kCount; ++i) {
        Image layer(W, H);
        Painter p(layer);
        steps[i](p);
        const RectI r = layer.OpaqueBounds(1);
        a->rects[static_cast<std::size_t>(i)] = r;
        a->pieces[static_cast<std::size_t>(i)] = layer.Cropped(r);
        Painter(a->full).Blit(layer, 0, 0);
    }
    drawn = a;
    return a;
}

// A sprite showing the whole of `picture`, a part of `art`, which it keeps alive.
Sprite ShipSprite(const std::shared_ptr<const ShipArt>& art, const Image& picture, Vec2 pivot) {
    Sprite s;
    s.rect = {0, 0, picture.width(), picture.height()};
    s.image = std::shared_ptr<const Image>(art, &picture);
    s.pivot = pivot;
    return s;
}

}  // namespace

void AddShipSprites(SpriteCatalogue& cat) {
    for (int n = 1; n <= ShipParts::kCount; ++n) {
        cat.Add("ship:" + std::to_string(n), [n] {
            const std::shared_ptr<const ShipArt> art = Ship();
            const RectI r = art->rects[static_cast<std::size_t>(n - 1)];
            // The pivot is the centre of the whole ship, expressed in this piece's own rectangle.
            const Vec2 pivot{(W * 0.5f - r.x) / r.w, (r.y + r.h - H * 0.5f) / r.h};
            return ShipSprite(art, art->pieces[static_cast<std::size_t>(n - 1)], pivot);
        });
    }
    cat.Add("ship:full", [] {
        const std::shared_ptr<const ShipArt> art = Ship();
        return ShipSprite(art, art->full, {0.5f, 0.5f});
    });
}

}  // namespace art

Vec2 ShipParts::FullSize() { return {float(art::W), float(art::H)}; }

// `piece` counts from 1 and is clamped, so 0 gives the hull. Solving the pivot formulas for the
// corner restores it: with pivot (1.167, 0.55) and size 300 by 400, x = 450 - 350 = 100 and y =
// 220 + 380 - 400 = 200. Rounding removes the float error of the division.
RectI ShipParts::PieceRect(int piece) {
    // Read back from the piece's sprite (its size and pivot say where it sits), which
    // may come from the picture cache without baking the ship.
    const Sprite& s = SpriteCatalogue::Instance().Get("ship:" + std::to_string(std::clamp(piece, 1, kCount)));
    const int x = static_cast<int>(std::lround(art::W * 0.5f - s.pivot.x * s.rect.w));
    const int y = static_cast<int>(std::lround(s.pivot.y * s.rect.h + art::H * 0.5f - s.rect.h));
    return {x, y, s.rect.w, s.rect.h};
}

}  // namespace pi
