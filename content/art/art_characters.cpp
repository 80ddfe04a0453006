// Game pieces: the poop chief (a pair of buttocks with a feather headdress), the
// player figure, needles, poops (plain and golden), pick-ups and item icons.
#include <cmath>
#include <numbers>

#include "content/art/art_groups.h"

namespace pi::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kChiefInk = Hex(0x5A2320);

// An emoji enlarged (sharp bicubic) by `scale`.
Image Glyph(std::string_view glyph, float scale = 1.0f) {
    const Image& src = EmojiImage(glyph);
    if (scale == 1.0f) return src;
    return Resized(src, int(std::lround(src.width() * scale)), int(std::lround(src.height() * scale)));
}

// An emoji as a game piece: a light sticker edge so it reads over any stage picture.
Sprite Piece(std::string_view glyph, float scale = 1.0f, int edge = 4, Color edgeColour = Hex(0xFFFFFF, 0.85f)) {
    return Make(edge > 0 ? WithOutline(Glyph(glyph, scale), edge, edgeColour) : Glyph(glyph, scale), "");
}

enum class Mood { Angry, Laughing, Hurt };

Image ChiefFace(Mood mood);

Image ChiefBody(Mood mood) {
    // Drawn on a 470 x 450 layout with a little room above the feathers.
    const Image art = ChiefFace(mood);
    Image img(art.width(), art.height() + 12);
    Painter(img).Blit(art, 0, 12);
    return img;
}

// The outlined cheeks, the same for every mood: baked once and shared.
const Image& OutlinedCheeks() {
    static const Image outlined = [] {
        // The cheeks, on their own layer so their shading stays inside them.
        constexpr int W = 470, H = 450;
        Image cheeks(W, H);
        {
            Painter c(cheeks);
            const Vec2 l{160, 292}, r{310, 292};
            const Vec2 radii{140, 132};
            c.FillEllipse(l, radii, Paint::Radial(Hex(0xFFE3D3), Hex(0xFF8A70), {l.x - 45, l.y - 60}, 190));
            c.FillEllipse(r, radii, Paint::Radial(Hex(0xFFE3D3), Hex(0xFF8A70), {r.x - 45, r.y - 60}, 190));
            c.blend = Blend::Atop;
            // Deeper colour towards the bottom and along the crease.
            c.Fill(Paint::Vertical(Hex(0xE8505A, 0.0f), Hex(0xD9485A, 0.55f), 260, 430));
            c.softness = 26;
            c.FillEllipse({235, 300}, {20, 120}, Paint::Solid(Hex(0xC23B52, 0.55f)));
            c.softness = 1;
            c.StrokeCurve({232, 178}, {224, 300}, {236, 420}, 9, Paint::Solid(Hex(0x9E2A45)), 5);
            // Shine on each cheek.
            c.softness = 10;
            c.FillEllipse({l.x - 48, l.y - 70}, {34, 20}, Paint::Solid(Hex(0xFFFFFF, 0.75f)), -25);
            c.FillEllipse({r.x + 40, r.y - 72}, {30, 18}, Paint::Solid(Hex(0xFFFFFF, 0.7f)), 25);
            c.softness = 1;
        }
        return WithOutline(cheeks, 6, kChiefInk);
    }();
    return outlined;
}

