#pragma once
// GameResultEventHandler: the hook through which the win and lose banners' animations
// open the result panel when they end (an animation event calls ShowGameResultPanel).
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace pi {

class Animator;
class GameManagerCtrl;

class GameResultEventHandler : public Behaviour {
public:
    Ref<GameManagerCtrl> ctrl_GameManager;  // scene setting

    /// Asks the game controller for the rewards and the result panel.
    void ShowGameResultPanel();

    /// An animation event calling ShowGameResultPanel of the handler on the animator's
    /// object or its parents (banners put their animator on a child).
    static void OnAnimationEvent(Animator& animator);
};

}  // namespace pi
