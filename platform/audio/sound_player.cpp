/*
 * Forwards a scene object's sound calls to the audio system's device, remembering one voice id,
 * where 0 means none. OnAttach must run before Play, Pause or the queries, as it finds the system
 * they use.
 */
#include "platform/audio/sound_player.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace pi {

SoundPlayer::SoundPlayer(Def def) : def_(std::move(def)) { def_.volume = std::clamp(def_.volume, 0.0f, 1.0f); }

void SoundPlayer::OnAttach() { system_ = &Engine::Current().System<AudioSystem>(); }

void SoundPlayer::OnDetach() { Stop(); }

AudioDevice& SoundPlayer::device() const { return system_->device(); }

void SoundPlayer::SetClip(ClipPtr clip) {
    Stop();
    def_.clip = std::move(clip);
}

void SoundPlayer::SetVolume(float volume) {
    def_.volume = std::clamp(volume, 0.0f, 1.0f);
    if (voice_) device().SetVolume(voice_, def_.volume);
}

void SoundPlayer::Play() {
    if (!def_.clip) return;
    // A paused voice continues under the same id; anything else is stopped and starts afresh, so
    // one player never has two sounds.
    if (device().IsPaused(voice_)) return device().Resume(voice_);
    Stop();
    voice_ = device().Play(def_.clip, def_.loop, def_.volume);
}

void SoundPlayer::Pause() { device().Pause(voice_); }

void SoundPlayer::UnPause() { device().Resume(voice_); }

void SoundPlayer::Stop() {
    // The test lets SetClip and Stop work before OnAttach, when there is no device to ask.
    if (voice_) device().Stop(voice_);
    voice_ = 0;
}

bool SoundPlayer::isPlaying() const { return device().IsPlaying(voice_); }

bool SoundPlayer::isPaused() const { return device().IsPaused(voice_); }

double SoundPlayer::time() const { return device().Position(voice_); }

}  // namespace pi
