#pragma once
// The real device: SDL_mixer at 44.1 kHz stereo. Music clips (MIDI) play on
// SDL_mixer's music stream through FluidSynth with the General MIDI soundfont;
// effect clips play on kEffectChannels mixer channels. What is playing is read
// back from SDL_mixer itself; a tune also ends at its length (FluidSynth would
// report it playing until the last release dies away).
#include <array>
#include <string>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace pi {

class MixerAudioDevice : public AudioDevice {
public:
    /// Opens the audio device; null, with a log line saying why, when it cannot.
    static std::unique_ptr<MixerAudioDevice> Open();
    /// Halts every sound, frees the loaded clips and closes the device.
    ~MixerAudioDevice() override;

    const char* name() const override { return "mixer"; }
    bool NeedsData() const override { return true; }
    VoiceId Play(const ClipPtr& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMuted(bool muted) override;
    void SetGains(float music, float effects) override;
    void HoldAll(bool held) override;
    void Prepare(const ClipPtr& clip) override;
    void Tick() override;

    /// The soundfont given to FluidSynth ("" when none was found).
    const std::string& soundFont() const { return soundFont_; }

    /// Plays music rendered ahead of time, FOLDER/NAME.ogg, instead of a tune's MIDI
    /// (for an SDL_mixer without a synthesiser, as in the browser); "" for MIDI. Before Open.
    /// A tune whose file is not there yet (the browser fetches most of them after the
    /// start) takes the music stream at once and starts sounding when the file comes: it
    /// reports as playing meanwhile, at position 0, and pauses, resumes and stops as any.
    static void SetRenderedMusicFolder(std::string folder);

private:
    MixerAudioDevice() = default;
    struct Voice {
        VoiceId id;
        int channel;  // -1: the music stream
        bool loop;
        double length;
        PlaybackClock clock;
        bool heldByPause = false;
        ClipPtr waitingFor;  // music whose rendered file has not come yet
    };
    struct Loaded {
        ClipPtr clip;  // keeps the data alive while SDL_mixer uses it
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        bool failed = false;
    };
    Loaded* Load(const ClipPtr& clip);
    /// Takes the music stream for a tune whose rendered file is not there yet.
    VoiceId PlayWhenItComes(const ClipPtr& clip, bool loop, float volume);
    /// Starts the waiting tune once its file has come.
    void StartIfCome(Voice& v);
    const Voice* Find(VoiceId id) const;
    bool Owns(const Voice& v) const;
    static bool Sounding(const Voice& v);
    static bool Held(const Voice& v);
    /// A music voice (not looping) whose length, plus `extra` seconds, has gone by.
    static bool PastEnd(const Voice& v, double extra);
    void ApplyMusicVolume();
    void ApplyGains();

    std::unordered_map<const AudioClip*, Loaded> loaded_;
    std::vector<Voice> voices_;
    std::array<VoiceId, kEffectChannels> channelVoice_{};
    VoiceId musicVoice_ = 0;
    float musicVolume_ = 1;
    float musicGain_ = 1, effectsGain_ = 1;
    bool muted_ = false;
    std::string soundFont_;
};

}  // namespace pi