Image ChiefFace(Mood mood) {
    constexpr int W = 470, H = 450;
    Image img(W, H);
    Painter p(img);
    const Vec2 top{235, 160};
    // Feather headdress behind the cheeks.
    const Color feathers[] = {Hex(0xE8590C), Hex(0xFCC419), Hex(0x12B886), Hex(0xF03E3E),
                              Hex(0x12B886), Hex(0xFCC419), Hex(0xE8590C)};
    for (int i = 0; i < 7; ++i) {
        const float ang = (-57.0f + i * 19.0f);
        const float rad = ang * kPi / 180.0f;
        const float len = (i == 3) ? 138.0f : 128.0f - std::abs(i - 3) * 6.0f;
        const Vec2 c{top.x + std::sin(rad) * len * 0.62f, top.y - std::cos(rad) * len * 0.62f};
        p.FillEllipse(c, {30, len * 0.5f + 4}, Paint::Solid(kChiefInk), ang);
        p.FillEllipse(c, {25, len * 0.5f},
                      Paint::Linear(Lerp(feathers[i], Color::White(), 0.25f), feathers[i], top,
                                    {top.x + std::sin(rad) * len, top.y - std::cos(rad) * len}),
                      ang);
        const Vec2 tip{top.x + std::sin(rad) * len * 1.05f, top.y - std::cos(rad) * len * 1.05f};
        p.FillEllipse({(c.x + tip.x) * 0.5f, (c.y + tip.y) * 0.5f}, {13, len * 0.17f},
                      Paint::Solid(Lerp(feathers[i], Hex(0x000000), 0.4f)), ang);
        p.StrokeLine(top, tip, 4, Paint::Solid(Hex(0xFFF3E0, 0.8f)));
    }
    p.Blit(OutlinedCheeks(), -6, -6);
    // Headband with a gem where the feathers meet.
    p.StrokeCurve({92, 192}, {235, 128}, {378, 192}, 26, Paint::Solid(kChiefInk));
    p.StrokeCurve({92, 192}, {235, 128}, {378, 192}, 18, Paint::Vertical(Hex(0xFFD43B), Hex(0xE67700), 150, 190));
    for (int i = 0; i < 7; ++i) {
        const float t = 0.14f + i * 0.12f, u = 1 - t;
        const Vec2 q{u * u * 92 + 2 * u * t * 235 + t * t * 378, u * u * 192 + 2 * u * t * 128 + t * t * 192};
        p.FillCircle(q, 4, Paint::Solid(Hex(0xC92A2A)));
    }
    p.FillCircle({235, 160}, 19, Paint::Solid(kChiefInk));
    p.FillCircle({235, 160}, 14, Paint::Radial(Hex(0x99E9F2), Hex(0x1098AD), {230, 155}, 16));

    // The face on the cheeks.
    const Vec2 eyes[2] = {{168, 262}, {302, 262}};
    for (int side = 0; side < 2; ++side) {
        const Vec2 e = eyes[side];
        const float s = side == 0 ? -1.0f : 1.0f;
        p.FillEllipse({e.x + s * 26, e.y + 56}, {26, 14}, Paint::Solid(Hex(0xFF6B8A, 0.55f)));  // blush
        if (mood == Mood::Angry) {
            p.FillEllipse(e, {28, 33}, Paint::Solid(kChiefInk));
            p.FillEllipse(e, {23, 28}, Paint::Solid(Color::White()));
            p.FillCircle({e.x - s * 5, e.y + 9}, 13, Paint::Solid(Hex(0x1A1A1A)));
            p.FillCircle({e.x - s * 9, e.y + 4}, 4.5f, Paint::Solid(Color::White()));
            // Angry brows: low at the inner end.
            p.StrokeLine({e.x - s * 24, e.y - 30}, {e.x + s * 32, e.y - 52}, 15, Paint::Solid(kChiefInk));
        } else if (mood == Mood::Laughing) {
            const Vec2 arc[5] = {
                {e.x - 22, e.y + 6}, {e.x - 12, e.y - 10}, {e.x, e.y - 15}, {e.x + 12, e.y - 10}, {e.x + 22, e.y + 6}};
            p.StrokePolyline(arc, 10, Paint::Solid(kChiefInk));
            p.StrokeLine({e.x - s * 30, e.y - 44}, {e.x + s * 16, e.y - 38}, 12, Paint::Solid(kChiefInk));
        } else {
            p.StrokeLine({e.x - 17, e.y - 17}, {e.x + 17, e.y + 17}, 10, Paint::Solid(kChiefInk));
            p.StrokeLine({e.x - 17, e.y + 17}, {e.x + 17, e.y - 17}, 10, Paint::Solid(kChiefInk));
            p.StrokeLine({e.x - s * 26, e.y - 34}, {e.x + s * 18, e.y - 46}, 11, Paint::Solid(kChiefInk));
        }
    }
    if (mood == Mood::Laughing) {
        // A wide laughing mouth low across the cheeks.
        const Vec2 m{235, 350};
        p.FillEllipse(m, {52, 36}, Paint::Solid(kChiefInk));
        p.FillEllipse({m.x, m.y + 3}, {45, 29}, Paint::Solid(Hex(0x8C1D2E)));
        p.FillEllipse({m.x, m.y + 18}, {26, 12}, Paint::Solid(Hex(0xFF8FA3)));
        p.FillRect({m.x - 40, m.y - 26, 80, 12}, Paint::Solid(Color::White()));
    } else if (mood == Mood::Hurt) {
        const Vec2 wob[6] = {{195, 356}, {210, 344}, {225, 356}, {240, 344}, {255, 356}, {270, 344}};
        p.StrokePolyline(wob, 8, Paint::Solid(kChiefInk));
        // A sticking plaster on one cheek and a sweat drop.
        p.FillRoundRect({330, 320, 70, 26}, 12, Paint::Solid(Hex(0xF4D3A8)));
        p.FillRoundRect({352, 320, 26, 26}, 4, Paint::Solid(Hex(0xE9B97A)));
        p.FillEllipse({100, 210}, {12, 18}, Paint::Vertical(Hex(0xD0EBFF), Hex(0x4DABF7), 192, 228));
    } else {
        p.StrokeCurve({198, 362}, {235, 334}, {272, 362}, 9, Paint::Solid(kChiefInk));
    }
    return img;
}

