#pragma once
// Internal: landscape pieces the stage pictures and the island map are composed from.
#include <cstdint>
#include <vector>

#include "platform/render/art.h"

namespace pi::art {

/// Small deterministic random numbers, so every bake draws the same picture.
struct Rng {
    std::uint32_t state;
    explicit Rng(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

/// One term of a skyline: amplitude (px), period (px), phase (radians).
struct Wave {
    float amp, period, phase;
};
/// Heights of a skyline across `width` columns: `base` plus the waves.
std::vector<float> Skyline(int width, float base, std::initializer_list<Wave> waves);

/// Three-stop vertical sky: `top` at 0, `mid` at midY, `bottom` at bottomY and below.
void Sky(Painter& p, Color top, Color mid, Color bottom, float midY, float bottomY);
/// A disc with a soft halo.
void Sun(Painter& p, Vec2 c, float r, Color core, Color halo, float haloRadius);
/// A puffy cloud about `w` pixels wide.
void Cloud(Image& img, Vec2 c, float w, Color light, Color shade, Rng& rng);
/// A palm tree standing at `base`, `h` pixels tall, top shifted by `lean`.
void Palm(Image& img, Vec2 base, float h, float lean, Color trunk, Color leaf, Color leafDark, Rng& rng);
/// A round bush.
void Bush(Painter& p, Vec2 c, float r, Color dark, Color light, Rng& rng);
/// Soft light rays fanning down from `origin`.
void Rays(Painter& p, Vec2 origin, float length, int count, float spreadDeg, float centreDeg, Color colour, Rng& rng);
/// A horizontal band of mist.
void Fog(Painter& p, float y, float h, Color colour);
/// Short light strokes over water.
void Ripples(Painter& p, RectF area, int count, Color colour, Rng& rng);
/// Grass blades along a skyline.
void Grass(Painter& p, const std::vector<float>& ground, int count, float h, Color dark, Color light, Rng& rng);
/// A lumpy rock.
void Rock(Painter& p, Vec2 c, float w, float h, Color base, Color light, Color dark, Rng& rng);
/// A thatched hut standing at `base`.
void Hut(Painter& p, Vec2 base, float w, Rng& rng);
/// A torch on a pole with its flame and glow.
void Torch(Painter& p, Vec2 base, float h);
/// Darkens the picture edges and mutes it so the game's pieces stand out over it.
void Finish(Image& img, Color tone, float toneAmount, float saturation);

}  // namespace pi::art
