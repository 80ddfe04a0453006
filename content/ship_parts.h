#pragma once
// The ship picture cut into nine pieces: "ship:n" is piece n (1..9), trimmed to its own
// pixels, with its pivot set so that every piece drawn at the same world position (at
// the same scale) builds the whole ship. PieceRect gives the same layout for canvas use.
#include "platform/render/render_types.h"

namespace pi {

struct ShipParts {
    static constexpr int kCount = 9;
    /// Size of the whole ship picture in pixels.
    static Vec2 FullSize();
    /// Rectangle of piece n (1..9) inside the whole ship picture, in pixels.
    static RectI PieceRect(int piece);
};

}  // namespace pi