// Everything that falls and hurts shares one look, whatever the stage picture behind
// it: a red warning rim round a dark line. Everything that falls and helps shares
// another: a light bubble round it (BonusBubble). So a glance tells them apart.
const Color kHazardRim = Hex(0xFF2E2E);
const Color kHazardLine = Hex(0x2B0606, 0.95f);

// `picture` shrunk to leave room for the hazards' rim, `width` x `height` in all: a
// poop keeps the size of its picture, from which its hit area is measured.
Image AsHazard(const Image& picture, int width, int height, int rim, int line) {
    const int inset = rim + line;
    Image inner(std::max(1, width - 2 * inset), std::max(1, height - 2 * inset));
    Painter p(inner);
    const float fit =
        std::min(float(inner.width()) / float(picture.width()), float(inner.height()) / float(picture.height()));
    p.DrawImageCentred(picture, {inner.width() * 0.5f, inner.height() * 0.5f}, picture.height() * fit);
    return WithOutline(WithOutline(inner, rim, kHazardRim), line, kHazardLine);
}

constexpr int kHazardRimPixels = 8;  // about 2 points on a phone
constexpr int kHazardLinePixels = 3;

// The plain poop, the size the old sticker-edged poop had.
Image HazardPoop(std::string_view glyph, int edge) {
    const Image poop = Glyph(glyph, 1.0f);
    return AsHazard(poop, poop.width() + 2 * edge, poop.height() + 2 * edge, kHazardRimPixels, kHazardLinePixels);
}

// The golden poop is a poop first (it hurts like one): the brown poop with its face in
// a gold rim, inside the red rim every hazard wears. No crown, no sparkle, no glow: those
// belong to what helps, and would make it read as a coin or a star.
Image GoldenPoop() {
    const Image poop = Glyph("💩", 1.0f);
    const Image gilt = WithOutline(poop, 6, Hex(0xFFD43B));
    const int m = 20;  // the picture keeps its size (the poop's hit area is measured from it)
    const int size = poop.width() + 2 * (5 + 3 + m);
    const int height = poop.height() + 2 * (5 + 3 + m);
    return AsHazard(gilt, size, height, kHazardRimPixels + 2, kHazardLinePixels);
}

