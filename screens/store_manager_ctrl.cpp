/*
 * Keeps the store's coins and six item counts in memory, spends coins on the selected item and
 * writes the lot back to the record as one batch. GetMyItemState fills the copy in Start; the
 * button handlers then change that copy and its labels, and SetMyItemState stores it after a
 * purchase or a vaccine reward, on the exit choice and on leaving. A purchase changes the copy
 * first and is rolled back when the write fails. Alerts run beside this as timed sequences.
 */
#include "screens/store_manager_ctrl.h"

#include "core/prefs.h"
#include "core/saturating.h"
#include "core/shown_values.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/text/number_format.h"
#include "platform/ui/widgets.h"
#include "ads/admob_banner_ctrl.h"

namespace pi {

void StoreManager_Ctrl::Start() { GetMyItemState(); }

void StoreManager_Ctrl::Update() {
    if (CurrentInput().IsBackKeyDown() && ctrl_Dialog) ctrl_Dialog->Show();
}

void StoreManager_Ctrl::OnDestroy() { SaveGameItemState(); }

void StoreManager_Ctrl::GetMyItemState() {
    const KeyValueStore& prefs = Prefs();
    n_MyCoin_Count = prefs.HasKey(keys::COIN_COUNT) ? prefs.GetInt(keys::COIN_COUNT) : 0;
    ShowCoins();
    // ShowCount and SetMyItemState index the counts by slot without a check of their own, so the
    // vector must cover all six slots before the loop starts.
    if (n_Item_Has_Count.size() < SLOT_KEYS.size()) n_Item_Has_Count.resize(SLOT_KEYS.size(), 0);
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        const char* key = SLOT_KEYS[static_cast<std::size_t>(slot)];
        n_Item_Has_Count[static_cast<std::size_t>(slot)] = prefs.HasKey(key) ? prefs.GetInt(key) : 0;
        ShowCount(slot);
    }
    // Set last: from here on the copy in memory mirrors the record and may overwrite it.
    loaded_ = true;
}

// An index outside the six slots is ignored and leaves the earlier selection standing. The
// selection also outlives a purchase, so a second tap on the buy button buys the same item again.
void StoreManager_Ctrl::ClickItemButton(int index) {
    if (index < 0 || index >= SLOT_COUNT) return;
    const auto i = static_cast<std::size_t>(index);
    n_Selected_Item_Index = index;
    if (txt_Item_Title) txt_Item_Title->SetText(Item_Title_Array[i]);
    if (btn_buy_Item) btn_buy_Item->gameObject().SetActive(true);
    if (txt_Item_Price) txt_Item_Price->SetText(std::to_string(Item_Price_Array[i]));
    if (txt_Item_Explain) txt_Item_Explain->SetText(Item_Explain_Array[i]);
}

// With 750 coins and slot 1 at 700, the count rises by one, 50 coins stay, and both are written
// before the success sound plays. Expects GetMyItemState to have run, because the counts are
// indexed directly.
void StoreManager_Ctrl::ClickBuyButton() {
    if (n_Selected_Item_Index < 0) {
        if (as_Get_F_Player) as_Get_F_Player->Play();
        StartSequence(*this, ShowAlertMessage(SELECT_ITEM_ALERT));
        return;
    }
    // An equal price passes: 100 coins buy the vaccine at 100 and leave 0.
    if (Item_Price_Array[static_cast<std::size_t>(n_Selected_Item_Index)] > n_MyCoin_Count) {
        if (as_Get_F_Player) as_Get_F_Player->Play();
        StartSequence(*this, ShowAlertMessage(TOO_EXPENSIVE_ALERT));
        return;
    }
    const int slot = n_Selected_Item_Index;
    // Both old values must be taken before PlusBuyItem and UseMyCoin change them; the rollback has
    // no other source.
    const int coinsBefore = n_MyCoin_Count;
    const int heldBefore = n_Item_Has_Count[static_cast<std::size_t>(slot)];
    PlusBuyItem(slot);
    UseMyCoin(slot);
    if (!SetMyItemState()) {
        // Never show as bought what the record did not take: the purchase is undone.
        n_Item_Has_Count[static_cast<std::size_t>(slot)] = heldBefore;
        n_MyCoin_Count = coinsBefore;
        ShowCount(slot);
        ShowCoins();
        if (as_Get_F_Player) as_Get_F_Player->Play();
        StartSequence(*this, ShowAlertMessage(SAVE_FAILED_ALERT));
        return;
    }
    if (as_Get_S_Player) as_Get_S_Player->Play();
}

