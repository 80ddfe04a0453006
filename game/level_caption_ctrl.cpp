/*
 * Writes the caption once, at Start, so a later change of n_Game_Level leaves the text alone.
 */
#include "game/level_caption_ctrl.h"

#include <string>

#include "game/game_manager_ctrl.h"

namespace pi {

std::string LevelCaptionCtrl::Caption(int stage) { return std::to_string(stage) + "단계"; }

void LevelCaptionCtrl::Start() {
    if (Text* t = txt_Caption.get()) t->SetText(Caption(GameManagerCtrl::Instance().n_Game_Level));
}

}  // namespace pi
