#pragma once
// The game scene's pause: the pause button in the top bar, the overlay over the whole
// game with resume, settings and leave, the 3-2-1 and the settings panel.
#include <functional>

#include "platform/engine/world.h"

namespace pi {
class GamePauseCtrl;
}

namespace pi::game_scene {

/// Sorting order of the pause in the Overlay layer (over the game and its result, under the ads).
inline constexpr int kPauseOrder = 500;

/// Builds the pause; `leaveToMenu` is what the overlay's leave button does.
GamePauseCtrl& AddPause(World& w, std::function<void()> leaveToMenu);

}  // namespace pi::game_scene
