#pragma once
// "GameRank": the ranking: best score and the rank table.
#include "platform/engine/engine.h"
#include "platform/engine/world.h"

namespace pi {

/// Registers "GameRank" with its builder.
void RegisterGameRankScene(SceneManager& scenes);
/// Builds the screen's objects and scene settings into `world`.
void BuildGameRankScene(World& world);

}  // namespace pi
