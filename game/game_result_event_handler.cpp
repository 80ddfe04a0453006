/*
 * Passes an animation event on to the game controller: the climb from the animator's object stops
 * at the first handler, and without a handler or controller nothing happens.
 */
#include "game/game_result_event_handler.h"

#include "game/game_manager_ctrl.h"
#include "platform/anim/animator.h"

namespace pi {

void GameResultEventHandler::ShowGameResultPanel() {
    if (GameManagerCtrl* gm = ctrl_GameManager.get()) gm->ShowGameResultOverPanel();
}

void GameResultEventHandler::OnAnimationEvent(Animator& animator) {
    for (GameObject* g = &animator.gameObject(); g != nullptr; g = g->transform().parent())
        if (auto* handler = g->GetComponent<GameResultEventHandler>()) {
            handler->ShowGameResultPanel();
            return;
        }
}

}  // namespace pi
