#pragma once
// StoreManager_Ctrl: the item store ("StoreScene"). It sells the vaccine and the five
// game items for coins: a tap on a good shows its title, price and explanation, the
// buy button buys it when the coins suffice. Coins and counts are loaded at start and
// saved, all together, after every purchase and when the store is left. Rewarded
// advertisements add vaccines through ClickGameVaccine and SetVaccineCount.
#include <array>
#include <string>
#include <vector>

#include "core/progress_keys.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/sequence/sequence.h"
#include "ads/vaccine_receivers.h"

namespace pi {

class Text;
class Button;
class DialogWindow;
class SoundPlayer;
class AdmobBanner_Ctrl;

class StoreManager_Ctrl : public Behaviour, public StoreVaccineReceiver {
public:
    static constexpr int SLOT_COUNT = 6;
    static constexpr double ALERT_SECONDS = 3.0;
    /// The saved key of each store slot (the store's own order: vaccine first).
    static constexpr std::array<const char*, SLOT_COUNT> SLOT_KEYS = {
        keys::VACCINE_COUNT, keys::BIG_POOP_NEDDLE_COUNT, keys::UMBERLLA_COUNT,
        keys::WIND_COUNT,    keys::TOILET_COUNT,          keys::MUSIC_COUNT,
    };
    static constexpr const char* SELECT_ITEM_ALERT = "구입할 아이템을 선택해주세요.(Please, Select any item)";
    static constexpr const char* TOO_EXPENSIVE_ALERT =
        "선택한 아이템이 너무 비쌉니다.(The selected item is too expensive.)";
    static constexpr const char* GOT_VACCINE_ALERT = "백신을 획득하였습니다.(Completeted getting vaccine.)";
    static constexpr const char* NO_VACCINE_ALERT = "게임을 시작할 백신이 없습니다..(Please, take a vaccine for game)";
    static constexpr const char* SAVE_FAILED_ALERT = "구입을 저장하지 못했습니다.(The purchase could not be saved.)";

    // ---- fields, in the game's declaration order ----
    int n_MyCoin_Count = 0;
    int n_Selected_Item_Index = -1;
    Ref<SoundPlayer> as_Get_S_Player;             // scene setting: purchase made
    Ref<SoundPlayer> as_Get_F_Player;             // scene setting: purchase refused
    Ref<Text> txt_Alert;                          // scene setting
    std::vector<int> n_Item_Has_Count;            // count per slot, loaded at start
    std::vector<Ref<Text>> txt_Item_Count_Array;  // scene setting: count label per slot
    Ref<Text> txt_Item_Title, txt_Item_Price, txt_Item_Explain, txt_My_Coin_Count;  // scene settings
    Ref<Button> btn_buy_Item;  // scene setting: shown once a good is selected
    std::vector<int> Item_Price_Array = {100, 700, 1000, 1200, 1400, 800};
    std::vector<std::string> Item_Title_Array = {
        "백신(Vaccine)", "큰 똥침(Big hand neddle)", "똥우산(Poop umberlla)", "똥바람(Poop wind blow)",
        "변기(toilet)",  "홀릭 똥음악(Holic sound)",
    };
    std::vector<std::string> Item_Explain_Array = {
        "똥마을에 들어갈 수 있는 백신입니다. 이 백신이 없으면 똥마을 근처에도 못가요.이 똥 백신은 아직 FDA승인을 "
        "거치지 않아서 "
        "일반 약국에서는 안 팔아요.\r\nIt is a vaccine that can enter the dung village. Neither is it near the dung "
        "village where "
        "there is no vaccine. This dung vaccine is not sold in general hospitals, not yet passed FDA approval.",
        "똥 추장에게 큰 타격을 줄 수 있는 똥침입니다. 두 손 가득히 기를 모아 찌를 수 있는 아이템입니다.\r\n It is a "
        "poop neddle "
        "that can make a big blow to poop chiefs. It is an item that can be stabbed with both hands full of power.",
        "똥 비를 막아줄 수 있는 패션 아이템입니다. 그러나 똥을 맞으면 우산이 녹아내려 사라진 답니다.\r\nIt is a "
        "fashion item to "
        "prevent dung rain. But when you get a poo, the umbrella melts away.",
        "강력한 똥바람으로 똥들을 날려보낼 수 있습니다. 똥 바람이 부는 틈을 타 똥침 공격을 할 수 있습니다.\r\nYou can "
        "blow the "
        "poop with a powerful dung wind. You can attack his ass with your poop neddle whiie the wind.",
        "똥들을 변기속으로 흘려보낼 수 있습니다. 가급적 똥은 화장실에서 누는 습관을 가지면 좋겠습니다.\r\nWe can flush "
        "the shit "
        "into the toilet. I'd like to have the habit of playing in the bathroom.",
        "추장의 엄마가 불러주던 자장가 음악입니다. 마음이 편안해지면서 잠에 빠져듭니다. 레드 썬!\r\nLullaby music sung "
        "by the "
        "chief's mother. Chief's mind will relax and fall asleep. Red Sun!",
    };
    Ref<DialogWindow> ctrl_Dialog;           // scene setting: the quit dialog
    Ref<AdmobBanner_Ctrl> ctrl_AdmobBanner;  // scene setting: the store's ad placement

    // ---- lifecycle ----
    /// Loads coins and counts and fills their labels.
    void Start() override;
    /// On Android, every frame the back key is held: shows the quit dialog.
    void Update() override;
    /// Saves coins and counts.
    void OnDestroy() override;

    // ---- operations ----
    /// Selects slot `index` (0..5): shows its title, price, explanation and the buy button.
    void ClickItemButton(int index);
    /// Buys the selected good when its price is at most the coins held (counts, coins, save, sound); otherwise the failure
    /// sound and an alert. A purchase the record does not take is undone, with the failure sound and SAVE_FAILED_ALERT.
    void ClickBuyButton();
    /// Adds `_value` vaccines, shows the count and saves at once.
    void SetVaccineCount(int _value) override;
    /// SetVaccineCount, then the alert GOT_VACCINE_ALERT.
    void ClickGameVaccine(int vaccine_count) override;
    /// With a vaccine, opens the stage map ("SelectScene"); without, the alert NO_VACCINE_ALERT.
    void ClickStartGame();
    /// Already here: nothing.
    void ClickGameStore();
    /// Opens the store afresh ("StoreScene").
    void ClickGameRank();
    /// Opens "StoryScene".
    void ClickGameStory();
    /// Opens the main menu ("StartGame").
    void ClickHomeIcon();
    /// Saves, then asks the store's ad placement for the exit advertisement.
    void ClickYesOnDialog();
    /// Closes the quit dialog.
    void ClickNoOnDialog();
    /// Shows `text` in the store's alert line for the alert's time.
    void ShowNotice(std::string text);

private:
    void GetMyItemState();
    void PlusBuyItem(int _index);
    void UseMyCoin(int _index);
    /// Coins and the six counts in one transaction; true when they are on disk.
    bool SetMyItemState();
    void SaveGameItemState();
    Sequence ShowAlertMessage(std::string str);
    void ShowCoins();
    void ShowCount(int slot);

    bool loaded_ = false;  // a store left before its first frame has nothing of its own to save
};

}  // namespace pi
