/*
 * Owns the current audio device and carries the mute, volumes and pause over when it is replaced.
 * UseMixer and UseNull both go through Install, and the constructor starts with the null device,
 * so device_ is set before other calls reach it.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/mixer_audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/engine/log.h"

namespace pi {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) { UseNull(); }

AudioSystem::~AudioSystem() = default;

void AudioSystem::Install(std::unique_ptr<AudioDevice> device) {
    device_ = std::move(device);
    device_->SetMuted(muted_);
    device_->SetGains(musicVolume_, effectsVolume_);
    if (engine_.paused()) device_->HoldAll(true);
    // Clips built for the other kind of device are dropped and library() builds a new catalogue on
    // demand, so do not keep a reference to the library across a switch.
    if (library_ && library_->withData() != device_->NeedsData()) library_.reset();
}

bool AudioSystem::UseMixer() {
    if (usingMixer()) return true;
    // Opened before the old device is released, so a failure leaves that one in use.
    auto mixer = MixerAudioDevice::Open();
    if (!mixer) return false;
    device_.reset();  // the null device's voices end here
    Install(std::move(mixer));
    mixer_ = true;
    Log::Write("audio: SDL_mixer opened");
    return true;
}

void AudioSystem::UseNull() {
    device_.reset();  // closes SDL_mixer before anything else could reopen it
    mixer_ = false;
    Install(std::make_unique<NullAudioDevice>([this] { return engine_.time().time; }));
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    device_->SetMuted(muted);
}

void AudioSystem::SetVolumes(float music, float effects) {
    musicVolume_ = std::clamp(music, 0.0f, 1.0f);
    effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
    device_->SetGains(musicVolume_, effectsVolume_);
}

AudioLibrary& AudioSystem::library() {
    if (!library_) library_ = std::make_unique<AudioLibrary>(device_->NeedsData());
    return *library_;
}

void AudioSystem::OnPause(bool paused) { device_->HoldAll(paused); }

void AudioSystem::EndFrame() { device_->Tick(); }

ClipPtr Clip(std::string_view name) { return Engine::Current().System<AudioSystem>().library().Get(name); }

}  // namespace pi
