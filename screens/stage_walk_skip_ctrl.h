#pragma once
// StageWalkSkipCtrl: a tap on the stage map skips the figure's walk to its end. The rest
// of the walk's animation runs at once, its events in order (the check marks of the
// steps passed, the final stage's card, MoveGameStage), so a skipped walk opens exactly
// what the whole walk would have opened, only sooner.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace pi {

class Animator;

class StageWalkSkipCtrl : public Behaviour {
public:
    Ref<Animator> at_Walk;  // scene setting: the figure's animator
    /// Bound to the tap over the whole map: ends a walk under way; nothing once it is over.
    void ClickSkipWalk();
};

}  // namespace pi
