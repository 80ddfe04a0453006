/*
 * Moves one falling poop and settles what a contact costs. Start records the sway centre that
 * Update swings around, and Update also removes the poop below the screen. Contacts go through
 * GameManagerCtrl, whose state gates them and whose umbrella flag decides between losing the
 * umbrella and losing a life.
 */
#include "game/poop_enemy_ctrl.h"

#include <cmath>

#include "game/game_manager_ctrl.h"
#include "game/player_ctrl.h"
#include "game/player_hit_feedback.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace pi {

void PoopEnemyCtrl::Start() {
    cs_PlayerCtrl = CurrentWorld().FindObjectOfType<PlayerCtrl>();
    startPos = transform().position();
}

void PoopEnemyCtrl::Update() {
    if (b_PingPong_Movement || b_Diffusion_Movement) {
        // The engine's clock, not the poop's age: every swaying poop swings in step.
        const float t = static_cast<float>(CurrentTime().time);
        const Vec3 p = transform().position();
        // x is computed from the fixed centre rather than added to, so no drift builds up. With
        // the defaults it stays within 1.5 units of startPos.x. y is written back as read, which
        // leaves the fall to the rigid body.
        transform().SetPosition({startPos.x + delta * std::sin(t * speed), p.y, startPos.z});
    }
    if (transform().position().y < REMOVE_BELOW_Y) Destroy(gameObject());
}

void PoopEnemyCtrl::StopAndExplode() {
    if (Rigidbody2D* rb = rb_MyRigid.get()) {
        rb->SetVelocity({0, 0});
        // Zero velocity alone would not last under gravity; a kinematic body is no longer pulled
        // down.
        rb->SetKinematic(true);
    }
    if (Animator* a = at_MyAnimator.get()) a->SetTrigger("tri_PoopExplosion");
}

void PoopEnemyCtrl::OnTriggerEnter2D(Collider2D& other) {
    // Contacts are only delivered between live objects, so the other one still exists here.
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    if (gm.m_GameState != GAMESTATE::START) return;
    static const Tag kPlayer("Player"), kGround("Ground"), kWeapon("Weapon");
    const Tag& tag = other.tag();
    if (tag == kPlayer) {
        // With no player found, the touch costs neither umbrella nor life.
        if (!cs_PlayerCtrl) return;
        if (gm.b_Have_Umberlla_Item) {
            StopAndExplode();
            gm.SetPlayer_Umberlla_Item(false);  // the umbrella takes this one
        } else {
            StopAndExplode();
            gm.f_PlayerLifeCount -= 1;
            if (auto* feedback = cs_PlayerCtrl->gameObject().GetComponent<PlayerHitFeedback>()) feedback->ShowHit();
            // The life is taken off first, so both checks run on the new count.
            gm.CheckGameEndState();
            gm.CheckGameResultState();
        }
    } else if (tag == kGround) {
        if (Animator* a = at_MyAnimator.get()) a->SetTrigger("tri_PoopExplosion");  // keeps falling
    } else if (tag == kWeapon) {
        Destroy(gameObject());
    }
}

}  // namespace pi
