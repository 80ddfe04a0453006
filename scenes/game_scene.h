#pragma once
// "GameScene": one game. The chief at the top, the player at the bottom, the counters
// in a bar above the chief and the thumb controls in a panel below the ground.
#include "platform/engine/engine.h"
#include "platform/engine/world.h"

namespace pi {

/// Registers "GameScene" with its builder.
void RegisterGameScene(SceneManager& scenes);
/// Builds every object, template and scene setting of one game into `world`.
void BuildGameScene(World& world);

}  // namespace pi
