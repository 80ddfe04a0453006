#pragma once
// Small helpers for the render tests: solid pictures and colour comparisons.
#include <cmath>

#include "platform/render/image.h"
#include "platform/render/painter.h"
#include "platform/render/sprite.h"

namespace pi::test {

/// A w x h sprite of one colour.
inline Sprite Solid(Color c, int w = 64, int h = 64, float ppu = kSpritePixelsPerUnit) {
    Image img(w, h);
    Painter(img).Fill(Paint::Solid(c));
    return Sprite::FromImage(std::move(img), "solid", ppu);
}

/// True when both colours match within `tol` per channel (0..1 scale).
inline bool Near(Color a, Color b, float tol = 0.02f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

}  // namespace pi::test
