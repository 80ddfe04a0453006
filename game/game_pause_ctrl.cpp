/*
 * Holds the game still through the engine's Player pause reason. ClickPause sets that reason and
 * shows the overlay, ClickResume only starts a countdown, and Update runs it down until
 * EndCountdown lifts the reason. Whether the game is paused is read from the engine; the only
 * progress kept here is countdownLeft_.
 */
#include "game/game_pause_ctrl.h"

#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "presentation/settings_panel_ctrl.h"

namespace pi {

void GamePauseCtrl::Awake() {
    // Update has to run during the pause, since it counts down to its end.
    runsWhilePaused = true;
    if (go_PauseOverlay) go_PauseOverlay->SetActive(false);
}

bool GamePauseCtrl::isPaused() const { return Engine::Current().IsPausedBy(PauseReason::Player); }

void GamePauseCtrl::Update() {
    Engine& engine = Engine::Current();
    // The window went away: hold the game's own pause too, so it waits for the player
    // after the window comes back; a countdown under way starts over from the overlay.
    if (engine.IsPausedBy(PauseReason::Focus) && (!isPaused() || isCountingDown())) ClickPause();

    if (!isCountingDown()) return;
    countdownLeft_ -= engine.time().unscaledDeltaTime;
    if (countdownLeft_ <= 1e-9) {
        EndCountdown();
        return;
    }
    // Rounds up to the step being counted: 1.5 s left is 2.5 steps and shows 3, 0.6 s left shows
    // 1. The small subtraction keeps a rounding error just above a whole step from showing the
    // next number up.
    if (txt_Countdown)
        txt_Countdown->SetText(
            std::to_string(static_cast<int>(std::ceil(countdownLeft_ / COUNTDOWN_STEP_SECONDS - 1e-9))));
}

bool GamePauseCtrl::PauseKeyMeans(GameInputs::Action& out) {
    if (!isPaused()) {
        out = GameInputs::Action::Pause;
        return true;
    }
    if (ctrl_Settings && ctrl_Settings->isOpen()) {
        ctrl_Settings->ClickCloseSettings();
        return false;
    }
    if (isCountingDown()) return false;
    out = GameInputs::Action::Resume;
    return true;
}

void GamePauseCtrl::ClickPause() {
    Engine::Current().SetPaused(PauseReason::Player, true);
    // Zero drops a countdown under way, so Update cannot end the pause just asked for.
    countdownLeft_ = 0;
    ShowPanel();
}

void GamePauseCtrl::ClickResume() {
    if (!isPaused() || isCountingDown()) return;
    if (ctrl_Settings) ctrl_Settings->ClickCloseSettings();
    countdownLeft_ = COUNTDOWN_STEP_SECONDS * COUNTDOWN_FROM;
    if (go_PausePanel) go_PausePanel->SetActive(false);
    if (txt_Countdown) {
        txt_Countdown->SetText(std::to_string(COUNTDOWN_FROM));
        txt_Countdown->gameObject().SetActive(true);
    }
}

void GamePauseCtrl::ClickSettings() {
    if (ctrl_Settings) ctrl_Settings->Open();
}

void GamePauseCtrl::ClickLeave() {
    if (ctrl_Settings) ctrl_Settings->ClickCloseSettings();
    if (leaveToMenu) leaveToMenu();  // loading the scene lifts the pause
}

void GamePauseCtrl::ShowPanel() {
    if (go_PauseOverlay) go_PauseOverlay->SetActive(true);
    if (go_PausePanel) go_PausePanel->SetActive(true);
    if (txt_Countdown) txt_Countdown->gameObject().SetActive(false);
}

void GamePauseCtrl::EndCountdown() {
    countdownLeft_ = 0;
    if (go_PauseOverlay) go_PauseOverlay->SetActive(false);
    // Lifts the Player reason only; a Focus pause is not touched here.
    Engine::Current().SetPaused(PauseReason::Player, false);
}

}  // namespace pi
