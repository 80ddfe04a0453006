/*
 * Runs the hints once per record. Start checks and writes the key, then launches ShowHints, which
 * walks go_Hints while Update notes the player's moves and watches for the end of the game. The
 * two share showing_: Update clears it to stop the sequence, which looks at it after its waits,
 * and the sequence clears it after the last hint.
 */
#include "game/first_game_hints_ctrl.h"

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/game_manager_ctrl.h"
#include "game/shot_feedback.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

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
    if (!showing_) return;
    const GAMESTATE state = GameManagerCtrl::Instance().m_GameState;
    // The joystick moves the player only in play, so only a move in play counts.
    if ((state == GAMESTATE::START || state == GAMESTATE::BONUS) && btn_Joystick && btn_Joystick->Horizontal() != 0.0f)
        moved_ = true;
    if (state == GAMESTATE::END) {
        showing_ = false;
        // Cleared here at once, because ShowHints may still be inside a wait of up to
        // f_HintSeconds before it sees the flag.
        current_ = -1;
        HideAll();
    }
}

// Both conditions look back over the whole game, so a player who has already moved or shot passes
// that hint after its least time.
bool FirstGameHintsCtrl::Done(Until until) const {
    switch (until) {
        case Until::Read: return true;
        case Until::Moved: return moved_;
        case Until::Shot: return ctrl_Shots && ctrl_Shots->shotsFired() > 0;
    }
    return true;
}

Sequence FirstGameHintsCtrl::ShowHints() {
    for (std::size_t i = 0; i < go_Hints.size(); ++i) {
        if (!showing_) co_return;
        HideAll();
        current_ = static_cast<int>(i);
        if (GameObject* g = go_Hints[i].go.get()) g->SetActive(true);
        co_await Wait(f_HintSeconds);
        while (showing_ && !Done(go_Hints[i].until)) co_await Wait(0.1);
    }
    showing_ = false;
    current_ = -1;
    HideAll();
}

void FirstGameHintsCtrl::HideAll() {
    for (const Hint& hint : go_Hints)
        if (GameObject* g = hint.go.get()) g->SetActive(false);
}

}  // namespace pi
