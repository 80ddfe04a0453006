/*
 * Advances the shoot gauge each frame and mirrors it on the bar. The amount and the ready flag
 * live in GameManagerCtrl, where GameBot reads them too, so a drop of the amount below 100 there
 * starts a new fill.
 */
#include "game/btn_shoot_ctrl.h"

#include "game/game_manager_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"

namespace pi {

void BtnShootCtrl::Update() {
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    // Not capped: the last step may pass 100, and the bar simply shows full.
    if (gm.f_LoadingBar_CurrentAmount < 100.0f) {
        // The flag follows the amount before this step: 99 plus a step of 2 gives 101 but stays
        // not ready until the next frame.
        gm.b_IsShoot_HandCop = false;
        gm.f_LoadingBar_CurrentAmount += gm.f_Speed_Fill_LoadingBar * static_cast<float>(CurrentTime().deltaTime);
    } else {
        gm.b_IsShoot_HandCop = true;
    }
    if (GameObject* bar = tr_LoadingBar.get())
        if (UiImage* image = bar->GetComponent<UiImage>()) image->fillAmount = gm.f_LoadingBar_CurrentAmount / 100.0f;
}

void BtnShootCtrl::SetCommonHandPoopNeddle() { SetHandSpriteImage(0); }

void BtnShootCtrl::SetSpecialHandPoopNeddle() { SetHandSpriteImage(1); }

void BtnShootCtrl::SetHandSpriteImage(int _index) {
    if (_index < 0 || static_cast<std::size_t>(_index) >= spr_Images_Array.size()) return;
    if (GameObject* hand = go_Shoot_Hand.get())
        if (UiImage* image = hand->GetComponent<UiImage>())
            image->sprite = spr_Images_Array[static_cast<std::size_t>(_index)];
}

}  // namespace pi