// A pick-up in its bubble: a clear disc with a white ring and a highlight, the icon
// inside. `plus` adds a small green "+" badge, for the hearts: they add points, unlike
// the lives in the top bar, which are hearts without a bubble.
Image BonusBubble(const Image& icon, bool plus = false) {
    const int size = int(std::lround(std::max(icon.width(), icon.height()) * 1.25f));
    Image out(size, size);
    Painter p(out);
    const Vec2 c{size * 0.5f, size * 0.5f};
    const float r = size * 0.5f - 3;
    p.FillCircle(c, r, Paint::Radial(Hex(0xFFFFFF, 0.18f), Hex(0xBDEBFF, 0.5f), c, r));
    p.FillRing(c, r, r - 6, Paint::Solid(Hex(0xFFFFFF, 0.95f)));
    p.FillRing(c, r - 6, r - 9, Paint::Solid(Hex(0x4DABF7, 0.7f)));
    p.DrawImageCentred(icon, c, size * 0.66f);
    p.FillEllipse({c.x - r * 0.45f, c.y - r * 0.55f}, {r * 0.22f, r * 0.1f}, Paint::Solid(Hex(0xFFFFFF, 0.8f)), -35);
    if (plus) {
        const Vec2 b{c.x + r * 0.62f, c.y + r * 0.62f};
        p.FillCircle(b, r * 0.3f, Paint::Solid(Hex(0xFFFFFF)));
        p.FillCircle(b, r * 0.25f, Paint::Solid(Hex(0x2F9E44)));
        p.StrokeLine({b.x - r * 0.14f, b.y}, {b.x + r * 0.14f, b.y}, r * 0.08f, Paint::Solid(Hex(0xFFFFFF)));
        p.StrokeLine({b.x, b.y - r * 0.14f}, {b.x, b.y + r * 0.14f}, r * 0.08f, Paint::Solid(Hex(0xFFFFFF)));
    }
    return out;
}

// A poop drawn in shapes at any size, for giant poops drawn big: the emoji's pixels would
// only blur when enlarged. `w` x `h` pixels, the same proportions as the emoji piece.
Image DrawnPoop(int w, int h) {
    Image img(w, h);
    Painter p(img);
    const float u = std::min(w, h) / 100.0f;  // one hundredth of the picture
    const Vec2 c{w * 0.5f, h * 0.5f};
    const Color ink = Hex(0x3B2314), dark = Hex(0x6B3A1E), mid = Hex(0x8E5630), light = Hex(0xB57443);
    // Three tiers and the curl on top, each a dark rim under a lit body.
    struct Tier {
        float y, rx, ry;
    };
    const Tier tiers[] = {{78, 45, 17}, {58, 36, 15}, {40, 26, 13}};
    for (const Tier& t : tiers) {
        const Vec2 at{c.x, t.y * u};
        p.FillEllipse(at, {t.rx * u + 2.5f * u, t.ry * u + 2.5f * u}, Paint::Solid(ink));
        p.FillEllipse(at, {t.rx * u, t.ry * u}, Paint::Vertical(light, dark, at.y - t.ry * u, at.y + t.ry * u));
        p.FillEllipse({at.x - t.rx * u * 0.35f, at.y - t.ry * u * 0.45f}, {t.rx * u * 0.35f, t.ry * u * 0.22f},
                      Paint::Solid(Hex(0xFFFFFF, 0.25f)), -8);
    }
    p.StrokeCurve({c.x - 4 * u, 30 * u}, {c.x + 10 * u, 14 * u}, {c.x + 12 * u, 6 * u}, 9 * u, Paint::Solid(ink),
                  5 * u);
    p.StrokeCurve({c.x - 4 * u, 30 * u}, {c.x + 10 * u, 14 * u}, {c.x + 12 * u, 6 * u}, 6 * u, Paint::Solid(mid),
                  2.5f * u);
    // The face on the middle tier: eyes with a glint, and a wide smile.
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye{c.x + side * 13 * u, 55 * u};
        p.FillEllipse(eye, {8 * u, 9.5f * u}, Paint::Solid(ink));
        p.FillEllipse(eye, {6.5f * u, 8 * u}, Paint::Solid(Hex(0xFFFFFF)));
        p.FillCircle({eye.x + side * 1.5f * u, eye.y + 1.5f * u}, 4 * u, Paint::Solid(Hex(0x1A0E08)));
        p.FillCircle({eye.x + side * 0.5f * u - 1.2f * u, eye.y - 1.2f * u}, 1.4f * u, Paint::Solid(Hex(0xFFFFFF)));
    }
    p.FillEllipse({c.x, 72 * u}, {15 * u, 7.5f * u}, Paint::Solid(ink));
    p.FillEllipse({c.x, 69.5f * u}, {15.5f * u, 5 * u}, Paint::Vertical(light, mid, 64 * u, 75 * u));
    p.FillEllipse({c.x, 75 * u}, {7 * u, 2.6f * u}, Paint::Solid(Hex(0xE8505B)));
    return img;
}

