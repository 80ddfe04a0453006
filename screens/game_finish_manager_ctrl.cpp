#include "screens/game_finish_manager_ctrl.h"

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "ads/admob_banner_ctrl.h"

namespace pi {

void GameFinishManager_Ctrl::Update() {
    if (!CurrentInput().IsBackKeyDown()) return;
    if (ctrl_AdmobBanner) ctrl_AdmobBanner->ShowFullAdmobScreen();
    Engine::Current().Quit();
}

void GameFinishManager_Ctrl::ClickHomeButton() {
    SetGameSettingValue();
    Engine::Current().scenes().LoadScene("StartGame");
}

void GameFinishManager_Ctrl::SetGameSettingValue() {
    // One press, one reset: the six keys change together. Best score, items, nickname
    // and the sound setting are kept.
    KeyValueStore& prefs = Prefs();
    prefs.Batch([&] {
        prefs.SetInt(keys::COIN_COUNT, 0);
        prefs.SetInt(keys::PLAYER_LEVEL, 1);
        prefs.SetInt(keys::POOPOO_GAMELEVEL, 1);
        prefs.SetFloat(keys::PLAYER_UPGRADE_PERCENT, 1.0f);
        prefs.SetInt(keys::PARTS_COUNT, 0);
        prefs.SetInt(keys::VACCINE_COUNT, 1);
    });
}

}  // namespace pi
