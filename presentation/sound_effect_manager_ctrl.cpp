/*
 * Looks up a sound by name, then hands its clip to an idle player from the pool. An unknown name
 * is logged before the pool is touched.
 */
#include "presentation/sound_effect_manager_ctrl.h"

#include "platform/audio/sound_player.h"
#include "platform/engine/log.h"

namespace pi {

void SoundEffectManagerCtrl::Play_Effect_Sound(std::string_view _sound_name) {
    const Sound* sound = nullptr;
    for (const Sound& s : as_EffectSound_Array)
        if (s.mSound_Name == _sound_name) {
            sound = &s;
            break;
        }
    if (!sound) {
        Log::Write(NO_SUCH_SOUND);
        return;
    }
    for (const Ref<SoundPlayer>& ref : as_Effect_Player) {
        SoundPlayer* player = ref.get();
        // Skipping busy players means a new effect does not cut off one still sounding.
        if (!player || player->isPlaying()) continue;
        player->SetClip(sound->mSound_Clip);
        player->Play();
        return;
    }
    // An empty pool, or one whose players are all destroyed, also ends here.
    Log::Write(ALL_PLAYERS_BUSY);
}

}  // namespace pi
