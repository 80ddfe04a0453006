#pragma once
// SoundManagerCtrl: the game scene's music player. One sound player plays either a
// background track or an effect tune (a drop pattern's tune, the lullaby); a tune
// replaces the background music until someone asks for the background again.
// Clips are told apart by name.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/instance.h"
#include "platform/engine/ref.h"

namespace pi {

class SoundPlayer;

class SoundManagerCtrl : public Behaviour, public SingleInstance<SoundManagerCtrl> {
public:
    // ---- fields, in the game's declaration order; scene settings ----
    std::vector<ClipPtr> bg_AudioClips;  // background music (2)
    std::vector<ClipPtr> ef_AudioClips;  // 0..5 tunes of drop patterns 2..7, 6 the lullaby
    Ref<SoundPlayer> as_AudioPlayer;
    // The registered instance is kept by SingleInstance (Instance()).

    /// Plays background clip `_index` (the first one outside the list) from its start,
    /// unless that clip is already playing.
    void Play_BGMusic(int _index);
    /// Plays effect clip `_index` from its start, unless the player holds no clip yet,
    /// already holds that clip (playing or not) or the index is outside the list.
    void Play_EFMusic(int _index);
};

}  // namespace pi
