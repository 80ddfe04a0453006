/*
 * Paints the building blocks of outdoor scenes: skies, clouds, plants, rocks, huts, light and a
 * closing colour pass. The functions keep no state of their own; they draw straight onto the
 * caller's picture, so call order is layer order and Finish belongs last. Skyline paints nothing
 * but returns one y per pixel column, the form in which Grass takes its ground. Random variation
 * comes from the caller's generator, so adding or removing a draw changes whatever is drawn from
 * it afterwards.
 */
#include "content/art/art_scenery.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pi::art {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

// Sums the waves onto the base height for each column. Periods are in pixels and must not be zero.
// With base 1000 and one wave of amp 50, period 400 and phase 0, column 100 is a quarter wave in
// and gets 1050, which is lower on the picture.
std::vector<float> Skyline(int width, float base, std::initializer_list<Wave> waves) {
    std::vector<float> h(static_cast<std::size_t>(width), base);
    for (int x = 0; x < width; ++x)
        for (const Wave& w : waves)
            h[static_cast<std::size_t>(x)] += w.amp * std::sin(x * 2 * kPi / w.period + w.phase);
    return h;
}

void Sky(Painter& p, Color top, Color mid, Color bottom, float midY, float bottomY) {
    // The extra pixel overlaps the lower rectangle, so no gap shows at midY; both gradients have
    // the mid colour there.
    p.FillRect({0, 0, float(p.target().width()), midY + 1}, Paint::Vertical(top, mid, 0, midY));
    p.FillRect({0, midY, float(p.target().width()), float(p.target().height()) - midY},
               Paint::Vertical(mid, bottom, midY, bottomY));
}

void Sun(Painter& p, Vec2 c, float r, Color core, Color halo, float haloRadius) {
    // The halo fades to the same colour at zero alpha exactly at its rim, so no edge shows. The
    // disc goes on top of it.
    p.FillCircle(c, haloRadius, Paint::Radial(halo, WithAlpha(halo, 0.0f), c, haloRadius));
    p.FillCircle(c, r, Paint::Radial(Lerp(core, Color::White(), 0.6f), core, c, r));
}

// Builds the cloud on its own layer so that the shading can be confined to it. c is the middle of
// the flat underside, not of the cloud.
void Cloud(Image& img, Vec2 c, float w, Color light, Color shade, Rng& rng) {
    const int lw = int(w * 1.3f), lh = int(w * 0.7f);
    Image layer(lw, lh);
    Painter p(layer);
    const float base = lh * 0.72f;
    const int puffs = 6;
    for (int i = 0; i < puffs; ++i) {
        const float t = (i + 0.5f) / puffs;
        const float x = lw * 0.12f + t * lw * 0.76f;
        // Puffs swell from about 0.16 w at the ends to 0.25 w in the middle, then vary by 15
        // percent. The largest, about 0.28 w, rises 1.6 radii or 0.45 w above the base, within the
        // 0.50 w the layer has there. Raising these factors needs a larger layer.
        const float r = w * (0.13f + 0.12f * std::sin(t * kPi)) * rng.Range(0.85f, 1.15f);
        p.FillCircle({x, base - r * 0.6f}, r, Paint::Solid(light));
    }
    p.FillRoundRect({lw * 0.1f, base - w * 0.12f, lw * 0.8f, w * 0.12f + 2}, w * 0.06f, Paint::Solid(light));
    // From here paint sticks only to the puffs, so the shade darkens the underside without filling
    // the layer's empty corners.
    p.blend = Blend::Atop;
    p.Fill(Paint::Vertical(WithAlpha(shade, 0.0f), shade, base - w * 0.25f, base));
    Painter(img).Blit(layer, int(c.x - lw * 0.5f), int(c.y - base));
}

