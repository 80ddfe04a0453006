#pragma once
// "GameFinish": the ending, once all nine stages are won.
#include "platform/engine/engine.h"
#include "platform/engine/world.h"

namespace pi {

/// Registers "GameFinish" with its builder.
void RegisterGameFinishScene(SceneManager& scenes);
/// Builds the screen's objects and scene settings into `world`.
void BuildGameFinishScene(World& world);

}  // namespace pi
