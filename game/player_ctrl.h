#pragma once
// PlayerCtrl: the player at the bottom of the game screen. It walks left and right
// from the on-screen joystick, never leaves the inner 90 % of the screen width, faces
// where it walks and fires poop needles up at the chief when the shoot gauge is full.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace pi {

class Animator;
class BtnShootCtrl;
class Joystick;
class Rigidbody2D;
class SpriteRenderer;

class ShotFeedback;

class PlayerCtrl final : public Behaviour {
public:
    /// The player keeps to this share of the screen width (viewport x).
    static constexpr float VIEWPORT_MIN_X = 0.05f;
    static constexpr float VIEWPORT_MAX_X = 0.95f;

    // ---- fields, in the game's declaration order; all scene settings ----
    Ref<Rigidbody2D> rb_MyRigidBody;
    Ref<Animator> at_MyAnimator;                  // "f_Speed", "tri_Win", "tri_Die"
    float f_PlayerSpeed = 4.0f;                   // world units per second at full deflection
    Ref<SpriteRenderer> sr_MySpriteRenter;        // mirrored to face left
    std::vector<ObjectTemplate> go_HandCopArray;  // 0 common needle, 1 big hand needle
    Ref<GameObject> go_HandCopSpawn;
    Ref<Joystick> btn_Joystick;
    Ref<GameObject> go_Player_Umberlla;
    Ref<BtnShootCtrl> ctrl_BtnShoot;
    // ---- the game's own ----
    Ref<ShotFeedback> ctrl_ShotFeedback;  // the sound of a shot, the cue of a press that fires nothing

    /// The joystick (through GameInputs) in START and BONUS; the screen clamp always.
    void Update() override;

    /// Fires the chosen needle when the game is in START and the gauge is full (the shoot
    /// button, the space key and the autoplayer ask for it through GameInputs); a press
    /// that fires nothing before the end is answered by the not-ready cue.
    void ShootHandCop();
    /// Facing, walk animation speed and horizontal velocity from a joystick value -1..1.
    void MovePlayer(float _horizontal);
    /// Puts the player back inside [0.05, 0.95] of the viewport width.
    void CheckScreenBoundary();
    /// Win sound (the player's own sound player) and "tri_Win".
    void SetPlayerWinState();
    /// Stands still (kinematic, no velocity) and "tri_Die".
    void SetPlayerDieState();
    /// Shows or hides the umbrella.
    void SetPlayerUmberllaItem(bool flag);
};

}  // namespace pi