void StoreManager_Ctrl::PlusBuyItem(int _index) {
    int& held = n_Item_Has_Count[static_cast<std::size_t>(_index)];
    held = SaturatingAdd(held, 1);
    ShowCount(_index);
}

void StoreManager_Ctrl::UseMyCoin(int _index) {
    n_MyCoin_Count = SaturatingSub(n_MyCoin_Count, Item_Price_Array[static_cast<std::size_t>(_index)]);
    ShowCoins();
}

// ClickBuyButton keeps or undoes a purchase by this result; SaveGameItemState ignores it.
bool StoreManager_Ctrl::SetMyItemState() {
    // Coins and the six counts are one purchase: they reach the record together or not at all.
    KeyValueStore& prefs = Prefs();
    return prefs.Batch([&] {
        prefs.SetInt(keys::COIN_COUNT, n_MyCoin_Count);
        for (std::size_t slot = 0; slot < SLOT_KEYS.size(); ++slot)
            prefs.SetInt(SLOT_KEYS[slot], n_Item_Has_Count[slot]);
    });
}

// Until GetMyItemState has run, coins are 0 and the count vector may be empty, so a save would
// overwrite the stored coins and could index past the vector's end.
void StoreManager_Ctrl::SaveGameItemState() {
    if (loaded_) SetMyItemState();
}

void StoreManager_Ctrl::ShowNotice(std::string text) { StartSequence(*this, ShowAlertMessage(std::move(text))); }

// The text is taken by value because a coroutine keeps its parameters in its own frame,
// independent of the caller's string. A new alert does not stop the timer of an earlier one: with
// alerts at 0 s and 2 s, the line is blanked at 3 s and again at 5 s.
Sequence StoreManager_Ctrl::ShowAlertMessage(std::string str) {
    if (txt_Alert) txt_Alert->SetText(std::move(str));
    co_await Wait(ALERT_SECONDS);
    // Clears whatever shows now, a later alert's text included.
    if (txt_Alert) txt_Alert->SetText("");
}

void StoreManager_Ctrl::SetVaccineCount(int _value) {
    if (n_Item_Has_Count.size() < SLOT_KEYS.size()) n_Item_Has_Count.resize(SLOT_KEYS.size(), 0);
    n_Item_Has_Count[0] = SaturatingAdd(n_Item_Has_Count[0], _value);
    ShowCount(0);
    SaveGameItemState();  // a reward on screen is a reward on disk, whatever happens next
}

void StoreManager_Ctrl::ClickGameVaccine(int vaccine_count) {
    SetVaccineCount(vaccine_count);
    StartSequence(*this, ShowAlertMessage(GOT_VACCINE_ALERT));
}

// Slot 0 holds the vaccines. They are checked here but not spent: no count goes down.
void StoreManager_Ctrl::ClickStartGame() {
    if (n_Item_Has_Count.empty() || n_Item_Has_Count[0] <= 0) {
        StartSequence(*this, ShowAlertMessage(NO_VACCINE_ALERT));
        return;
    }
    Engine::Current().scenes().LoadScene("SelectScene");
}

void StoreManager_Ctrl::ClickGameStore() {}
void StoreManager_Ctrl::ClickGameRank() { Engine::Current().scenes().LoadScene("StoreScene"); }
void StoreManager_Ctrl::ClickGameStory() { Engine::Current().scenes().LoadScene("StoryScene"); }
void StoreManager_Ctrl::ClickHomeIcon() { Engine::Current().scenes().LoadScene("StartGame"); }

// The save comes before the ad call, so the record does not depend on what happens once the ad
// placement takes over.
void StoreManager_Ctrl::ClickYesOnDialog() {
    SaveGameItemState();
    if (ctrl_AdmobBanner) ctrl_AdmobBanner->ShowFullAdmobScreen();
}

void StoreManager_Ctrl::ClickNoOnDialog() {
    if (ctrl_Dialog) ctrl_Dialog->Close();
}

void StoreManager_Ctrl::ShowCoins() {
    // Zero-filled to four digits, like the menu's coin counter.
    if (txt_My_Coin_Count) txt_My_Coin_Count->SetText(FormatD4(ShownCount(n_MyCoin_Count)));
}

// A slot without a label is skipped, so the scene may wire fewer labels than slots. The count
// itself is not range-checked: callers size n_Item_Has_Count first.
void StoreManager_Ctrl::ShowCount(int slot) {
    const auto i = static_cast<std::size_t>(slot);
    if (i < txt_Item_Count_Array.size() && txt_Item_Count_Array[i])
        txt_Item_Count_Array[i]->SetText(std::to_string(ShownCount(n_Item_Has_Count[i])));
}

}  // namespace pi