// The falling music note helps: bright, with a dark outline and a white edge, unlike
// anything brown that falls and hurts.
Image BonusMusicNote(bool sparkle = true) {
    Image note = Glyph("🎵", 1.0f);
    const Color top = Hex(0x66F0FF), bottom = Hex(0xFF4FD8);
    for (int y = 0; y < note.height(); ++y) {
        const Color bright =
            Lerp(top, bottom, static_cast<float>(y) / static_cast<float>(std::max(1, note.height() - 1)));
        for (int x = 0; x < note.width(); ++x) {
            const Color c = note.Pixel(x, y);
            if (c.a <= 0) continue;
            const auto q = [&](float v) { return std::uint32_t(std::clamp(v * c.a, 0.0f, 1.0f) * 255.0f + 0.5f); };
            note.at(x, y) = (q(1.0f) << 24) | (q(bright.r) << 16) | (q(bright.g) << 8) | q(bright.b);
        }
    }
    Image out = WithOutline(WithOutline(note, 6, Hex(0x1A1446)), 4, Hex(0xFFFFFF));
    if (sparkle) {
        Painter p(out);
        p.blend = Blend::Add;
        Sparkle(p, {out.width() * 0.78f, out.height() * 0.2f}, 14, Hex(0xFFFFFF));
    }
    return out;
}

// The player figure built from the standing, walking and running glyphs of one person.
Image PlayerWin() {
    const Image body = Glyph("🧍", 1.5f);
    Image out(body.width() + 230, body.height() + 60);
    Painter p(out);
    const Vec2 c{out.width() * 0.5f, out.height() * 0.5f + 26};
    p.FillCircle({c.x, c.y - 30}, 120, Paint::Radial(Hex(0xFFF3BF, 0.85f), Hex(0xFFF3BF, 0.0f), {c.x, c.y - 30}, 120));
    DrawEmoji(p, "🎉", {out.width() - 58.0f, 92}, 96, {.rotationDeg = 20});
    DrawEmoji(p, "🎉", {58, 92}, 96, {.rotationDeg = -20, .flipX = true});
    p.DrawImageCentred(WithOutline(body, 4, Hex(0xFFFFFF, 0.85f)), c, body.height() + 8.0f);
    p.blend = Blend::Add;
    Sparkle(p, {c.x - 62, 34}, 18, Hex(0xFFE066));
    Sparkle(p, {c.x + 60, 120}, 14, Hex(0xFFE066));
    return out;
}

Image PlayerDie() {
    const Image body = Glyph("🧍", 1.5f);
    Image out(body.height() + 40, body.width() + 130);
    Painter p(out);
    // Flat on the ground, dizzy, with the poop that did it on top.
    const Vec2 c{out.width() * 0.5f, out.height() - body.width() * 0.5f - 10};
    p.DrawImageCentred(WithOutline(body, 4, Hex(0xFFFFFF, 0.85f)), c, body.height() + 8.0f, {.rotationDeg = -90});
    const Image& face = EmojiImage("😵");
    p.DrawImageCentred(WithOutline(face, 3, Hex(0xFFFFFF, 0.85f)), {c.x - body.height() * 0.36f, c.y - 6}, 62);
    DrawEmoji(p, "💩", {c.x + 10, c.y - 66}, 84);
    DrawEmoji(p, "💫", {c.x - body.height() * 0.36f, c.y - 66}, 56);
    return out;
}

