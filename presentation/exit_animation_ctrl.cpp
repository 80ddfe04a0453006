/*
 * Ignores which state or layer ended; the animator's whole object goes.
 */
#include "presentation/exit_animation_ctrl.h"

#include "platform/engine/engine.h"

namespace pi {

void ExitAnimationCtrl::OnStateExit(Animator& animator, const StateInfo& /*stateInfo*/, int /*layerIndex*/) {
    Destroy(animator.gameObject());
}

}  // namespace pi
