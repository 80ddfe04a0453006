/*
 * Turns the joystick value into facing, walk animation and velocity on each update, and a fire
 * request into a needle. The state held by GameManagerCtrl gates both, and firing also reads and
 * resets the gauge and needle index there. Scene references are tested before use, so an unset one
 * loses its own effect or falls back.
 */
#include "game/player_ctrl.h"

#include <algorithm>
#include <cmath>

#include "game/btn_shoot_ctrl.h"
#include "game/game_inputs.h"
#include "game/game_manager_ctrl.h"
#include "game/shot_feedback.h"
#include "platform/anim/animator.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/widgets.h"

namespace pi {

void PlayerCtrl::Update() {
    const GameManagerCtrl& gm = GameManagerCtrl::Instance();
    if (gm.m_GameState == GAMESTATE::START || gm.m_GameState == GAMESTATE::BONUS) {
        const Joystick* stick = btn_Joystick.get();
        MovePlayer(Engine::Current().System<GameInputs>().Joystick(stick ? stick->Horizontal() : 0.0f));
    }
    CheckScreenBoundary();
}

void PlayerCtrl::MovePlayer(float _horizontal) {
    if (SpriteRenderer* sr = sr_MySpriteRenter.get()) {
        // Exactly 0 matches neither branch, so a player who stops keeps the last facing.
        if (_horizontal > 0) sr->flipX = false;
        else if (_horizontal < 0) sr->flipX = true;
    }
    if (Animator* a = at_MyAnimator.get()) a->SetFloat("f_Speed", std::fabs(_horizontal));
    // Only x is replaced: at speed 4, a value of -0.5 gives -2 units per second, while vertical
    // motion carries on.
    if (Rigidbody2D* rb = rb_MyRigidBody.get()) rb->SetVelocity({f_PlayerSpeed * _horizontal, rb->velocity().y});
}

void PlayerCtrl::CheckScreenBoundary() {
    const Camera& camera = Camera::Main();
    Vec3 viewport = camera.WorldToViewportPoint(transform().position());
    // A viewport x of 0.97 becomes 0.95; y and depth pass through unchanged for the conversion
    // back.
    viewport.x = std::clamp(viewport.x, VIEWPORT_MIN_X, VIEWPORT_MAX_X);
    transform().SetPosition(camera.ViewportToWorldPoint(viewport));
}

void PlayerCtrl::ShootHandCop() {
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    if (gm.m_GameState != GAMESTATE::START || !gm.b_IsShoot_HandCop) {
        if (ShotFeedback* f = ctrl_ShotFeedback.get(); f && gm.m_GameState != GAMESTATE::END) f->Refused();
        return;
    }
    // A negative index becomes huge in this cast and fails the bounds test below.
    const auto index = static_cast<std::size_t>(gm.n_HandCopIndex);
    if (index < go_HandCopArray.size() && go_HandCopArray[index]) {
        const GameObject* spawn = go_HandCopSpawn.get();
        Instantiate(go_HandCopArray[index], spawn ? spawn->transform().position() : transform().position());
    }
    gm.f_LoadingBar_CurrentAmount = 0;
    if (ShotFeedback* f = ctrl_ShotFeedback.get()) f->Fired();
    // Needle 1 lasts for one shot, then index and button return to the common needle together.
    if (gm.n_HandCopIndex == 1) {
        gm.n_HandCopIndex = 0;
        if (BtnShootCtrl* button = ctrl_BtnShoot.get()) button->SetCommonHandPoopNeddle();
    }
}

void PlayerCtrl::SetPlayerWinState() {
    if (SoundPlayer* s = gameObject().GetComponent<SoundPlayer>()) s->Play();
    if (Animator* a = at_MyAnimator.get()) a->SetTrigger("tri_Win");
}

void PlayerCtrl::SetPlayerDieState() {
    if (Rigidbody2D* rb = rb_MyRigidBody.get()) {
        rb->SetKinematic(true);
        // A kinematic body ignores gravity but still moves at its velocity, so that is cleared
        // too.
        rb->SetVelocity({0, 0});
    }
    if (Animator* a = at_MyAnimator.get()) a->SetTrigger("tri_Die");
}

void PlayerCtrl::SetPlayerUmberllaItem(bool flag) {
    if (GameObject* umbrella = go_Player_Umberlla.get()) umbrella->SetActive(flag);
}

}  // namespace pi