Image Needle(bool big, bool streaks = true) {
    const Image hand = Glyph("👆", big ? 1.25f : 0.85f);
    const int w = hand.width() + (big ? 110 : 40), h = hand.height() + (big ? 150 : 90);
    Image out(w, h);
    Painter p(out);
    const Vec2 c{w * 0.5f, hand.height() * 0.5f + (big ? 30.0f : 10.0f)};
    // Speed streaks below the hand: it flies straight up.
    for (int i = -1; i <= 1 && streaks; ++i) {
        const float x = c.x + i * hand.width() * 0.22f;
        const float len = (i == 0 ? 1.0f : 0.75f) * (h - c.y - 4);
        p.StrokeLine({x, c.y + hand.height() * 0.3f}, {x, c.y + hand.height() * 0.3f + len * 0.75f}, big ? 12 : 7,
                     Paint::Vertical(Hex(0xFFFFFF, 0.85f), Hex(0xFFFFFF, 0.0f), c.y + hand.height() * 0.3f,
                                     c.y + hand.height() * 0.3f + len * 0.75f));
    }
    if (big) {
        // Both hands full of power: a second hand and a golden aura.
        p.FillCircle(c, hand.width() * 0.85f,
                     Paint::Radial(Hex(0xFFD43B, 0.85f), Hex(0xFF922B, 0.0f), c, hand.width() * 0.85f));
        // The two index fingers meet in the middle, as in the classic prank.
        const float d = hand.width() * 0.2f;
        const Image edged = WithOutline(hand, 4, Hex(0xE8590C));
        p.DrawImageCentred(edged, {c.x - d, c.y + 6}, hand.height() + 8.0f, {.flipX = true});
        p.DrawImageCentred(edged, {c.x + d, c.y}, hand.height() + 8.0f);
        p.blend = Blend::Add;
        Sparkle(p, {c.x - hand.width() * 0.55f, c.y - hand.height() * 0.3f}, 20, Hex(0xFFE066));
        Sparkle(p, {c.x + hand.width() * 0.6f, c.y + hand.height() * 0.05f}, 16, Hex(0xFFE066));
    } else {
        p.DrawImageCentred(WithOutline(hand, 3, Hex(0xFFFFFF, 0.9f)), c, hand.height() + 6.0f);
    }
    return out;
}

Image Splat() {
    Image img(220, 120);
    Painter p(img);
    const Color base = Hex(0x7B4A2A), light = Hex(0xA9714A);
    p.FillEllipse({110, 78}, {88, 30}, Paint::Solid(Hex(0x4A2A16)));
    p.FillEllipse({110, 74}, {84, 26}, Paint::Vertical(light, base, 50, 100));
    const Vec2 drops[] = {{30, 48}, {58, 30}, {162, 34}, {194, 56}, {110, 30}};
    const float sizes[] = {12, 9, 11, 8, 10};
    for (int i = 0; i < 5; ++i) {
        p.FillCircle(drops[i], sizes[i] + 3, Paint::Solid(Hex(0x4A2A16)));
        p.FillCircle(drops[i], sizes[i], Paint::Solid(light));
    }
    p.FillEllipse({84, 66}, {22, 7}, Paint::Solid(Hex(0xFFFFFF, 0.45f)), -8);
    return img;
}

}  // namespace

