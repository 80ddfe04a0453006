#pragma once
// "StoreScene": the item store, where coins buy vaccines and the five game items.
#include "platform/engine/engine.h"
#include "platform/engine/world.h"

namespace pi {

/// Registers "StoreScene" with its builder.
void RegisterStoreScene(SceneManager& scenes);
/// Builds the store's objects and scene settings into `world`.
void BuildStoreScene(World& world);

}  // namespace pi
