/*
 * Keeps the player's counts of the five in-game items and turns a button click into the item's
 * effect. A click, made directly or through Use, reaches a Click method, which asks MayUse first,
 * then starts the effect, and last spends one item through ChangeCount. After loading, counts
 * change in ChangeCount, which keeps the list, the button and the saved value in step. Awake has
 * to run first, since it sizes and fills the list.
 */
#include "items/item_button_manager_ctrl.h"

#include <string>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "core/saturating.h"
#include "game/btn_shoot_ctrl.h"
#include "game/game_manager_ctrl.h"
#include "items/big_wind_item_ctrl.h"
#include "items/bouns_manager_item_ctrl.h"
#include "items/item_messages.h"
#include "items/txt_message_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/widgets.h"
#include "presentation/sound_manager_ctrl.h"

namespace pi {
namespace {

// Slots run from 0 to ITEM_KINDS - 1, so 4 passes while -1 and 5 fail.
bool InSlots(int index) { return index >= 0 && index < ItemButtonManagerCtrl::ITEM_KINDS; }

}  // namespace

void ItemButtonManagerCtrl::Awake() {
    // The scene gives five counts; a shorter list would leave slots without a home.
    if (n_Item_Has_Count.size() < static_cast<std::size_t>(ITEM_KINDS)) n_Item_Has_Count.resize(ITEM_KINDS, 0);
    // Loading comes before colouring, because the colours are worked out from the counts it reads.
    GetMyItemState();
    UpdateAllItemButtonState();
}

void ItemButtonManagerCtrl::OnDestroy() { SaveMyItemState(); }

Button* ItemButtonManagerCtrl::ButtonOf(int _index) const {
    switch (_index) {
        case BIG_HAND: return btn_big_hand.get();
        case MUSIC: return btn_music.get();
        case UMBERLLA: return btn_unberlla.get();
        case WIND: return btn_wind.get();
        case POTTY: return btn_potty.get();
        default: return nullptr;
    }
}

// Writes the list by index without a size check, so it relies on Awake having grown it to five
// slots. A key not yet saved counts as 0, which also replaces a count set by the scene.
void ItemButtonManagerCtrl::GetMyItemState() {
    KeyValueStore& p = Prefs();
    for (int i = 0; i < ITEM_KINDS; ++i) {
        const char* key = keys::ITEM_COUNT_KEYS[static_cast<std::size_t>(i)];
        n_Item_Has_Count[static_cast<std::size_t>(i)] = p.HasKey(key) ? p.GetInt(key) : 0;
        if (Button* b = ButtonOf(i))
            if (Text* label = b->gameObject().GetComponentInChildren<Text>())
                label->SetText(std::to_string(n_Item_Has_Count[static_cast<std::size_t>(i)]));
    }
}

void ItemButtonManagerCtrl::SaveMyItemState() {
    KeyValueStore& p = Prefs();
    p.Batch([&] {
        for (int i = 0; i < ITEM_KINDS; ++i)
            p.SetInt(keys::ITEM_COUNT_KEYS[static_cast<std::size_t>(i)], GetCurrentHaveItesm(i));
    });
}

int ItemButtonManagerCtrl::GetCurrentHaveItesm(int _index) {
    // The list is a public scene setting and can be shorter than five before Awake, hence the
    // second test. The answer 0 makes MayUse refuse such a slot.
    if (!InSlots(_index) || static_cast<std::size_t>(_index) >= n_Item_Has_Count.size()) return 0;
    return n_Item_Has_Count[static_cast<std::size_t>(_index)];
}

void ItemButtonManagerCtrl::UpdateAllItemButtonState() {
    for (int i = 0; i < ITEM_KINDS; ++i)
        if (Button* b = ButtonOf(i))
            if (UiImage* image = b->gameObject().GetComponent<UiImage>())
                image->color = GetCurrentHaveItesm(i) <= 0 ? Color::Grey() : Color::White();
}

void ItemButtonManagerCtrl::Refresh(int _index) {
    Button* b = ButtonOf(_index);
    if (!b) return;
    const int count = GetCurrentHaveItesm(_index);
    if (Text* label = b->gameObject().GetComponentInChildren<Text>()) label->SetText(std::to_string(count));
    if (UiImage* image = b->gameObject().GetComponent<UiImage>())
        image->color = count <= 0 ? Color::Grey() : Color::White();
}

void ItemButtonManagerCtrl::ChangeCount(int _index, int count) {
    if (!InSlots(_index) || static_cast<std::size_t>(_index) >= n_Item_Has_Count.size()) return;
    int& held = n_Item_Has_Count[static_cast<std::size_t>(_index)];
    // A change of -1 on 3 held gives 2, and a sum beyond the int range stops at the limit. The new
    // value must be stored before Refresh, which reads it back from the list.
    held = SaturatingAdd(held, count);
    Refresh(_index);
    // On disk at once: an item used in a game swiped away stays used.
    Prefs().SetInt(keys::ITEM_COUNT_KEYS[static_cast<std::size_t>(_index)], held);
}

void ItemButtonManagerCtrl::UpdateBigHandState(int count) { ChangeCount(BIG_HAND, count); }
void ItemButtonManagerCtrl::UpdateMusicItemState(int count) { ChangeCount(MUSIC, count); }
void ItemButtonManagerCtrl::UpdateUmberllaState(int count) { ChangeCount(UMBERLLA, count); }
void ItemButtonManagerCtrl::UpdatePottyState(int count) { ChangeCount(POTTY, count); }

void ItemButtonManagerCtrl::UpdateWindState(int count) {
    Log::Write(std::to_string(GetCurrentHaveItesm(WIND)));
    ChangeCount(WIND, count);
    Log::Write(std::to_string(GetCurrentHaveItesm(WIND)));
}

void ItemButtonManagerCtrl::ShowRefusal(const char* message) {
    if (Txt_Message_Ctrl* box = txt_Message.get()) box->ShowAnyMessage(message, item_messages::REFUSAL_SECONDS);
}

// The state is tested first, so an empty item clicked outside play gets the message about play,
// not the one about the count. Greying a button only changes its colour; this count test is what
// keeps a use from taking a count below 0.
bool ItemButtonManagerCtrl::MayUse(int _index) {
    if (GameManagerCtrl::Instance().m_GameState != GAMESTATE::START) {
        ShowRefusal(item_messages::ONLY_DURING_GAME);
        return false;
    }
    if (GetCurrentHaveItesm(_index) <= 0) {
        ShowRefusal(item_messages::NO_SELECTED_ITEM);
        return false;
    }
    return true;
}

// Makes no check of its own: each Click method calls MayUse, so a replayed use meets the same
// conditions as a tapped one.
void ItemButtonManagerCtrl::Use(int _index) {
    switch (_index) {
        case BIG_HAND: Click_Big_Hand_Neddle(); break;
        case MUSIC: Click_Music_Item(); break;
        case UMBERLLA: Click_Umberlla_Item(); break;
        case WIND: Click_Blow_Hurricane(); break;
        case POTTY: Click_Potty_Item(); break;
        default: break;  // a replay may name no slot of ours
    }
}

void ItemButtonManagerCtrl::Click_Big_Hand_Neddle() {
    if (!MayUse(BIG_HAND)) return;
    GameManagerCtrl::Instance().n_HandCopIndex = 1;  // the next shot only; firing sets it back
    if (BtnShootCtrl* shoot = ctrl_BtnShoot.get()) shoot->SetSpecialHandPoopNeddle();
    UpdateBigHandState(-1);
}

void ItemButtonManagerCtrl::Click_Music_Item() {
    // Has to be asked before the bonus starts, because the bonus moves the game out of START and
    // MayUse would then refuse.
    if (!MayUse(MUSIC)) return;
    ShowMusicBonusItem();
    UpdateMusicItemState(-1);
}

void ItemButtonManagerCtrl::Click_Umberlla_Item() {
    if (!MayUse(UMBERLLA)) return;
    GameManagerCtrl::Instance().SetPlayer_Umberlla_Item(true);
    UpdateUmberllaState(-1);
}

void ItemButtonManagerCtrl::Click_Blow_Hurricane() {
    if (!MayUse(WIND)) return;
    if (go_Hurricane_Item) {
        GameObject& hurricane = Instantiate(go_Hurricane_Item, HURRICANE_START);
        if (Big_Wind_Item_Ctrl* wind = hurricane.GetComponent<Big_Wind_Item_Ctrl>()) wind->StartBlowHurricane();
    }
    UpdateWindState(-1);
}

void ItemButtonManagerCtrl::Click_Potty_Item() {
    if (!MayUse(POTTY)) return;
    if (go_Potty_Item) Instantiate(go_Potty_Item, POTTY_POSITION);
    UpdatePottyState(-1);
}

// Neither tests the game state nor spends an item; Click_Music_Item does both around it, so a
// direct caller starts the bonus without changing the count.
void ItemButtonManagerCtrl::ShowMusicBonusItem() {
    for (GameObject* poop : CurrentWorld().FindGameObjectsWithTag("Poop")) Destroy(*poop);  // vanish, no explosion
    GameManagerCtrl::Instance().SetGameBonusTime();                                         // never out of END
    if (BounsManagerItem_Ctrl* bonus = ctrl_BounsManager.get()) bonus->StartMusicBounsItem();
    SoundManagerCtrl::Instance().Play_EFMusic(LULLABY_EF_MUSIC);
}

}  // namespace pi
