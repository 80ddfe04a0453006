#pragma once
// The settings panel, opened from the main menu and from the game's pause: music and
// effects loudness in steps of a tenth, and four switches: vibration, the left-handed
// layout and reduced flashing. Every change is saved at once and takes effect at once
// (it also works while the game is paused: the controls move under the panel).
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"
#include "presentation/player_settings.h"

namespace pi {

class SettingsPanelCtrl : public Behaviour {
public:
    // ---- scene settings ----
    Ref<GameObject> go_Panel;  // the panel with its backdrop, hidden until opened
    Ref<Slider> sd_MusicVolume, sd_EffectsVolume;
    Ref<Text> txt_MusicVolume, txt_EffectsVolume, txt_Vibration, txt_LeftHanded, txt_ReduceFlashing;

    /// Reads the stored settings and shows the panel.
    void Open();
    bool isOpen() const;
    /// Bound to the panel's close button.
    void ClickCloseSettings();
    /// Bound to the minus (-1) and plus (+1) buttons of each volume.
    void ClickMusicVolume(int step);
    void ClickEffectsVolume(int step);
    /// Bound to the vibration button: on becomes off and back.
    void ClickVibration();
    /// Bound to the left-handed button: the joystick and the shoot button change sides.
    void ClickLeftHanded();
    /// Bound to the reduce-flashing button.
    void ClickReduceFlashing();

    const PlayerSettings& settings() const { return settings_; }

private:
    void Changed();
    void Show();
    PlayerSettings settings_;
};

}  // namespace pi