// Draws from back to front: trunk, rings, fronds, nuts. base is the foot, h the height, and lean
// shifts the crown sideways. The middle control point takes only 15 percent of the lean, so the
// trunk starts almost upright and bends higher up.
void Palm(Image& img, Vec2 base, float h, float lean, Color trunk, Color leaf, Color leafDark, Rng& rng) {
    Painter p(img);
    const Vec2 top{base.x + lean, base.y - h};
    const Vec2 mid{base.x + lean * 0.15f, base.y - h * 0.55f};
    const float w0 = h * 0.075f, w1 = h * 0.045f;
    p.StrokeCurve(base, mid, top, w0,
                  Paint::Linear(Lerp(trunk, Hex(0x000000), 0.25f), trunk, {base.x - w0, 0}, {base.x + w0, 0}), w1);
    // Rings along the trunk.
    for (int i = 1; i < 11; ++i) {
        // Finds the ring's place on the quadratic curve given by base, mid and top. The half width
        // hw shrinks with t in the same way, so rings match the tapering trunk.
        const float t = i / 11.0f, u = 1 - t;
        const Vec2 q{u * u * base.x + 2 * u * t * mid.x + t * t * top.x,
                     u * u * base.y + 2 * u * t * mid.y + t * t * top.y};
        const float hw = (w0 + (w1 - w0) * t) * 0.5f;
        p.StrokeLine({q.x - hw * 0.9f, q.y}, {q.x + hw * 0.9f, q.y + hw * 0.25f}, 2.5f,
                     Paint::Solid(Lerp(trunk, Hex(0x000000), 0.35f)));
    }
    // Fronds radiate from the crown and droop; leaflets hang from each rib towards its tip.
    const int fronds = 9;
    for (int f = 0; f < fronds; ++f) {
        // Fans nine fronds from -175 to -5 degrees in steps of 21.25, plus up to 7 degrees of
        // jitter. Negative angles point up, as y grows downwards.
        const float deg = -175.0f + f * (170.0f / (fronds - 1)) + rng.Range(-7, 7);
        const float ang = deg * kPi / 180.0f;
        const float len = h * rng.Range(0.40f, 0.52f) * (0.8f + 0.2f * std::abs(std::cos(ang)));
        const Vec2 dir{std::cos(ang), std::sin(ang) * 0.45f};
        const Vec2 ctrl{top.x + dir.x * len * 0.55f, top.y + dir.y * len * 0.55f - len * 0.18f};
        // The added 0.42 len makes the tip droop. A frond at -90 degrees rises 0.45 len and drops
        // 0.42, so it arches over and ends almost level with the crown.
        const Vec2 tip{top.x + dir.x * len, top.y + dir.y * len + len * 0.42f};
        const Color c = (f % 2 == 0) ? leaf : Lerp(leaf, leafDark, 0.35f);
        const int n = 16;
        for (int i = 2; i <= n; ++i) {
            const float t = float(i) / (n + 1), u = 1 - t;
            const Vec2 q{u * u * top.x + 2 * u * t * ctrl.x + t * t * tip.x,
                         u * u * top.y + 2 * u * t * ctrl.y + t * t * tip.y};
            // Tangent of the rib here, to angle the leaflets along it.
            const Vec2 d{2 * u * (ctrl.x - top.x) + 2 * t * (tip.x - ctrl.x),
                         2 * u * (ctrl.y - top.y) + 2 * t * (tip.y - ctrl.y)};
            // The lower bound avoids dividing by zero where the rib's tangent vanishes.
            const float dl = std::max(1e-3f, std::sqrt(d.x * d.x + d.y * d.y));
            const Vec2 tg{d.x / dl, d.y / dl};
            // Leaflets are longest near the middle of the rib, about 0.29 len. The factor 0.95 and
            // the added 0.03 len keep them from shrinking to nothing at the tip.
            const float lw = len * 0.26f * std::sin(t * kPi * 0.95f) + len * 0.03f;
            const Vec2 nA{-tg.y, tg.x}, nB{tg.y, -tg.x};
            // The weights 0.8 across and 0.6 along the rib form a unit vector, so lw is the
            // leaflet's length before the downward sag of 0.35 lw is added.
            const Vec2 a{q.x + (nA.x * 0.8f + tg.x * 0.6f) * lw, q.y + (nA.y * 0.8f + tg.y * 0.6f) * lw + lw * 0.35f};
            const Vec2 b{q.x + (nB.x * 0.8f + tg.x * 0.6f) * lw, q.y + (nB.y * 0.8f + tg.y * 0.6f) * lw + lw * 0.35f};
            p.StrokeCurve(q, {(q.x + a.x) * 0.5f, (q.y + a.y) * 0.5f - lw * 0.1f}, a, h * 0.019f, Paint::Solid(c),
                          h * 0.004f);
            p.StrokeCurve(q, {(q.x + b.x) * 0.5f, (q.y + b.y) * 0.5f - lw * 0.1f}, b, h * 0.019f,
                          Paint::Solid(Lerp(c, leafDark, 0.3f)), h * 0.004f);
        }
        // The rib follows its leaflets so that it covers their roots.
        p.StrokeCurve(top, ctrl, tip, h * 0.014f, Paint::Solid(leafDark), h * 0.004f);
    }
    for (int i = 0; i < 3; ++i)
        p.FillCircle({top.x - h * 0.03f + i * h * 0.03f, top.y + h * 0.025f + (i == 1 ? h * 0.015f : 0)}, h * 0.022f,
                     Paint::Radial(Hex(0x8D6E3F), Hex(0x4E3620), {top.x, top.y}, h * 0.08f));
}

