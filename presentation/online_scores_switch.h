#pragma once
// The settings panel's switch "Online scores": on, each finished game's replay goes to the
// world score table; off (the default), the game sends nothing. Saved at once in the record
// ("ONLINE_SCORES"); the switch shows what the record holds, so a write that failed shows as
// not done.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"
#include "platform/ui/widgets.h"

namespace pi {

class OnlineScoresSwitch : public Behaviour {
public:
    // ---- scene settings ----
    Ref<Text> txt_OnlineScores;

    void Start() override { Show(); }
    /// Bound to the switch: on becomes off and back.
    void ClickOnlineScores();
    /// Writes the stored state on the switch.
    void Show();
};

/// Adds the switch "btn_OnlineScores" (its text "txt_OnlineScores") to the settings panel at height `y`.
OnlineScoresSwitch& AddOnlineScoresSwitch(World& w, GameObject& panel, float y);

}  // namespace pi
