#pragma once
// PoopEnemyCtrl: one falling poop. It may sway from side to side, costs the player a
// life (or the umbrella) on touching it, explodes on the ground, vanishes on a weapon
// and is removed once it has fallen below the screen.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace pi {

class Animator;
class PlayerCtrl;
class Rigidbody2D;

class PoopEnemyCtrl final : public Behaviour {
public:
    /// Below this height (world units) a poop has left the screen.
    static constexpr float REMOVE_BELOW_Y = -5.0f;

    // ---- fields, in the game's declaration order ----
    Ref<Animator> at_MyAnimator;        // template setting
    Ref<PlayerCtrl> cs_PlayerCtrl;      // found on the first frame
    Ref<Rigidbody2D> rb_MyRigid;        // template setting
    bool b_PingPong_Movement = false;   // sway (zigzag pattern)
    bool b_Diffusion_Movement = false;  // the same sway (zigzag diarrhea pattern)
    float delta = 1.5f;                 // sway amplitude, world units
    float speed = 2.0f;                 // sway angular speed, radians per second
    Vec3 startPos{};                    // centre of the sway, recorded on the first frame

    /// Finds the player and records the sway centre.
    void Start() override;
    /// Sway (in step with every other swaying poop), then removal below the screen.
    void Update() override;
    /// Player, ground and weapon contacts, only in START.
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    void StopAndExplode();
};

}  // namespace pi
