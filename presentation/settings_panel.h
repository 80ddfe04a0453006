#pragma once
// The settings panel's layout, shared by the main menu and the game's pause.
#include "platform/engine/world.h"

namespace pi {

class SettingsPanelCtrl;

/// A hidden panel "go_SettingsPanel" over the whole canvas (taking every tap under it),
/// drawn in the Overlay layer above `overlayOrder`, with the buttons "btn_MusicDown",
/// "btn_MusicUp", "btn_EffectsDown", "btn_EffectsUp", "btn_Vibration", "btn_OnlineScores" and "btn_CloseSettings".
/// `extraRows` rows of room are left above the close button, at SettingsPanelRowY(0), (1)...,
/// for rows a screen adds (children of "go_SettingsPanel").
SettingsPanelCtrl& BuildSettingsPanel(World& w, int overlayOrder, int extraRows = 0);

/// The distance between two rows of the panel.
inline constexpr float kSettingsRowStep = 155.0f;
/// Where extra row `extraRow` (from 0) stands, relative to the panel's centre.
float SettingsPanelRowY(int extraRow);

}  // namespace pi
