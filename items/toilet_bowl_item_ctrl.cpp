/*
 * Starts the sound if one is set and books the object's removal, both from Awake.
 */
#include "items/toilet_bowl_item_ctrl.h"

#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"

namespace pi {

void Toilet_Bowl_Item_Ctrl::Awake() {
    if (SoundPlayer* s = as_Sound_Player.get()) s->Play();
    Destroy(gameObject(), LIFETIME_SECONDS);
}

}  // namespace pi