void Bush(Painter& p, Vec2 c, float r, Color dark, Color light, Rng& rng) {
    for (int i = 0; i < 7; ++i) {
        // Steps of 30 degrees from 180 to 360 trace the upper half of an ellipse. The flat ellipse
        // drawn afterwards fills the middle and the foot.
        const float ang = kPi + i * kPi / 6.0f;
        const Vec2 q{c.x + std::cos(ang) * r * 0.62f, c.y + std::sin(ang) * r * 0.45f};
        p.FillCircle(q, r * rng.Range(0.38f, 0.5f), Paint::Solid(dark));
    }
    p.FillEllipse(c, {r * 0.85f, r * 0.4f}, Paint::Solid(dark));
    for (int i = 0; i < 5; ++i) {
        const Vec2 q{c.x + rng.Range(-0.55f, 0.55f) * r, c.y - r * rng.Range(0.2f, 0.6f)};
        p.FillCircle(q, r * rng.Range(0.14f, 0.24f), Paint::Solid(WithAlpha(light, 0.7f)));
    }
}

void Rays(Painter& p, Vec2 o, float len, int count, float spreadDeg, float centreDeg, Color colour, Rng& rng) {
    // Softness belongs to the caller's painter, so it is saved here and put back after the last
    // ray.
    const float saved = p.softness;
    p.softness = 30;
    for (int i = 0; i < count; ++i) {
        // Spaces the rays evenly about centreDeg: 5 rays over 40 degrees around 90 give 70, 80,
        // 90, 100 and 110 before jitter. A single ray has offset 0, and the max keeps its divisor
        // from being zero.
        const float a = (centreDeg + (i - (count - 1) * 0.5f) * spreadDeg / std::max(1, count - 1) + rng.Range(-3, 3)) *
                        kPi / 180.0f;
        const float w = rng.Range(50, 110);
        const Vec2 tip{o.x + std::cos(a) * len, o.y + std::sin(a) * len};
        const Vec2 n{-std::sin(a), std::cos(a)};
        const Vec2 quad[4] = {{o.x - n.x * w * 0.2f, o.y - n.y * w * 0.2f},
                              {o.x + n.x * w * 0.2f, o.y + n.y * w * 0.2f},
                              {tip.x + n.x * w, tip.y + n.y * w},
                              {tip.x - n.x * w, tip.y - n.y * w}};
        p.FillPolygon(quad, Paint::Linear(colour, WithAlpha(colour, 0.0f), o, tip));
    }
    p.softness = saved;
}

// y is the middle of the band, where the colour is strongest; it fades out over h / 2 on either
// side.
void Fog(Painter& p, float y, float h, Color c) {
    const float w = float(p.target().width());
    p.FillRect({0, y - h * 0.5f, w, h * 0.5f}, Paint::Vertical(WithAlpha(c, 0.0f), c, y - h * 0.5f, y));
    p.FillRect({0, y, w, h * 0.5f}, Paint::Vertical(c, WithAlpha(c, 0.0f), y, y + h * 0.5f));
}

void Ripples(Painter& p, RectF area, int count, Color c, Rng& rng) {
    for (int i = 0; i < count; ++i) {
        const float t = rng.Next();
        const float y = area.y + t * t * area.h;  // denser towards the horizon
        const float x = area.x + rng.Next() * area.w;
        // Length and thickness grow with distance below the top edge: 20 px long and 2 thick
        // there, 55 to 104 long and 5 thick at the bottom. Only the left end is kept inside the
        // area, so a ripple may run past its right side.
        const float len = 20 + 70 * (y - area.y) / std::max(1.0f, area.h) * rng.Range(0.5f, 1.2f);
        p.StrokeLine({x, y}, {x + len, y}, 2 + 3 * (y - area.y) / std::max(1.0f, area.h), Paint::Solid(c));
    }
}

// Needs at least one ground column if count is above zero. Each blade is rooted 4 px below the
// ground line, so no gap shows beneath it.
void Grass(Painter& p, const std::vector<float>& ground, int count, float h, Color dark, Color light, Rng& rng) {
    const int w = static_cast<int>(ground.size());
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>(rng.Next() * (w - 1));
        const float y = ground[static_cast<std::size_t>(x)] + 4;
        const float bh = h * rng.Range(0.5f, 1.2f), lean = rng.Range(-0.5f, 0.5f) * bh;
        p.StrokeCurve({float(x), y}, {x + lean * 0.3f, y - bh * 0.6f}, {x + lean, y - bh}, 5,
                      Paint::Vertical(light, dark, y - bh, y), 1);
    }
}

