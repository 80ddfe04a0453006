#pragma once
// ShotFeedback: what the player hears and sees of the shoot button. A needle leaving
// makes its sound; a press that fires nothing (the gauge still filling, or the game not
// yet started) answers with a short low buzz and a shake of the hand on the button, so
// the press is not lost in silence. While the gauge is full a ring round the button
// says it is ready (steady when the player asked for less flashing, pulsing otherwise).
// It changes nothing of the game.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/sequence/sequence.h"

namespace pi {

class GameObject;
class SoundPlayer;
class UiImage;

class ShotFeedback : public Behaviour {
public:
    static constexpr double SHAKE_SECONDS = 0.24;
    static constexpr float SHAKE_PIXELS = 14;

    // ---- scene settings ----
    Ref<SoundPlayer> as_ShotSound;
    Ref<SoundPlayer> as_NotReadySound;
    Ref<GameObject> go_Hand;     // shaken by a refused press (a child of the button)
    Ref<UiImage> img_ReadyRing;  // shown while the gauge is full

    /// A needle was fired.
    void Fired();
    /// A press fired nothing.
    void Refused();
    void Update() override;
    bool shaking() const;
    /// Needles fired so far this game (the first game's hints wait for the first).
    int shotsFired() const { return shots_; }

private:
    Sequence Shake();
    SequenceId shake_;
    float handRestX_ = 0;
    bool handRestKnown_ = false;
    int shots_ = 0;
};

}  // namespace pi
