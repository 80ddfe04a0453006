#pragma once
// A sound player on a scene object: a clip, a loop flag and a volume; Play, Pause,
// UnPause, Stop and isPlaying. Music clips take the one music stream (another
// player starting music leaves this one not playing); effect clips play on a
// mixer channel. Destroying the object stops its sound.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/engine/component.h"

namespace pi {

class AudioSystem;

class SoundPlayer final : public Component {
public:
    struct Def {
        ClipPtr clip;
        bool loop = false;
        float volume = 1.0f;  // 0..1
    };
    SoundPlayer() = default;
    explicit SoundPlayer(Def def);

    const ClipPtr& clip() const { return def_.clip; }
    /// Takes another clip (null for none); stops what this player was playing.
    void SetClip(ClipPtr clip);
    bool loop() const { return def_.loop; }
    /// Applies from the next Play.
    void SetLoop(bool loop) { def_.loop = loop; }
    float volume() const { return def_.volume; }
    /// Clamped to 0..1; applies at once to what plays.
    void SetVolume(float volume);

    /// Plays the clip from its beginning; a paused player continues instead. No clip:
    /// nothing happens.
    void Play();
    /// Holds the sound where it is (isPlaying turns false); nothing when not playing.
    void Pause();
    /// Continues a paused sound; nothing when not paused.
    void UnPause();
    /// Ends the sound; the next Play starts from the beginning.
    void Stop();
    /// True while the clip sounds: played, not paused or stopped, not replaced on
    /// the music stream, and (unless looping) not past its end.
    bool isPlaying() const;
    /// True while held by Pause.
    bool isPaused() const;
    /// Seconds into the clip (0 when not playing or paused).
    double time() const;

    void OnAttach() override;
    /// Stops the sound: it dies with its object.
    void OnDetach() override;

private:
    AudioDevice& device() const;

    Def def_;
    AudioSystem* system_ = nullptr;
    VoiceId voice_ = 0;
};

}  // namespace pi
