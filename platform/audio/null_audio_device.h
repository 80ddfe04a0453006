#pragma once
// The silent device for headless runs and --mute: opens nothing, renders nothing,
// yet reports every voice truthfully from clip lengths on the engine clock -
// looping, pauses, the one music stream and the channel limit included.
#include <functional>
#include <vector>

#include "platform/audio/audio_device.h"

namespace pi {

class NullAudioDevice : public AudioDevice {
public:
    using Clock = std::function<double()>;
    /// `clock` gives the current time in seconds (the engine clock).
    explicit NullAudioDevice(Clock clock);

    const char* name() const override { return "null"; }
    bool NeedsData() const override { return false; }
    VoiceId Play(const ClipPtr& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMuted(bool muted) override { muted_ = muted; }
    void SetGains(float music, float effects) override;
    void HoldAll(bool held) override;
    void Tick() override;

    /// Voices still known (sounding or paused, and ended ones not yet forgotten).
    std::size_t VoiceCount() const { return voices_.size(); }
    bool muted() const { return muted_; }

private:
    struct Voice {
        VoiceId id;
        bool music;
        bool loop;
        double length;
        float volume;
        PlaybackClock clock;
        bool heldByPause = false;
    };
    const Voice* Find(VoiceId id) const;
    Voice* Find(VoiceId id);
    bool Ended(const Voice& v, double now) const;

    Clock clock_;
    std::vector<Voice> voices_;
    bool muted_ = false;
};

}  // namespace pi
