#pragma once
// Clips of a known length and no sound data, for the silent device: players and
// sound managers under test report playing and ending truthfully with them.
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace pi::test {

/// A clip called `name` of `kind`, `seconds` long.
inline ClipPtr LengthOnlyClip(std::string name, ClipKind kind, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->kind = kind;
    clip->length = seconds;
    return clip;
}

}  // namespace pi::test
