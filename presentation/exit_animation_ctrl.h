#pragma once
// ExitAnimationCtrl: a state-exit hook that destroys the object whose animator left the
// state it is attached to (one-shot animations: explosions, needle hits).
#include "platform/anim/animator.h"

namespace pi {

class ExitAnimationCtrl : public StateMachineHook {
public:
    /// Destroys the animator's object (at the end of the frame).
    void OnStateExit(Animator& animator, const StateInfo& stateInfo, int layerIndex) override;
};

}  // namespace pi
