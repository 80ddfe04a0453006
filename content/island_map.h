#pragma once
// The stage map picture "map:island": nine marked steps along a path across the island.
#include <array>

#include "platform/engine/math.h"

namespace pi {

struct IslandMap {
    /// Step n (1..9) is entry n-1, in sprite pixels from the top-left of the 1080 x 1920
    /// picture, which are canvas pixels when the map is drawn over the whole canvas.
    static const std::array<Vec2, 9>& StepPositions();
    /// The same points in world units for the map drawn at the origin with scale 1.
    static Vec2 StepWorldPosition(int step);
};

}  // namespace pi
