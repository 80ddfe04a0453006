#include "presentation/sound_manager_ctrl.h"

#include "platform/audio/sound_player.h"

namespace pi {

void SoundManagerCtrl::Play_BGMusic(int _index) {
    SoundPlayer* player = as_AudioPlayer.get();
    if (!player || bg_AudioClips.empty()) return;
    const bool inList = _index >= 0 && static_cast<std::size_t>(_index) < bg_AudioClips.size();
    const ClipPtr& wanted = bg_AudioClips[inList ? static_cast<std::size_t>(_index) : 0];
    if (player->clip() && player->isPlaying() && SameClip(player->clip(), wanted)) return;  // goes on
    player->Stop();  // from its beginning, even for a paused player
    player->SetClip(wanted);
    player->Play();
}

void SoundManagerCtrl::Play_EFMusic(int _index) {
    SoundPlayer* player = as_AudioPlayer.get();
    if (!player || !player->clip()) return;
    if (_index < 0 || static_cast<std::size_t>(_index) >= ef_AudioClips.size()) return;
    const ClipPtr& wanted = ef_AudioClips[static_cast<std::size_t>(_index)];
    // Asked on every drop tick: the same tune is never restarted, even once it has ended.
    if (SameClip(player->clip(), wanted)) return;
    player->Stop();
    player->SetClip(wanted);
    player->Play();
}

}  // namespace pi
