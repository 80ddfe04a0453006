#pragma once
// What a scene can show, made while it is built rather than on the frame that first
// shows it: on a slow phone a picture baked or a sound synthesised mid-game is a frame
// of tens of milliseconds. Only with a window: a headless run has no frames to keep.
#include <string>

#include "platform/engine/engine.h"

namespace pi {

class Renderer;

/// Makes ready, before scene `name` shows, what it may show later: for a game, every
/// picture but the other screens' backdrops (save the menu's, where a game ends) and the
/// ship, and every sound effect. Each is made once a run, so later games pay nothing. With
/// a picture cache the menu's backdrop and the ship are baked into it, not held.
void PrepareScene(Engine& engine, const std::string& name);

/// Lays out every text of the freshly built scene (shown or not) before its first frame,
/// and bakes into `renderer` (when there is one) the texts and sizes they will show later.
void PrepareTexts(const World& world, Renderer* renderer);

/// True when the pictures of `name` are a screen's backdrop (a stage's background, the
/// map), which only its own screen shows.
bool IsBackdropPicture(const std::string& name);

}  // namespace pi
