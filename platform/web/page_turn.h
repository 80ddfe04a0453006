#pragma once
// The phone held sideways: the page covers the game with a request to turn it upright
// (web/page_turn.js) and tells the game, which pauses meanwhile.
#include <functional>

namespace pi::web {

/// Calls `listener(true)` when the phone is turned sideways and `listener(false)` when it
/// is upright again, on the main thread, between frames.
void OnPageTurned(std::function<void(bool sideways)> listener);

}  // namespace pi::web
