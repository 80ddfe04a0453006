/*
 * Flips the stored online-scores setting and redraws the caption from OnlineScores::Enabled(),
 * with no copy of the state kept here. The builder puts the component on the panel itself and
 * links the button and its text to it.
 */
#include "presentation/online_scores_switch.h"

#include "core/online_scores.h"
#include "core/prefs.h"
#include "core/progress_keys.h"
#include "platform/engine/game_object.h"
#include "presentation/ui_kit.h"

namespace pi {

void OnlineScoresSwitch::ClickOnlineScores() {
    Prefs().SetInt(keys::ONLINE_SCORES, OnlineScores::Enabled() ? 0 : 1);
    Show();
}

void OnlineScoresSwitch::Show() {
    if (txt_OnlineScores)
        txt_OnlineScores->SetText(OnlineScores::Enabled() ? "온라인 점수 켜짐\r\n(Online scores on)"
                                                          : "온라인 점수 꺼짐\r\n(Online scores off)");
}

OnlineScoresSwitch& AddOnlineScoresSwitch(World& w, GameObject& panel, float y) {
    OnlineScoresSwitch& ctrl = panel.AddComponent<OnlineScoresSwitch>();
    Ref<OnlineScoresSwitch> ref(ctrl);
    Button& b = kit::ButtonWith(
        w, "btn_OnlineScores", "ui:button_purple", {0, y}, {800, 130}, "",
        [ref] {
            // The Ref is tested at each click, so the button does nothing once the component is
            // destroyed.
            if (ref) ref->ClickOnlineScores();
        },
        &panel);
    Text& t = kit::Label(w, "txt_OnlineScores", "", {0, -4}, {740, 110}, kit::CounterStyle(42), &b.gameObject());
    t.sortingOrder = 1;
    // Must follow the label's creation: both are raised by 2, and the caption goes from 1 to 3.
    for (Widget* wd : b.gameObject().GetComponentsInChildren<Widget>()) wd->sortingOrder += 2;
    ctrl.txt_OnlineScores = t;
    return ctrl;
}

}  // namespace pi
