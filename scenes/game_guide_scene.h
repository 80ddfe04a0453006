#pragma once
// "GameGuide": how to play, and how the player's rank goes up.
#include "platform/engine/engine.h"
#include "platform/engine/world.h"

namespace pi {

/// Registers "GameGuide" with its builder.
void RegisterGameGuideScene(SceneManager& scenes);
/// Builds the screen's objects and scene settings into `world`.
void BuildGameGuideScene(World& world);

}  // namespace pi
