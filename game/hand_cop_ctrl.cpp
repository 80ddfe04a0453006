#include "game/hand_cop_ctrl.h"

#include <string>
#include <string_view>

#include "game/game_manager_ctrl.h"
#include "game/needle_hit_zone.h"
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

std::string HandCopCtrl::PartHit(const Collider2D& touched) const {
    const Collider2D* own = gameObject().GetComponent<Collider2D>();
    const Rigidbody2D* rb = rb_MyRigidBody.get();
    if (!own || !rb) return touched.tag();
    return ChiefPartHit(*own, rb->velocity() * static_cast<float>(CurrentTime().fixedDeltaTime), touched);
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

namespace {

// What a needle does on each part of the chief. A big hand needle scores ten times
// the points everywhere, but its damage is ten times on the body and only twice on
// the centre.
struct HitRow {
    std::string_view tag;
    std::size_t sound;  // index into as_HitEffectSounds
    const char* trigger;
    int GameManagerCtrl::*points;
    float GameManagerCtrl::*damage;
    int bigPointsFactor;
    float bigDamageFactor;
};
const HitRow kHitRows[] = {
    {"Buttock", 1, "tri_HitOther", &GameManagerCtrl::pt_Hit_OtherPart, &GameManagerCtrl::f_HitOtherButtock_Damage, 10,
     10.0f},
    {"Buttock_Center", 2, "tri_HitCenter", &GameManagerCtrl::pt_Hit_CenterPart,
     &GameManagerCtrl::f_HitCenterButtock_Damage, 10, 2.0f},
};

const HitRow* HitRowFor(std::string_view tag) {
    for (const HitRow& row : kHitRows)
        if (row.tag == tag) return &row;
    return nullptr;  // needles fly through everything else, poops included
}

}  // namespace

void HandCopCtrl::OnTriggerEnter2D(Collider2D& other) {
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    if (b_IsHit || gm.IsGameEndState()) return;
    if (!HitRowFor(other.tag().str())) return;
    // Several parts touched in one step: the geometry says which was hit first.
    const HitRow* hit = HitRowFor(PartHit(other));
    if (!hit) return;
    const bool big = gameObject().tag != "Hand_Cop";
    PlayHitSound(hit->sound);
    SetNonRigidBodySettingAndExplosion();
    if (Animator* a = at_MyAnimator.get()) a->SetTrigger(hit->trigger);
    b_IsHit = true;
    const int score = big ? gm.*hit->points * hit->bigPointsFactor : gm.*hit->points;
    const float damage = big ? gm.*hit->damage * hit->bigDamageFactor : gm.*hit->damage;
    gm.UpdateScore(score);
    if (big) Log::Write("HandCopCtrl big hand needle damage=" + FormatFloat(damage));
    const float life = gm.f_ButtockLife - damage;
    gm.f_ButtockLife = life <= 0.0f ? 0.0f : life;
    gm.CheckGameEndState();
    gm.CheckGameResultState();
}

}  // namespace pi
