/*
 * Plays a sound on creation and, once StartBlowHurricane is called, runs a sequence that steps the
 * object left and finally destroys it.
 */
#include "items/big_wind_item_ctrl.h"

#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"

namespace pi {

void Big_Wind_Item_Ctrl::Awake() {
    if (SoundPlayer* s = as_Sound_Player.get()) s->Play();
}

void Big_Wind_Item_Ctrl::StartBlowHurricane() { StartSequence(*this, ShowHurricaneAnimation()); }

Sequence Big_Wind_Item_Ctrl::ShowHurricaneAnimation() {
    // Jumps, not a glide: the wind blows in gusts.
    while (transform().position().x > LEFT_END_X) {
        const Vec3 p = transform().position();
        transform().SetPosition({p.x - JUMP_UNITS, p.y, p.z});
        co_await Wait(JUMP_SECONDS);
    }
    Destroy(gameObject());
}

}  // namespace pi
