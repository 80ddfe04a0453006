#include "screens/stage_walk_skip_ctrl.h"

#include "platform/anim/animator.h"

namespace pi {

void StageWalkSkipCtrl::ClickSkipWalk() {
    Animator* walk = at_Walk.get();
    if (!walk) return;
    // A walk asked for on this very frame has not begun yet: begin it, then end it.
    if (walk->currentState().rfind("Walk_", 0) != 0) walk->Advance(0);
    if (walk->currentState().rfind("Walk_", 0) != 0) return;
    // Advancing by what is left fires every event still ahead, in time order.
    walk->Advance(walk->stateLength() - walk->stateTime());
}

}  // namespace pi
