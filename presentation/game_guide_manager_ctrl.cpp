/*
 * Switches between two guide panels and leaves for the menu. Each tab handler sets both panels, so
 * the result does not depend on which was showing, and an unset panel is skipped.
 */
#include "presentation/game_guide_manager_ctrl.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace pi {

void GameGuideManager_Ctrl::Update() {
    // An empty link ignores the call, so no check is needed.
    if (CurrentInput().IsBackKeyDown()) ctrl_AdMobBanner.ShowFullAdmobScreen();
}

void GameGuideManager_Ctrl::ClickHowtoPlay() {
    if (go_HowToPlay) go_HowToPlay->SetActive(true);
    if (go_LevelUp) go_LevelUp->SetActive(false);
}

void GameGuideManager_Ctrl::ClickLevelUpPlayer() {
    if (go_HowToPlay) go_HowToPlay->SetActive(false);
    if (go_LevelUp) go_LevelUp->SetActive(true);
}

void GameGuideManager_Ctrl::ClickHomeButton() { Engine::Current().scenes().LoadScene("StartGame"); }

}  // namespace pi
