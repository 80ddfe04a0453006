#pragma once
// Big_Wind_Item_Ctrl: the hurricane of the wind item. It sounds once when created and,
// once sent off, crosses the screen from right to left in jumps of one unit every
// 0.6 seconds, removing itself when it has passed the left edge. It touches poops
// only through its "Weapon" trigger area (a poop removes itself on it).
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/sequence/sequence.h"

namespace pi {

class Animator;
class SoundPlayer;

class Big_Wind_Item_Ctrl : public Behaviour {
public:
    /// A hurricane at or left of this x has crossed the screen.
    static constexpr float LEFT_END_X = -5.3f;
    /// Units moved left per jump.
    static constexpr float JUMP_UNITS = 1.0f;
    /// Seconds between two jumps.
    static constexpr double JUMP_SECONDS = 0.6;  // double: chained waits would add up 0.6f's rounding

    // ---- fields, in the game's declaration order; template settings ----
    Ref<SoundPlayer> as_Sound_Player;  // the wind sound
    Ref<Animator> at_Animation_Ctrl;   // runs by itself
    Vec3 _vec_Origin{};                // kept for the template; nothing reads it

    /// Plays the wind sound once.
    void Awake() override;
    /// Sends the hurricane across the screen (its first jump happens at once).
    void StartBlowHurricane();

private:
    Sequence ShowHurricaneAnimation();
};

}  // namespace pi
