#pragma once
// "StoryScene": the story screen, how the player came to Poop Island.
#include "platform/engine/engine.h"
#include "platform/engine/world.h"

namespace pi {

/// Registers "StoryScene" with its builder.
void RegisterStoryScene(SceneManager& scenes);
/// Builds the screen's objects and scene settings into `world`.
void BuildStoryScene(World& world);

}  // namespace pi
