#pragma once
// What the player feels when a poop takes a life: a splat, the figure flashing red
// and blinking for a moment (a steady soft tint instead for a player who asked for
// less flashing), and a short vibration where the device has one (unless the player
// switched it off). It changes nothing of the game.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/sequence/sequence.h"

namespace pi {

class SoundPlayer;

class PlayerHitFeedback final : public Behaviour {
public:
    static constexpr int BLINKS = 4;
    static constexpr double BLINK_SECONDS = 0.12;  // each half of a blink

    // ---- scene settings ----
    Ref<SpriteRenderer> sr_Player;
    Ref<SoundPlayer> as_HitSound;

    /// Called when a poop takes one of the player's lives.
    void ShowHit();
    /// True while the figure blinks.
    bool isBlinking() const;

private:
    Sequence Blink();
    SequenceId blink_;
};

}  // namespace pi
