#include "game/hand_cop_ctrl.h"

#include "game/game_manager_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/physics.h"
#include "platform/text/number_format.h"

namespace pi {

void HandCopCtrl::Start() { b_IsHit = false; }

void HandCopCtrl::Update() {
    const GameManagerCtrl& gm = GameManagerCtrl::Instance();
    if (Rigidbody2D* rb = rb_MyRigidBody.get()) rb->AddForce({0, f_MoveSpeed * gm.f_shootSpeed}, ForceMode::Continuous);
    // Nothing else clears a needle that flew past the chief.
    if (transform().position().y > REMOVE_ABOVE_Y) Destroy(gameObject());
}

void HandCopCtrl::PlayHitSound(std::size_t index) {
    if (index < as_HitEffectSounds.size())
        if (SoundPlayer* s = as_HitEffectSounds[index].get()) s->Play();
}

void HandCopCtrl::SetNonRigidBodySettingAndExplosion() {
    if (Rigidbody2D* rb = rb_MyRigidBody.get()) {
        rb->SetVelocity({0, -1});
        rb->SetKinematic(true);
    }
}

void HandCopCtrl::OnTriggerEnter2D(Collider2D& other) {
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    if (b_IsHit || gm.IsGameEndState()) return;
    const bool big = gameObject().tag != "Hand_Cop";
    int score = 0;
    float damage = 0;
    const std::string& tag = other.tag();
    if (tag == "Buttock") {
        PlayHitSound(1);
        SetNonRigidBodySettingAndExplosion();
        if (Animator* a = at_MyAnimator.get()) a->SetTrigger("tri_HitOther");
        b_IsHit = true;
        score = big ? gm.pt_Hit_OtherPart * 10 : gm.pt_Hit_OtherPart;
        damage = big ? gm.f_HitOtherButtock_Damage * 10.0f : gm.f_HitOtherButtock_Damage;
    } else if (tag == "Buttock_Center") {
        PlayHitSound(2);
        SetNonRigidBodySettingAndExplosion();
        if (Animator* a = at_MyAnimator.get()) a->SetTrigger("tri_HitCenter");
        b_IsHit = true;
        score = big ? gm.pt_Hit_CenterPart * 10 : gm.pt_Hit_CenterPart;
        damage = big ? gm.f_HitCenterButtock_Damage * 2.0f : gm.f_HitCenterButtock_Damage;
    } else {
        return;  // needles fly through everything else, poops included
    }
    gm.UpdateScore(score);
    if (big) Log::Write("HandCopCtrl big hand needle damage=" + FormatFloat(damage));
    const float life = gm.f_ButtockLife - damage;
    gm.f_ButtockLife = life <= 0.0f ? 0.0f : life;
    gm.CheckGameEndState();
    gm.CheckGameResultState();
}

}  // namespace pi
