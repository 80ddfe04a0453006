#pragma once
// SoundEffectManagerCtrl: the game scene's named effect sounds, played on a fixed pool
// of sound players so that short effects overlap; a sound finding every player busy
// is dropped.
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/instance.h"
#include "platform/engine/ref.h"
#include "presentation/sound.h"

namespace pi {

class SoundPlayer;

class SoundEffectManagerCtrl : public Behaviour, public SingleInstance<SoundEffectManagerCtrl> {
public:
    /// Logged when no record has the name asked for.
    static constexpr const char* NO_SUCH_SOUND = "등록된 효과음이 없습니다.!!!";
    /// Logged when every player of the pool is busy.
    static constexpr const char* ALL_PLAYERS_BUSY = "모든 효과음 플레이어가 사용중입니다.!!!";

    // ---- fields, in the game's declaration order; scene settings ----
    std::vector<Sound> as_EffectSound_Array;         // the named sounds
    std::vector<Ref<SoundPlayer>> as_Effect_Player;  // the pool
    // The registered instance is kept by SingleInstance (Instance()).

    /// Plays the first record named `_sound_name` on the first player that is not playing.
    void Play_Effect_Sound(std::string_view _sound_name);
};

}  // namespace pi
