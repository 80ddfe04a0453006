/*
 * Introduces the items a player holds, one after another, once play has begun. Update waits for
 * the right moment, picks the held slots whose bit isn't saved yet and hands them to the Introduce
 * sequence. The two share showing_: Update sets it to -1 when the game ends, and Introduce takes
 * that as the order to stop.
 */
#include "items/item_intro_ctrl.h"

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/first_game_hints_ctrl.h"
#include "game/game_manager_ctrl.h"
#include "items/item_button_manager_ctrl.h"
#include "platform/engine/game_object.h"

namespace pi {

void ItemIntroCtrl::Start() {
    if (go_Callout) go_Callout->SetActive(false);
}

void ItemIntroCtrl::Update() {
    const GAMESTATE state = GameManagerCtrl::Instance().m_GameState;
    if (state == GAMESTATE::END) {
        showing_ = -1;
        if (go_Callout) go_Callout->SetActive(false);
        return;
    }
    // Once, when play has begun and the first game's hints are done.
    if (started_ || state != GAMESTATE::START || (ctrl_Hints && ctrl_Hints->showing()) || !ctrl_Items) return;
    started_ = true;
    KeyValueStore& prefs = Prefs();
    const int seen = prefs.HasKey(keys::ITEMS_INTRODUCED) ? prefs.GetInt(keys::ITEMS_INTRODUCED) : 0;
    std::vector<int> slots;
    // Bounded by str_Intros too, since Introduce indexes it unchecked. A saved 5 has bits 0 and 2
    // set, so slots 0 and 2 are left out.
    for (int slot = 0; slot < ItemButtonManagerCtrl::ITEM_KINDS && slot < static_cast<int>(str_Intros.size()); ++slot)
        if (ctrl_Items->GetCurrentHaveItesm(slot) >= 1 && (seen & (1 << slot)) == 0) slots.push_back(slot);
    if (!slots.empty()) StartSequence(*this, Introduce(std::move(slots)));
}

// Takes the list by value because the sequence outlives the call in Update; a reference would
// dangle after the first wait.
Sequence ItemIntroCtrl::Introduce(std::vector<int> slots) {
    for (int slot : slots) {
        KeyValueStore& prefs = Prefs();
        const int seen = prefs.HasKey(keys::ITEMS_INTRODUCED) ? prefs.GetInt(keys::ITEMS_INTRODUCED) : 0;
        // Saved before the wait, so an item whose callout is cut short by the end of the game
        // still counts as introduced, while later slots stay unmarked. A saved 1 with slot 3
        // becomes 9.
        prefs.SetInt(keys::ITEMS_INTRODUCED, seen | (1 << slot));
        showing_ = slot;
        if (txt_Callout) txt_Callout->SetText(str_Intros[static_cast<std::size_t>(slot)]);
        if (go_Pointer && static_cast<std::size_t>(slot) < f_ButtonX.size()) {
            Vec3 p = go_Pointer->transform().localPosition();
            p.x = f_ButtonX[static_cast<std::size_t>(slot)];
            go_Pointer->transform().SetLocalPosition(p);
        }
        if (go_Callout) go_Callout->SetActive(true);
        co_await Wait(SECONDS);
        if (showing_ != slot) co_return;  // the game ended meanwhile
    }
    showing_ = -1;
    if (go_Callout) go_Callout->SetActive(false);
}

}  // namespace pi
