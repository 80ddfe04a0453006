#pragma once
// "StartGame": the main menu, the hub of the game and its first screen.
#include "platform/engine/engine.h"
#include "platform/engine/world.h"

namespace pi {

/// The menu's backdrop picture.
inline constexpr const char* kStartGameBackdrop = "bg:1";

/// Registers "StartGame" with its builder.
void RegisterStartGameScene(SceneManager& scenes);
/// Builds the menu's objects and scene settings into `world`.
void BuildStartGameScene(World& world);

}  // namespace pi
