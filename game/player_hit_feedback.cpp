#include "game/player_hit_feedback.h"

#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "presentation/player_settings.h"

namespace pi {
namespace {
const Color kHitRed{1.0f, 0.35f, 0.35f, 1.0f};
const Color kFaded{1.0f, 0.6f, 0.6f, 0.25f};
// With less flashing asked for: one soft, steady tint for as long as the blinking lasts.
const Color kSteadyHit{1.0f, 0.72f, 0.72f, 1.0f};
}  // namespace

void PlayerHitFeedback::ShowHit() {
    if (as_HitSound) {
        as_HitSound->Stop();
        as_HitSound->Play();
    }
    VibrateForHit(Engine::Current());
    StopSequence(blink_);  // a second hit starts the blinking over
    blink_ = StartSequence(*this, Blink());
}

bool PlayerHitFeedback::isBlinking() const { return IsSequenceRunning(blink_); }

Sequence PlayerHitFeedback::Blink() {
    if (CurrentPlayerSettings().reduceFlashing) {
        if (sr_Player) sr_Player->color = kSteadyHit;
        co_await Wait(BLINKS * 2 * BLINK_SECONDS);
        if (sr_Player) sr_Player->color = Color::White();
        co_return;
    }
    for (int i = 0; i < BLINKS; ++i) {
        if (sr_Player) sr_Player->color = kHitRed;
        co_await Wait(BLINK_SECONDS);
        if (sr_Player) sr_Player->color = kFaded;
        co_await Wait(BLINK_SECONDS);
    }
    if (sr_Player) sr_Player->color = Color::White();
}

}  // namespace pi
