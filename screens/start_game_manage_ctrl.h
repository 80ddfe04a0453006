#pragma once
// StartGame_Manage_Ctrl: the main menu ("StartGame"), the hub of the game. On the very
// first run it sets up the saved progress record; it shows the player's standing,
// rotates the tips, toggles the menu music, lets the player into the stage map only
// with a vaccine, opens the other screens and asks before quitting. Vaccines won by a
// rewarded advertisement arrive through RewardGetVaccine.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/sequence/sequence.h"
#include "ads/vaccine_receivers.h"

namespace pi {

class Text;
class Slider;
class Button;
class DialogWindow;
class SoundPlayer;
class AdmobBanner_Start;
class Ship_Model_Ctrl;

class StartGame_Manage_Ctrl : public Behaviour, public VaccineRewardReceiver {
public:
    static constexpr double TIP_SECONDS = 5.0;    // each tip pair stays this long
    static constexpr double ALERT_SECONDS = 2.0;  // the alert panel stays this long
    static constexpr const char* NO_VACCINE_ALERT =
        "마을에 들어가려면 백신이 필요합니다. 백신을 구입하거나 백신 얻기 버튼을 이용하세요.\r\n"
        "You need a vaccine to get into the town. Buy a vaccine in the store or use the Vaccine button.";
    static constexpr const char* DEFAULT_NICK_NAME = "MY Nickname(닉네임)";

    // ---- fields, in the game's declaration order ----
    int n_MyBestScore = 0;
    int n_CoinCount = 0;
    int n_Game_Level = 0;
    int n_Player_Level = 0;
    float f_Player_Upgrade_Percent = 0;
    float f_Player_Neddle_Power = 0;
    float f_Scoring_Rate = 0;
    int n_Parts_Count = 0;
    int n_Vaccine_Count = 0;
    std::string str_NickName;
    bool b_PlaySound = false;
    int n_Tips_Index = 0;
    std::vector<std::string> str_Tips_Content_Kor = {
        "백신이 있어야 똥마을로 들어갈 수 있다.",
        "백신은 똥추장의 똥독으로부터 생명을 지킬 수 있도록 해준다.",
        "백신은 상점에서 구입하거나 백신획득 찬스를 사용하면 얻을 수 있다.",
        "어서 조각난 배부품을 모아서 위험한 섬을 탈출하기를...",
    };
    std::vector<std::string> str_Tips_Content_Eng = {
        "You need a vaccine to get to the poop village.",
        "The vaccine allows life to be protected from the poop of the poop chief.",
        "Vaccines can be obtained from the store or by using the Vaccine button.",
        "Collect fragmented ship parts to escape the dangerous island ...",
    };
    // Scene settings:
    Ref<Text> txt_KorTips, txt_EngTips;
    Ref<Text> txt_MyBestScore, txt_MyCoinCount, txt_VaccineCount, txt_ShipPartsCount, txt_PlayerLevel;
    Ref<Slider> sd_Upgrade;
    Ref<Text> txt_PlayerUpgradePercent, txt_PoopNeddlePower, txt_ScoreRate, txt_NickName;
    Ref<SoundPlayer> as_Bg_Player;
    std::vector<std::string> as_Bg_Player_Icons;  // sprite names: 0 music on, 1 music off
    Ref<Button> btn_Bg_Player;
    Ref<GameObject> go_Alert_Message;
    Ref<Text> txt_Alert_Message;
    Ref<DialogWindow> ctrl_Dialog;
    Ref<AdmobBanner_Start> ctrl_Admob;
    Ref<Ship_Model_Ctrl> ctrl_Ship_Model;      // the player's ship: the parts collected
    Ref<Ship_Model_Ctrl> ctrl_ShowShip_Model;  // the showcase ship

    // ---- lifecycle ----
    /// The device settings of the whole game (the screen never sleeps, 1080 x 1920 full
    /// screen); loads the record (first-run set-up and corrections) and shows its values.
    void Awake() override;
    /// Fills every widget and starts the ships, the music and the tips.
    void Start() override;
    /// On Android, every frame the back key is held: shows the quit dialog.
    void Update() override;
    /// Writes the vaccine count.
    void OnDestroy() override;

    // ---- operations ----
    /// Shows `str` in the alert panel for ALERT_SECONDS; each call runs its own timer.
    void ShowAlertMessage(const std::string& str);
    /// Flips the menu music on or off, with its icon, and remembers the choice in "PLAY_SOUND".
    void SetSoundSetting();
    /// With a vaccine, opens the stage map ("SelectScene"); without, shows NO_VACCINE_ALERT.
    void ClickStartGame();
    /// Opens "StoreScene".
    void ClickGameStore();
    /// Opens "GameRank".
    void ClickGameRank();
    /// Opens "StoryScene".
    void ClickGameStory();
    /// Opens "GameGuide".
    void ClickGameGuide();
    /// Shows the quit dialog.
    void ClickCloseButton();
    /// Saves, then asks the menu's ad placement for the exit advertisement (which ends the application).
    void ClickYesOnDialog();
    /// Closes the quit dialog; the menu stays as it was.
    void ClickNoOnDialog();
    /// Adds `_count` vaccines (a rewarded advertisement's reward), shows the new count and writes it at once.
    void RewardGetVaccine(int _count) override;

private:
    void GetGameSettingValue();
    void SetGameSettingValue();
    /// The record's values in their text widgets (what the first frame must show).
    void ShowRecordTexts();
    /// The tips pair of `n_Tips_Index`.
    void ShowTips();
    Sequence ShowAllTips();
    Sequence ShowAlertMessage();
    void SaveGameSetting();
    void ShowMusicIcon(int index);

    bool loaded_ = false;  // a menu left before its first frame has no count of its own to save
};

}  // namespace pi
