#pragma once
// The game scene's first-game hints: three panels near what they explain.
#include "platform/engine/world.h"

namespace pi {

/// Adds the hidden hint panels "go_Hint[0..2]" and the FirstGameHintsCtrl that shows them.
void AddFirstGameHints(World& w);

}  // namespace pi
