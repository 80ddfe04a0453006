/*
 * Runs the main menu: it loads the player's saved progress into fields, shows them in the widgets,
 * and turns taps into scene changes, the quit dialog or the music setting. Awake loads and shows
 * the record, then Start adds the music, the ship models and the endless round of tips. Missing or
 * out-of-range values are replaced while loading, so the later methods work from the fields
 * without checking the store again. The vaccine count is the one field SaveGameSetting writes
 * back, after a reward, before quitting and when the menu is destroyed.
 */
#include "screens/start_game_manage_ctrl.h"

#include <cmath>

#include "core/game_setting.h"
#include "core/prefs.h"
#include "core/progress_keys.h"
#include "core/saturating.h"
#include "core/shown_values.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/text/number_format.h"
#include "platform/ui/widgets.h"
#include "presentation/player_settings.h"
#include "screens/ship_model_ctrl.h"
#include "ads/admob_banner_start.h"

namespace pi {

void StartGame_Manage_Ctrl::Awake() {
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    Screen::SetResolution(1080, 1920, true);
    // The record is read as the screen is made, so its very first frame already shows
    // the player's standing and the first tips rather than empty fields.
    GetGameSettingValue();
    // Must follow the load, since it formats the fields and reads nothing from the store.
    ShowRecordTexts();
    ShowTips();
}

// The record was already shown by Awake; what is new here is the ship models, the music and the
// timed tips, which begin with the tip already on screen.
void StartGame_Manage_Ctrl::Start() {
    SetGameSettingValue();
    StartSequence(*this, ShowAllTips());
}

// The back key asks first, through the same dialog as the close button, instead of leaving at
// once.
void StartGame_Manage_Ctrl::Update() {
    if (CurrentInput().IsBackKeyDown() && ctrl_Dialog) ctrl_Dialog->Show();
}

// Covers leaving by a scene change, where the click handlers save nothing themselves.
void StartGame_Manage_Ctrl::OnDestroy() { SaveGameSetting(); }

// Fills the fields from the store, each absent key giving a default. Repaired levels and vaccine
// counts are also written back, so that other readers of the store find the same value.
void StartGame_Manage_Ctrl::GetGameSettingValue() {
    KeyValueStore& prefs = Prefs();
    if (!prefs.HasKey(keys::FIRST_GAME_RUN)) {
        // One transaction, so a run killed half way cannot leave the marker without the gift.
        prefs.Batch([&] {
            prefs.SetInt(keys::FIRST_GAME_RUN, 1);
            // The first-run gift, set outright rather than added to a stored count.
            prefs.SetInt(keys::VACCINE_COUNT, 2);
            prefs.SetInt(keys::POOPOO_GAMELEVEL, 1);
        });
    }
    n_MyBestScore = prefs.HasKey(keys::BEST_SCORE) ? prefs.GetInt(keys::BEST_SCORE) : 0;
    n_CoinCount = prefs.HasKey(keys::COIN_COUNT) ? prefs.GetInt(keys::COIN_COUNT) : 0;

    n_Player_Level = prefs.HasKey(keys::PLAYER_LEVEL) ? prefs.GetInt(keys::PLAYER_LEVEL) : 1;
    // Levels count from 1, so a stored 0 or -3 becomes 1 before the table lookups below use it.
    if (n_Player_Level <= 0) {
        n_Player_Level = 1;
        prefs.SetInt(keys::PLAYER_LEVEL, 1);
    }
    n_Game_Level = prefs.HasKey(keys::POOPOO_GAMELEVEL) ? prefs.GetInt(keys::POOPOO_GAMELEVEL) : 1;
    if (n_Game_Level <= 0) {
        n_Game_Level = 1;
        prefs.SetInt(keys::POOPOO_GAMELEVEL, 1);
    }
    // Infinity and NaN both become 1.0 in the field, but the stored value is left as it is, unlike
    // the levels.
    f_Player_Upgrade_Percent =
        prefs.HasKey(keys::PLAYER_UPGRADE_PERCENT) ? prefs.GetFloat(keys::PLAYER_UPGRADE_PERCENT) : 1.0f;
    if (!std::isfinite(f_Player_Upgrade_Percent)) f_Player_Upgrade_Percent = 1.0f;  // a damaged value reads as absent
    Log::Write("STARTGAME f_Player_Upgrade_Percent=" + FormatFloat(f_Player_Upgrade_Percent));

    const GameSettingClass& tables = GameSettingClass::Instance();
    // Power follows the player's level and the scoring rate follows the stage, so both lookups
    // must come after the two repairs above.
    f_Player_Neddle_Power = tables.GetPowerOfPoopNeddle(n_Player_Level);
    f_Scoring_Rate = tables.GetScoringRate(n_Game_Level);

    n_Parts_Count = prefs.HasKey(keys::PARTS_COUNT) ? prefs.GetInt(keys::PARTS_COUNT) : 0;
    // Absent means 0 here, not the gift of 2, which belongs to the first-run branch alone.
    n_Vaccine_Count = prefs.HasKey(keys::VACCINE_COUNT) ? prefs.GetInt(keys::VACCINE_COUNT) : 0;
    if (n_Vaccine_Count < 0) {
        n_Vaccine_Count = 0;
        prefs.SetInt(keys::VACCINE_COUNT, 0);
    }
    str_NickName = prefs.HasKey(keys::NICK_NAME) ? prefs.GetString(keys::NICK_NAME) : DEFAULT_NICK_NAME;
    // Music is on until the player turns it off: an absent key counts as on, a stored 1 as on, and
    // other numbers as off.
    b_PlaySound = !prefs.HasKey(keys::PLAY_SOUND) || prefs.GetInt(keys::PLAY_SOUND) == 1;
    // Set last, so SaveGameSetting cannot overwrite the stored count with one that was never read.
    loaded_ = true;
}

// Safe to repeat, as it changes no field. Each widget is optional, and a missing one is skipped
// without affecting the rest.
void StartGame_Manage_Ctrl::ShowRecordTexts() {
    const GameSettingClass& tables = GameSettingClass::Instance();
    if (txt_MyBestScore) txt_MyBestScore->SetText(FormatGrouped(ShownCount(n_MyBestScore), "{0:000,000}"));
    if (txt_MyCoinCount) txt_MyCoinCount->SetText(FormatGrouped(ShownCount(n_CoinCount), "{0:0,000}"));
    if (txt_PlayerLevel) txt_PlayerLevel->SetText(tables.GetPlayerLevelString(n_Player_Level));
    if (txt_PlayerUpgradePercent)
        txt_PlayerUpgradePercent->SetText(FormatFloat(ShownPercent(f_Player_Upgrade_Percent)) + "%");
    // The slider takes the raw value, while the text beside it takes the one prepared by
    // ShownPercent.
    if (sd_Upgrade) sd_Upgrade->value = f_Player_Upgrade_Percent;
    if (txt_VaccineCount) txt_VaccineCount->SetText(std::to_string(n_Vaccine_Count));
    if (txt_ShipPartsCount)
        txt_ShipPartsCount->SetText("완성도:" + std::to_string(ShownParts(n_Parts_Count)) + "/9\r\nComplete");
    if (txt_PoopNeddlePower) txt_PoopNeddlePower->SetText(tables.ShowPowerOfPoopNeddleValueAndText(n_Player_Level));
    // The rate line shows the rate the next game pays out: that of the stage reached.
    if (txt_ScoreRate) txt_ScoreRate->SetText(tables.ShowScoringRateValueAndText(n_Game_Level));
    if (txt_NickName) txt_NickName->SetText(str_NickName);
}

// Despite its name it stores nothing; it brings the screen in line with the fields. It should run
// once per menu, because each call would start another independent showcase on the ship model.
void StartGame_Manage_Ctrl::SetGameSettingValue() {
    ShowRecordTexts();
    // Two separate models: this one cycles through all the parts, the other shows what the player
    // has collected.
    if (ctrl_ShowShip_Model) ctrl_ShowShip_Model->ShowAllShipPartsWithAnimation();
    if (ctrl_Ship_Model) {
        ctrl_Ship_Model->StopShowAllShips();
        // With 3 parts collected, entries 0 to 2 are shown. With none the call is skipped and the
        // model stays as it was laid out.
        if (n_Parts_Count >= 1) ctrl_Ship_Model->ShowShipParts(n_Parts_Count);
    }

    if (b_PlaySound) {
        if (as_Bg_Player) as_Bg_Player->Play();
        ShowMusicIcon(0);
    } else {
        if (as_Bg_Player) as_Bg_Player->Pause();
        ShowMusicIcon(1);
    }
}

// Each language is checked against its own list, so an index past the end of one leaves that text
// unchanged while the other still updates.
void StartGame_Manage_Ctrl::ShowTips() {
    const auto i = static_cast<std::size_t>(n_Tips_Index);
    if (txt_KorTips && i < str_Tips_Content_Kor.size()) txt_KorTips->SetText(str_Tips_Content_Kor[i]);
    if (txt_EngTips && i < str_Tips_Content_Eng.size()) txt_EngTips->SetText(str_Tips_Content_Eng[i]);
}

Sequence StartGame_Manage_Ctrl::ShowAllTips() {
    for (;;) {
        ShowTips();
        co_await Wait(TIP_SECONDS);
        // The English list sets the length of the round: with 5 tips the index goes from 4 back to
        // 0.
        if (++n_Tips_Index >= static_cast<int>(str_Tips_Content_Eng.size())) n_Tips_Index = 0;
    }
}

// Sets the text before the sequence reveals the panel, so the panel does not open on an earlier
// message.
void StartGame_Manage_Ctrl::ShowAlertMessage(const std::string& str) {
    if (txt_Alert_Message) txt_Alert_Message->SetText(str);
    StartSequence(*this, ShowAlertMessage());
}

Sequence StartGame_Manage_Ctrl::ShowAlertMessage() {
    if (GameObject* panel = go_Alert_Message.get()) panel->SetActive(true);
    co_await Wait(ALERT_SECONDS);
    // Looked up again, because the panel may have gone during the wait.
    if (GameObject* panel = go_Alert_Message.get()) panel->SetActive(false);
}

// Flips the setting and applies it to the menu's own player and icon first, then to the store and
// the engine.
void StartGame_Manage_Ctrl::SetSoundSetting() {
    b_PlaySound = !b_PlaySound;
    if (b_PlaySound) {
        if (as_Bg_Player) as_Bg_Player->Play();
        ShowMusicIcon(0);
    } else {
        if (as_Bg_Player) as_Bg_Player->Pause();
        ShowMusicIcon(1);
    }
    // Kept, so the menu opens the next time as the player left it; music on every
    // other screen follows it too.
    Prefs().SetInt(keys::PLAY_SOUND, b_PlaySound ? 1 : 0);
    // Must follow the write above: this call is handed the engine, not the new value.
    ApplyStoredPlayerSettings(Engine::Current());
}

// Index 0 is the icon for music on and 1 for music off. An index without an icon leaves the
// current picture in place.
void StartGame_Manage_Ctrl::ShowMusicIcon(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (!btn_Bg_Player || i >= as_Bg_Player_Icons.size()) return;
    if (auto* image = btn_Bg_Player->gameObject().GetComponent<UiImage>()) image->sprite = as_Bg_Player_Icons[i];
}

// A game needs at least one vaccine in hand, but none is spent here: with 1 the map opens and the
// count stays 1, with 0 the alert appears and the menu remains.
void StartGame_Manage_Ctrl::ClickStartGame() {
    if (n_Vaccine_Count <= 0) {
        ShowAlertMessage(NO_VACCINE_ALERT);
        return;
    }
    Engine::Current().scenes().LoadScene("SelectScene");
}

void StartGame_Manage_Ctrl::ClickGameStore() { Engine::Current().scenes().LoadScene("StoreScene"); }
void StartGame_Manage_Ctrl::ClickGameRank() { Engine::Current().scenes().LoadScene("GameRank"); }
void StartGame_Manage_Ctrl::ClickGameStory() { Engine::Current().scenes().LoadScene("StoryScene"); }
void StartGame_Manage_Ctrl::ClickGameGuide() { Engine::Current().scenes().LoadScene("GameGuide"); }

void StartGame_Manage_Ctrl::ClickCloseButton() {
    if (ctrl_Dialog) ctrl_Dialog->Show();
}

// Saves first, since either branch may end the application. When there is an ad placement, Quit is
// not called here and what follows is left to that placement.
void StartGame_Manage_Ctrl::ClickYesOnDialog() {
    SaveGameSetting();
    if (ctrl_Admob) ctrl_Admob->ShowFullAdmobScreen();
    else Engine::Current().Quit();  // no placement on this menu: nothing to show, leave at once
}

void StartGame_Manage_Ctrl::ClickNoOnDialog() {
    if (ctrl_Dialog) ctrl_Dialog->Close();
}

// The sum stops at the integer limit instead of wrapping to a negative count, which ClickStartGame
// would take for no vaccines. The new count applies at once, so a player at 0 who is given 1 can
// start.
void StartGame_Manage_Ctrl::RewardGetVaccine(int _count) {
    n_Vaccine_Count = SaturatingAdd(n_Vaccine_Count, _count);
    if (txt_VaccineCount) txt_VaccineCount->SetText(std::to_string(n_Vaccine_Count));
    SaveGameSetting();  // a reward on screen is a reward on disk, whatever happens next
}

// Does nothing until GetGameSettingValue has finished, so a menu destroyed before loading leaves
// the stored count alone.
void StartGame_Manage_Ctrl::SaveGameSetting() {
    if (loaded_) Prefs().SetInt(keys::VACCINE_COUNT, n_Vaccine_Count);
}

}  // namespace pi
