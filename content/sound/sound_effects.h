#pragma once
// The recipes of the game's effect sounds, by catalogue name.
#include <span>
#include <string_view>

#include "platform/audio/synth.h"

namespace pi {

struct EffectSource {
    std::string_view name;
    EffectRecipe (*recipe)();
};

/// Every effect sound of the game, in catalogue order.
std::span<const EffectSource> EffectSounds();

}  // namespace pi
