#pragma once
// A sound clip: a name, a length in seconds and its data - a MIDI file for music
// (played on the one music stream) or mono 16-bit PCM for a short effect (played
// on a mixer channel). Clips are shared read-only and told apart by name. An
// effect's samples are synthesised on first use, so a start pays only for what plays.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pi {

enum class ClipKind { Music, Effect };

struct AudioClip {
    std::string name;
    ClipKind kind = ClipKind::Effect;
    double length = 0;               // seconds, from the notes or the effect's layers
    std::vector<std::uint8_t> midi;  // music: a standard MIDI file
    int sampleRate = 44100;
    /// Effect: makes the mono samples at `sampleRate`; unset when built for the null device.
    std::function<std::vector<std::int16_t>()> synthesise;

    bool isMusic() const { return kind == ClipKind::Music; }
    /// True when the clip carries (or can make) what a real device needs to sound it.
    bool hasData() const { return isMusic() ? !midi.empty() : static_cast<bool>(synthesise); }
    /// Effect: the mono samples, synthesised on the first call and kept; empty without `synthesise`.
    const std::vector<std::int16_t>& Samples() const {
        std::call_once(synthesised_, [this] {
            if (synthesise) pcm_ = synthesise();
        });
        return pcm_;
    }

private:
    mutable std::once_flag synthesised_;
    mutable std::vector<std::int16_t> pcm_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

/// Clips are the same when their names are (both null also counts as the same).
inline bool SameClip(const ClipPtr& a, const ClipPtr& b) {
    if (!a || !b) return !a && !b;
    return a->name == b->name;
}

}  // namespace pi
