/*
 * Shows a player's hints one after another in the first game only: Start writes the key and
 * launches ShowHints, while Update watches for the end of READY. Both share showing_, and
 * whichever clears it first ends the round.
 */
#include "game/first_game_hints_ctrl.h"

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/game_manager_ctrl.h"
#include "platform/engine/game_object.h"

namespace pi {

void FirstGameHintsCtrl::Start() {
    HideAll();
    KeyValueStore& prefs = Prefs();
    if (prefs.HasKey(keys::FIRST_GAME_HINTS)) return;
    prefs.SetInt(keys::FIRST_GAME_HINTS, 1);
    showing_ = true;
    StartSequence(*this, ShowHints());
}

void FirstGameHintsCtrl::Update() {
    if (showing_ && GameManagerCtrl::Instance().m_GameState != GAMESTATE::READY) {
        showing_ = false;
        HideAll();
    }
}

Sequence FirstGameHintsCtrl::ShowHints() {
    for (const Ref<GameObject>& hint : go_Hints) {
        // Update may have cleared the flag during the wait; without this test the next hint would
        // appear mid-game.
        if (!showing_) co_return;
        HideAll();
        if (GameObject* g = hint.get()) g->SetActive(true);
        co_await Wait(f_HintSeconds);
    }
    showing_ = false;
    HideAll();
}

void FirstGameHintsCtrl::HideAll() {
    for (const Ref<GameObject>& hint : go_Hints)
        if (GameObject* g = hint.get()) g->SetActive(false);
}

}  // namespace pi
