#pragma once
// Effect_Item_Hide_Ctrl: the small pick-up effect left by a collected heart, score
// item or coin. It rises a little every frame, stays opaque for Effect_Delay seconds,
// then fades in steps of 0.05 opacity, one per physics step, and removes itself.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/sequence/sequence.h"

namespace pi {

class SpriteRenderer;

class Effect_Item_Hide_Ctrl : public Behaviour {
public:
    /// World units risen per frame (per frame, not per second).
    static constexpr float RISE_PER_FRAME = 0.005f;
    /// Opacity lost per physics step while fading.
    static constexpr float FADE_STEP = 0.05f;

    // ---- fields ----
    float Effect_Delay = 0.5f;  // seconds fully opaque before the fade

    /// Finds the effect's sprite and starts the fade.
    void Awake() override;
    /// Rises by RISE_PER_FRAME.
    void Update() override;

private:
    Sequence FadeOut();
    void ApplyOpacity();
    Ref<SpriteRenderer> sprite_;
    float opacity_ = 1.0f;
};

}  // namespace pi
