#pragma once
// The game scene's first-game hints: four panels near what they explain.
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace pi {

class FirstGameHintsCtrl;

/// Adds the hidden hint panels "go_Hint[0..3]" and the FirstGameHintsCtrl that shows them;
/// the objects that change sides with the thumbs' controls are added to `handed`.
FirstGameHintsCtrl& AddFirstGameHints(World& w, std::vector<Ref<GameObject>>& handed);

}  // namespace pi
