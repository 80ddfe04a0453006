#pragma once
// BtnShootCtrl: the shoot button's gauge. It fills the game controller's loading bar
// over time in every game state, marks the needle ready on the frame after the bar is
// full, and shows the hand holding the needle the next shot fires.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace pi {

class BtnShootCtrl : public Behaviour {
public:
    // ---- fields, in the game's declaration order; all scene settings ----
    Ref<GameObject> tr_LoadingBar;              // carries the bar's UiImage; its fill shows the gauge
    std::vector<std::string> spr_Images_Array;  // hand sprites: 0 common needle, 1 big hand needle
    Ref<GameObject> go_Shoot_Hand;              // carries the hand's UiImage

    /// Fills the gauge (or marks it ready) and shows its fill.
    void Update() override;

    /// Shows hand picture 0.
    void SetCommonHandPoopNeddle();
    /// Shows hand picture 1.
    void SetSpecialHandPoopNeddle();
    /// Shows hand picture `_index` on the button.
    void SetHandSpriteImage(int _index);
};

}  // namespace pi