void AddCharacterSprites(SpriteCatalogue& cat) {
    cat.Add("chief", [] { return Make(ChiefBody(Mood::Angry), "", {0.5f, 0.42f}); });
    cat.Add("chief_win", [] { return Make(ChiefBody(Mood::Laughing), "", {0.5f, 0.42f}); });
    cat.Add("chief_hurt", [] { return Make(ChiefBody(Mood::Hurt), "", {0.5f, 0.42f}); });
    // What falls and hurts: the hazards' red rim on every poop.
    cat.Add("poop", [] { return Make(HazardPoop("💩", 3), ""); });
    cat.Add("poop_emoji", [] { return Make(HazardPoop("💩", 0), ""); });
    // Giant poops: the same world size as "poop", drawn with four times the pixels.
    cat.Add("poop_giant", [] {
        const Sprite small = Make(HazardPoop("💩", 3), "");
        constexpr int kDetail = 4;
        const int w = small.rect.w * kDetail, h = small.rect.h * kDetail;
        return Make(AsHazard(DrawnPoop(w, h), w, h, kHazardRimPixels * kDetail, kHazardLinePixels * kDetail), "",
                    small.pivot, small.pixelsPerUnit * kDetail);
    });
    cat.Add("poop_golden", [] { return Make(GoldenPoop(), ""); });
    // What falls and helps: each pick-up in its bubble; the note also without its sparkle,
    // for a player who asked for less flashing.
    cat.Add("bonus_music", [] { return Make(BonusBubble(BonusMusicNote()), ""); });
    cat.Add("bonus_music_calm", [] { return Make(BonusBubble(BonusMusicNote(false)), ""); });
    cat.Add("bonus_heart_empty", [] { return Make(BonusBubble(Glyph("🤍"), true), ""); });
    cat.Add("bonus_heart_fill", [] { return Make(BonusBubble(Glyph("❤️"), true), ""); });
    cat.Add("bonus_score", [] { return Make(BonusBubble(Glyph("⭐")), ""); });
    cat.Add("bonus_coin", [] { return Make(BonusBubble(Glyph("🪙")), ""); });
    // clang-format off
    cat.Add("player_stand", [] { return Make(WithOutline(Glyph("🧍", 1.5f), 4, Hex(0xFFFFFF, 0.85f)), "", {0.5f, 0.0f}); });
    cat.Add("player_walk1", [] { return Make(WithOutline(Glyph("🚶‍➡️", 1.5f), 4, Hex(0xFFFFFF, 0.85f)), "", {0.5f, 0.0f}); });
    cat.Add("player_walk2", [] { return Make(WithOutline(Glyph("🏃‍➡️", 1.5f), 4, Hex(0xFFFFFF, 0.85f)), "", {0.5f, 0.0f}); });
    // clang-format on
    cat.Add("player_win", [] { return Make(PlayerWin(), "", {0.5f, 0.0f}); });
    cat.Add("player_die", [] { return Make(PlayerDie(), "", {0.5f, 0.0f}); });
    cat.Add("needle", [] { return Make(Needle(false), "", {0.5f, 0.75f}); });
    cat.Add("needle_big", [] { return Make(Needle(true), "", {0.5f, 0.7f}); });
    // The item button picture: the big hands without the flight streaks, trimmed.
    cat.Add("item_big_hand", [] {
        const Image img = Needle(true, false);
        return Make(img.Cropped(img.OpaqueBounds(12)), "");
    });
    cat.Add("splat", [] { return Make(Splat(), "", {0.5f, 0.2f}); });

    struct Alias {
        const char* name;
        const char* glyph;
    };
    // Pick-ups and item icons: the glyph with a sticker edge.
    static constexpr Alias kPieces[] = {
        {"heart_empty", "🤍"}, {"heart_fill", "❤️"},
        {"score", "⭐"},          {"coin", "🪙"},
        {"music", "🎵"},          {"music_notes", "🎶"},
        {"umbrella", "☂️"},  {"hurricane", "🌪️"},
        {"toilet", "🚽"},         {"vaccine", "💉"},
        {"explosion", "💥"},      {"ship_icon", "🚢"},
        {"sailboat", "⛵"},       {"home", "🏠"},
        {"trophy", "🏆"},         {"cart", "🛒"},
        {"book", "📖"},           {"question", "❓"},
        {"sound_on", "🔊"},       {"sound_off", "🔇"},
        {"party", "🎉"},          {"dash", "💨"},
        {"moai", "🗿"},           {"dizzy", "😵"},
        {"point_right", "👉"},    {"point_up", "👆"},
        {"hand", "✋"},           {"hand_open", "🖐"},
        {"fist", "👊"},           {"check_icon", "✔️"},
        {"palm", "🌴"},           {"wave", "🌊"},
        {"island", "🏝️"},   {"peach", "🍑"},
        {"crown", "👑"},          {"sparkles", "✨"},
        {"fire", "🔥"},           {"drop", "💧"},
    };
    for (const Alias& a : kPieces) {
        const std::string glyph = a.glyph;
        cat.Add(a.name, [glyph] { return Piece(glyph); });
    }
}

}  // namespace pi::art
