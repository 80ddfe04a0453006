#pragma once
// Small geometry and colour helpers shared by the render layer. Canvas pixels are
// y down with (0,0) at the top-left of the 1080 x 1920 canvas.
#include <algorithm>
#include <cstdint>

#include "platform/engine/math.h"

namespace pi {

/// The fixed portrait canvas every frame is drawn into.
inline constexpr int kCanvasWidth = 1080;
inline constexpr int kCanvasHeight = 1920;

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    Vec2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    friend bool operator==(const RectF&, const RectF&) = default;
};

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const RectI&, const RectI&) = default;
};

/// Nine-slice borders in sprite pixels.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    friend bool operator==(const Insets&, const Insets&) = default;
};

/// A colour channel on the 0..1 float scale clamped and turned into 0..255.
inline std::uint8_t ToByte(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

/// The colour with every channel clamped to 0..1 (how tints above 1 are drawn).
inline Color Clamped(Color c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)};
}

/// Linear blend of two colours, t in 0..1.
constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// Colour from 0xRRGGBB and an optional 0..1 alpha.
constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
}

/// The colour with its alpha replaced.
constexpr Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

/// How one picture is drawn.
struct DrawOptions {
    Color tint = Color::White();  ///< multiplies the picture; channels are clamped to 0..1
    bool flipX = false;           ///< mirrored left to right
    bool flipY = false;
    float rotationDeg = 0;   ///< clockwise on the canvas, about `pivot`
    Vec2 pivot{0.5f, 0.5f};  ///< rotation centre as 0..1 of the destination (top-left origin)
    RectF uv{0, 0, 1, 1};    ///< part of the sprite region shown, 0..1 (top-left origin); fills use it
};

}  // namespace pi
