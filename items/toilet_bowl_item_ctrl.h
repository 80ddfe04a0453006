#pragma once
// Toilet_Bowl_Item_Ctrl: the toilet of the toilet item. It stands where it was made
// (the world origin) for three seconds, flushing every poop that falls into its
// "Weapon" trigger area, then removes itself. Everything happens on creation.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace pi {

class Animator;
class SoundPlayer;

class Toilet_Bowl_Item_Ctrl : public Behaviour {
public:
    /// Seconds the toilet stays.
    static constexpr float LIFETIME_SECONDS = 3.0f;

    // ---- fields, in the game's declaration order; template settings ----
    Ref<SoundPlayer> as_Sound_Player;  // the flush sound
    Ref<Animator> at_Animation_Ctrl;   // runs by itself

    /// Plays the sound once and schedules the toilet's removal 3 seconds later.
    void Awake() override;
};

}  // namespace pi
