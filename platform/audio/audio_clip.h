#pragma once
// A sound clip: a name, a length in seconds and its data - a MIDI file for music
// (played on the one music stream) or mono 16-bit PCM for a short effect (played
// on a mixer channel). Clips are shared read-only and told apart by name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pi {

enum class ClipKind { Music, Effect };

struct AudioClip {
    std::string name;
    ClipKind kind = ClipKind::Effect;
    double length = 0;               // seconds, from the notes or the effect's layers
    std::vector<std::uint8_t> midi;  // music: a standard MIDI file
    std::vector<std::int16_t> pcm;   // effect: mono samples; empty when built for the null device
    int sampleRate = 44100;

    bool isMusic() const { return kind == ClipKind::Music; }
    /// True when the clip carries what a real device needs to sound it.
    bool hasData() const { return isMusic() ? !midi.empty() : !pcm.empty(); }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

/// Clips are the same when their names are (both null also counts as the same).
inline bool SameClip(const ClipPtr& a, const ClipPtr& b) {
    if (!a || !b) return !a && !b;
    return a->name == b->name;
}

}  // namespace pi