void Rock(Painter& p, Vec2 c, float w, float h, Color base, Color light, Color dark, Rng& rng) {
    Vec2 pts[9];
    for (int i = 0; i < 9; ++i) {
        const float a = kPi + i * kPi / 8.0f;
        // The first and last points keep their full radius, so the foot is exactly w wide and
        // level with c; only the seven points between them are roughened.
        const float k = (i == 0 || i == 8) ? 1.0f : rng.Range(0.8f, 1.05f);
        pts[i] = {c.x + std::cos(a) * w * 0.5f * k, c.y + std::sin(a) * h * k};
    }
    p.FillPolygon(pts, Paint::Linear(light, base, {c.x - w * 0.3f, c.y - h}, {c.x + w * 0.2f, c.y}));
    p.FillEllipse({c.x, c.y}, {w * 0.5f, h * 0.12f}, Paint::Solid(WithAlpha(dark, 0.6f)));
}

// b is the middle of the ground line, and all parts scale with w. The order matters: the door
// covers the wall boards, and the roof, whose eaves sit at 0.48 h, covers the wall's top edge at
// 0.55 h.
void Hut(Painter& p, Vec2 b, float w, Rng& rng) {
    const float h = w * 0.62f;
    p.FillRect({b.x - w * 0.36f, b.y - h * 0.55f, w * 0.72f, h * 0.55f},
               Paint::Vertical(Hex(0xA0693C), Hex(0x6B4224), b.y - h * 0.55f, b.y));
    for (int i = 0; i < 6; ++i) {
        const float x = b.x - w * 0.33f + i * w * 0.132f;
        p.StrokeLine({x, b.y - h * 0.52f}, {x, b.y}, 3, Paint::Solid(Hex(0x4A2C16, 0.6f)));
    }
    p.FillRoundRect({b.x - w * 0.1f, b.y - h * 0.36f, w * 0.2f, h * 0.36f}, w * 0.08f, Paint::Solid(Hex(0x2A160A)));
    const Vec2 roof[3] = {
        {b.x - w * 0.55f, b.y - h * 0.48f}, {b.x, b.y - h * 1.25f}, {b.x + w * 0.55f, b.y - h * 0.48f}};
    p.FillPolygon(roof, Paint::Vertical(Hex(0xE0B463), Hex(0xA9782F), b.y - h * 1.25f, b.y - h * 0.48f));
    for (int i = 0; i < 9; ++i) {
        const float t = (i + 0.5f) / 9.0f;
        const float x = b.x - w * 0.55f + t * w * 1.1f;
        // Straws start close together near the ridge and spread to the eaves. Their random extra
        // length of up to 8 px gives the thatch an uneven fringe.
        p.StrokeLine({b.x + (x - b.x) * 0.15f, b.y - h * 1.15f}, {x, b.y - h * 0.46f + rng.Range(0, 8)}, 3,
                     Paint::Solid(Hex(0x8A5E22, 0.7f)));
    }
}

void Torch(Painter& p, Vec2 b, float h) {
    p.StrokeLine(b, {b.x, b.y - h}, h * 0.06f, Paint::Solid(Hex(0x5C3A1E)));
    // The flame's centre is 0.1 h above the pole and its half height is 0.16 h, so its lower end
    // overlaps the pole by 0.06 h and never floats free.
    const Vec2 f{b.x, b.y - h - h * 0.1f};
    p.FillCircle(f, h * 0.7f, Paint::Radial(Hex(0xFFB347, 0.45f), Hex(0xFF8C00, 0.0f), f, h * 0.7f));
    p.FillEllipse(f, {h * 0.09f, h * 0.16f},
                  Paint::Vertical(Hex(0xFFF3B0), Hex(0xFF6A00), f.y - h * 0.16f, f.y + h * 0.16f));
}

void Finish(Image& img, Color tone, float toneAmount, float saturation) {
    // Grading comes first, so the dark overlays below are not tinted by it. Whatever is painted
    // after Finish misses both.
    Grade(img, tone, toneAmount, 0.92f, saturation);
    Painter p(img);
    const float w = float(img.width()), h = float(img.height());
    // A darker top keeps the score line readable; soft corners frame the play field.
    p.FillRect({0, 0, w, h * 0.16f}, Paint::Vertical(Hex(0x000000, 0.28f), Hex(0x000000, 0.0f), 0, h * 0.16f));
    // The radius follows the height alone. On a 1080 by 1920 picture it is 1190 px and the corners
    // lie 1101 px out, so they come close to the full 0.2 darkening while the centre stays clear.
    p.Fill(Paint::Radial(Hex(0x000000, 0.0f), Hex(0x000000, 0.2f), {w * 0.5f, h * 0.5f}, h * 0.62f));
}

}  // namespace pi::art
