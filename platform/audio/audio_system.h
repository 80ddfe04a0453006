#pragma once
// The audio subsystem: owns the device that sounds clips (the null device unless
// UseMixer opened SDL_mixer), the global mute and the clip catalogue. Obtained
// with Engine::Current().System<AudioSystem>().
#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_library.h"
#include "platform/engine/engine.h"

namespace pi {

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    /// Opens SDL_mixer; false (staying on the null device, with a log line) when it
    /// cannot. Call before clips are requested: clips built for the null device carry
    /// no sound. Voices of the previous device end.
    bool UseMixer();
    /// Switches to the null device (voices of the previous device end).
    void UseNull();
    /// True while SDL_mixer is the device.
    bool usingMixer() const { return mixer_; }
    /// The device in use.
    AudioDevice& device() { return *device_; }

    /// Silences (or restores) all output; players keep playing and report as before.
    void SetMuted(bool muted);
    bool muted() const { return muted_; }

    /// Loudness of all music and of all effect sounds, 0..1 (the player's settings);
    /// players keep their own volumes and report as before. Kept across devices.
    void SetVolumes(float music, float effects);
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

    /// The game's clips by name, built for the device in use (effects carry PCM only
    /// when the device needs it).
    AudioLibrary& library();

    /// Holds every sounding voice while the game is paused and continues them after.
    void OnPause(bool paused) override;
    /// Forgets ended voices, once a frame.
    void EndFrame() override;

private:
    void Install(std::unique_ptr<AudioDevice> device);

    Engine& engine_;
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<AudioLibrary> library_;
    bool mixer_ = false;
    bool muted_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
};

/// The clip called `name` from the current engine's catalogue; null when unknown.
ClipPtr Clip(std::string_view name);

}  // namespace pi
