#pragma once
// HideAnimationCtrl: a state-exit hook that hides the object whose animator left the
// state it is attached to (the object stays in the scene, inactive).
#include "platform/anim/animator.h"

namespace pi {

class HideAnimationCtrl : public StateMachineHook {
public:
    /// Sets the animator's object inactive.
    void OnStateExit(Animator& animator, const StateInfo& stateInfo, int layerIndex) override;
};

}  // namespace pi
