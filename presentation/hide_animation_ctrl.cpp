/*
 * Deactivates the animator's object without destroying it, so it can be activated again.
 */
#include "presentation/hide_animation_ctrl.h"

#include "platform/engine/game_object.h"

namespace pi {

void HideAnimationCtrl::OnStateExit(Animator& animator, const StateInfo& /*stateInfo*/, int /*layerIndex*/) {
    animator.gameObject().SetActive(false);
}

}  // namespace pi
