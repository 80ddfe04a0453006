/*
 * Answers shoot presses with sound and a hand shake, and shows the ready ring from
 * GameManagerCtrl's shoot flag. Refused starts the Shake sequence, which moves the hand over
 * several waits, while Update handles the ring independently each frame.
 */
#include "game/shot_feedback.h"

#include <cmath>

#include "game/game_manager_ctrl.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"
#include "presentation/player_settings.h"

namespace pi {
namespace {

// Stopping first makes quick presses restart the sound from its beginning.
void PlayAfresh(SoundPlayer* s) {
    if (!s) return;
    s->Stop();
    s->Play();
}

}  // namespace

void ShotFeedback::Fired() {
    ++shots_;
    PlayAfresh(as_ShotSound.get());
}

void ShotFeedback::Refused() {
    PlayAfresh(as_NotReadySound.get());
    // Two running shakes would both write the hand's x, so the old one ends first.
    StopSequence(shake_);
    shake_ = StartSequence(*this, Shake());
}

bool ShotFeedback::shaking() const { return IsSequenceRunning(shake_); }

Sequence ShotFeedback::Shake() {
    GameObject* hand = go_Hand.get();
    if (!hand) co_return;
    if (!handRestKnown_) {
        // Taken once: a shake cut off midway leaves the hand displaced, and reading x again would
        // make that its rest.
        handRestX_ = hand->transform().localPosition().x;
        handRestKnown_ = true;
    }
    // Side to side, smaller each time: a "no" of the head.
    const float offsets[] = {SHAKE_PIXELS, -SHAKE_PIXELS, SHAKE_PIXELS * 0.6f, -SHAKE_PIXELS * 0.6f, 0};
    for (float dx : offsets) {
        // The hand may have gone during the wait, so the reference is tested at each step.
        if (!go_Hand) co_return;
        Vec3 p = go_Hand->transform().localPosition();
        p.x = handRestX_ + dx;
        go_Hand->transform().SetLocalPosition(p);
        co_await Wait(SHAKE_SECONDS / 5);
    }
}

void ShotFeedback::Update() {
    UiImage* ring = img_ReadyRing.get();
    if (!ring) return;
    const bool ready = GameManagerCtrl::Instance().b_IsShoot_HandCop;
    if (ring->gameObject().activeSelf() != ready) ring->gameObject().SetActive(ready);
    if (!ready) return;
    float alpha = 1;
    if (!CurrentPlayerSettings().reduceFlashing)
        alpha = 0.75f +
                0.25f * std::sin(static_cast<float>(CurrentTime().time) * 6.0f);  // a slow breath, about once a second
    // Pulsing runs from 0.5 to 1 (0.75 ± 0.25).
    ring->color.a = alpha;
}

}  // namespace pi
