#pragma once
// The back end that sounds clips. A started playback is a voice, named by an id
// that is never reused (across devices too), so an ended or replaced voice simply
// reads as not playing. Music goes through one music stream: starting music ends
// the voice that held the stream. Effects play on a fixed number of channels.
// Main thread only.
#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace pi {

using VoiceId = std::uint64_t;  // 0 is no voice

class AudioDevice {
public:
    static constexpr int kEffectChannels = 32;

    virtual ~AudioDevice() = default;
    /// "null" or "mixer", for logs.
    virtual const char* name() const = 0;
    /// True when clips need their sound data (PCM, MIDI) to play here.
    virtual bool NeedsData() const = 0;

    /// Starts `clip` from its beginning; 0 (with a log line) when it cannot play.
    virtual VoiceId Play(const ClipPtr& clip, bool loop, float volume) = 0;
    /// Ends the voice at once; unknown or ended voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    /// Holds a sounding voice where it is; anything else is ignored.
    virtual void Pause(VoiceId voice) = 0;
    /// Continues a paused voice from where it was held.
    virtual void Resume(VoiceId voice) = 0;
    /// Started, not paused, not stopped, not replaced, and (unless looping) not past its end.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Held by Pause and not stopped or replaced since.
    virtual bool IsPaused(VoiceId voice) const = 0;
    /// Seconds into the clip (wrapped when looping); 0 for a voice that is not live.
    virtual double Position(VoiceId voice) const = 0;
    /// Sets a voice's loudness, 0..1.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Silences (or restores) all output; voices go on and report as before.
    virtual void SetMuted(bool muted) = 0;
    /// Loudness of all music and of all effects, 0..1, multiplied into each voice's own.
    virtual void SetGains(float music, float effects) = 0;
    /// The game-wide pause: true holds every sounding voice where it is, false continues
    /// exactly those (a voice paused on its own stays paused). Voices started while held play.
    virtual void HoldAll(bool held) = 0;
    /// Makes an effect ready to start at once (converted for the device), so that its first
    /// play costs the frame nothing; music is opened when it plays.
    virtual void Prepare(const ClipPtr& clip) { (void)clip; }
    /// Once a frame: forgets voices that have ended.
    virtual void Tick() {}

protected:
    /// A fresh voice id, unique for the life of the process.
    static VoiceId NewVoiceId() {
        static VoiceId next = 0;
        return ++next;
    }
};

/// Time bookkeeping of one voice against some clock: start, pause, resume.
struct PlaybackClock {
    double startedAt = 0;  // clock time at which position 0 would have played
    double pausedAt = -1;  // clock time when held, or -1

    bool paused() const { return pausedAt >= 0; }
    /// Seconds played so far, pauses excluded.
    double Elapsed(double now) const { return (paused() ? pausedAt : now) - startedAt; }
    void Pause(double now) {
        if (!paused()) pausedAt = now;
    }
    void Resume(double now) {
        if (!paused()) return;
        startedAt += now - pausedAt;
        pausedAt = -1;
    }
};

}  // namespace pi
