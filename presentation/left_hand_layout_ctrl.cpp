#include "presentation/left_hand_layout_ctrl.h"

#include "platform/engine/game_object.h"
#include "presentation/player_settings.h"

namespace pi {

void LeftHandLayoutCtrl::Start() {
    if (CurrentPlayerSettings().leftHanded) Apply(true);
}

void LeftHandLayoutCtrl::Update() {
    if (CurrentPlayerSettings().leftHanded != applied_) Apply(!applied_);
}

void LeftHandLayoutCtrl::Apply(bool leftHanded) {
    // Mirroring twice is the identity, so each change mirrors once: an object on the
    // canvas about the canvas's middle, one inside a panel about the panel's middle.
    for (const Ref<GameObject>& ref : go_Mirrored)
        if (GameObject* g = ref.get()) {
            Vec3 p = g->transform().localPosition();
            const float middle = g->transform().parent() ? 0.0f : CANVAS_MIDDLE;
            p.x = 2 * middle - p.x;
            g->transform().SetLocalPosition(p);
        }
    applied_ = leftHanded;
}

}  // namespace pi
