#pragma once
// HandCopCtrl: one poop needle. It is thrust upward harder every frame and scores on
// the first part of the chief it touches: the centre hurts five times as much as the
// rest for a common needle; a big hand needle (any tag but "Hand_Cop") scores ten
// times as much. A hit stops it and lets the game controller check for the end.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace pi {

class Animator;
class Collider2D;
class Rigidbody2D;
class SoundPlayer;

class HandCopCtrl : public Behaviour {
public:
    /// A needle that missed is gone once it is this far up (world units, above the screen).
    static constexpr float REMOVE_ABOVE_Y = 5.5f;

    // ---- fields, in the game's declaration order ----
    float f_MoveSpeed = 10.0f;  // own thrust factor (template setting)
    Ref<Rigidbody2D> rb_MyRigidBody;
    Ref<Animator> at_MyAnimator;                       // "tri_HitOther", "tri_HitCenter"
    std::vector<Ref<SoundPlayer>> as_HitEffectSounds;  // 1: other part, 2: centre
    bool b_IsHit = false;

    /// Clears the hit flag.
    void Start() override;
    /// Thrust (f_MoveSpeed x the controller's f_shootSpeed, straight up) in every state.
    void Update() override;
    /// Scores on the first touch of "Buttock" or "Buttock_Center", except after the end; when both are
    /// reached in one physics step, the part the needle's path met first (or the centre it is aimed into) counts.
    void OnTriggerEnter2D(Collider2D& other) override;

    /// Stops the needle: it sinks at one unit per second, unmoved by forces.
    void SetNonRigidBodySettingAndExplosion();

private:
    void PlayHitSound(std::size_t index);
    std::string PartHit(const Collider2D& touched) const;
};

}  // namespace pi
