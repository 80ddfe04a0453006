#pragma once
// The game's pause: the top bar's pause button, P or Escape on a desktop keyboard
// (Escape is the back key on Android), a gamepad's Start, and the window losing the
// player (focus, minimising, the background, a hidden browser tab) all stop the whole
// game through the engine's pause and show the pause overlay. Resume counts 3-2-1
// with the game still standing, then lets it go on; the overlay also opens the sound
// settings and leaves to the main menu. It runs while the game is paused.
#include <functional>

#include "game/game_inputs.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

namespace pi {

class SettingsPanelCtrl;

class GamePauseCtrl : public Behaviour {
public:
    static constexpr double COUNTDOWN_STEP_SECONDS = 0.6;  // each of 3, 2, 1
    static constexpr int COUNTDOWN_FROM = 3;

    // ---- scene settings ----
    Ref<GameObject> go_PauseOverlay;  // the dim and everything of the pause, hidden in play
    Ref<GameObject> go_PausePanel;    // the panel with its buttons, hidden during the countdown
    Ref<Text> txt_Countdown;          // the 3-2-1, hidden outside the countdown
    Ref<SettingsPanelCtrl> ctrl_Settings;
    /// How leaving reaches the menu (the game's save and the scene load); set up with the scene.
    std::function<void()> leaveToMenu;

    void Awake() override;
    void Update() override;

    /// What a press of the pause key means now (P, Escape off Android, a gamepad's Start):
    /// Pause, Resume, or nothing (false) while counting down or when it closes the settings.
    bool PauseKeyMeans(GameInputs::Action& out);
    /// Carries out a pause (the top bar's button asks for it through GameInputs): stops the game and shows the overlay.
    void ClickPause();
    /// Bound to the overlay's resume button: the countdown, then play goes on.
    void ClickResume();
    /// Bound to the overlay's settings button.
    void ClickSettings();
    /// Bound to the overlay's leave button.
    void ClickLeave();

    bool isPaused() const;
    bool isCountingDown() const { return countdownLeft_ > 0; }

private:
    void ShowPanel();
    void EndCountdown();
    double countdownLeft_ = 0;
};

}  // namespace pi
