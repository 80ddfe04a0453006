#pragma once
// The settings panel's layout, shared by the main menu and the game's pause.
#include "platform/engine/world.h"

namespace pi {

class SettingsPanelCtrl;

/// A hidden panel "go_SettingsPanel" over the whole canvas (taking every tap under it),
/// drawn in the Overlay layer above `overlayOrder`, with the buttons "btn_MusicDown",
/// "btn_MusicUp", "btn_EffectsDown", "btn_EffectsUp", "btn_Vibration", "btn_OnlineScores" and "btn_CloseSettings".
SettingsPanelCtrl& BuildSettingsPanel(World& w, int overlayOrder);

}  // namespace pi
