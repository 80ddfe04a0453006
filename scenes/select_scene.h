#pragma once
// "SelectScene": the stage map, the island course the player's figure walks to the stage reached.
#include "platform/engine/engine.h"
#include "platform/engine/world.h"

namespace pi {

/// Registers "SelectScene" with its builder.
void RegisterSelectScene(SceneManager& scenes);
/// Builds the map's objects, its walk animation and scene settings into `world`.
void BuildSelectScene(World& world);

}  // namespace pi
