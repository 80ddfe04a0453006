/*
 * Keeps a working copy of the player's settings and writes it back after each click. Open() loads
 * the copy; a click method changes one field and calls Changed(), which saves, applies and
 * redraws. Open() has to come before the first click, because Changed() saves the working copy and
 * not just the clicked field.
 */
#include "presentation/settings_panel_ctrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace pi {
namespace {

// Whole tenths, so that ten steps down always reach silence exactly.
float Stepped(float volume, int step) {
    // 0.7 with step -1 gives 7 - 1 = 6, so 0.6. An uneven 0.74 is first pulled to 7, and a step up
    // from 1.0 is clamped from 11 to 10.
    const float tenths = std::round(volume * 10.0f) + static_cast<float>(step);
    return std::clamp(tenths, 0.0f, 10.0f) / 10.0f;
}

// Rounding keeps a float just under a whole percent from losing one in the cast.
std::string Percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%"; }

}  // namespace

void SettingsPanelCtrl::Open() {
    settings_ = PlayerSettings::Load();
    Show();
    if (go_Panel) go_Panel->SetActive(true);
}

bool SettingsPanelCtrl::isOpen() const { return go_Panel && go_Panel->activeSelf(); }

void SettingsPanelCtrl::ClickCloseSettings() {
    if (go_Panel) go_Panel->SetActive(false);
}

void SettingsPanelCtrl::ClickMusicVolume(int step) {
    settings_.musicVolume = Stepped(settings_.musicVolume, step);
    Changed();
}

void SettingsPanelCtrl::ClickEffectsVolume(int step) {
    settings_.effectsVolume = Stepped(settings_.effectsVolume, step);
    Changed();
}

void SettingsPanelCtrl::ClickVibration() {
    settings_.vibration = !settings_.vibration;
    Changed();
}

void SettingsPanelCtrl::ClickLeftHanded() {
    settings_.leftHanded = !settings_.leftHanded;
    Changed();
}

void SettingsPanelCtrl::ClickReduceFlashing() {
    settings_.reduceFlashing = !settings_.reduceFlashing;
    Changed();
}

void SettingsPanelCtrl::Changed() {
    // The panel shows musicOn but has no button for it, so the stored value wins over the older
    // copy.
    settings_.musicOn = PlayerSettings::Load().musicOn;  // the menu's toggle may have moved meanwhile
    settings_.Save();
    ApplyPlayerSettings(Engine::Current(), settings_);
    Show();
}

// Each Ref is tested by itself, so a missing widget doesn't stop the others from updating.
void SettingsPanelCtrl::Show() {
    if (sd_MusicVolume) sd_MusicVolume->value = settings_.musicVolume;
    if (sd_EffectsVolume) sd_EffectsVolume->value = settings_.effectsVolume;
    if (txt_MusicVolume)
        txt_MusicVolume->SetText(settings_.musicOn ? Percent(settings_.musicVolume)
                                                   : Percent(settings_.musicVolume) + " (꺼짐 Off)");
    if (txt_EffectsVolume) txt_EffectsVolume->SetText(Percent(settings_.effectsVolume));
    if (txt_Vibration)
        txt_Vibration->SetText(settings_.vibration ? "진동 켜짐 (Vibration on)" : "진동 꺼짐 (Vibration off)");
    if (txt_LeftHanded)
        txt_LeftHanded->SetText(settings_.leftHanded ? "왼손 배치 켜짐 (Left-handed on)"
                                                     : "왼손 배치 꺼짐 (Left-handed off)");
    if (txt_ReduceFlashing)
        txt_ReduceFlashing->SetText(settings_.reduceFlashing ? "번쩍임 줄임 켜짐\r\n(Reduce flashing on)"
                                                             : "번쩍임 줄임 꺼짐\r\n(Reduce flashing off)");
}

}  // namespace pi
