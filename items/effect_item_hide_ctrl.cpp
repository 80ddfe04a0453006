#include "items/effect_item_hide_ctrl.h"

#include "platform/engine/engine.h"
#include "platform/render/sprite_renderer.h"

namespace pi {

void Effect_Item_Hide_Ctrl::Awake() {
    sprite_ = gameObject().GetComponentInChildren<SpriteRenderer>();
    StartSequence(*this, FadeOut());
}

void Effect_Item_Hide_Ctrl::Update() {
    const Vec3 p = transform().position();
    transform().SetPosition({p.x, p.y + RISE_PER_FRAME, p.z});
}

Sequence Effect_Item_Hide_Ctrl::FadeOut() {
    co_await Wait(Effect_Delay);
    opacity_ = 1.0f;
    ApplyOpacity();
    for (;;) {
        co_await WaitPhysicsStep();
        // Single precision on purpose: the twentieth step lands just below 0, which
        // ends the fade after twenty visible levels (1.0 down to 0.05).
        const float next = opacity_ - FADE_STEP;
        if (next < 0.0f) break;
        opacity_ = next;
        ApplyOpacity();
    }
    Destroy(gameObject());
}

void Effect_Item_Hide_Ctrl::ApplyOpacity() {
    if (SpriteRenderer* s = sprite_.get()) s->color = Color{1, 1, 1, opacity_};
}

}  // namespace pi
