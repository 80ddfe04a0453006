#pragma once
// Engine-internal (the audio library uses it): turns a Tune into a standard MIDI file in memory, for SDL_mixer's MIDI player.
#include <cstdint>
#include <vector>

#include "platform/audio/tune.h"

namespace pi {

/// A format-1 MIDI file at 480 ticks a quarter: a conductor track (tempo, time
/// signature), then per tune track its name, volume, pan, reverb, modulation, program and notes
/// (note-offs before note-ons at the same tick, no running status). Every track ends
/// at the tune's end, so a looping player keeps the bar.
std::vector<std::uint8_t> WriteMidi(const Tune& tune);

/// Appends `value` (below 2^28) as a MIDI variable-length quantity.
void AppendVarLen(std::vector<std::uint8_t>& out, std::uint32_t value);

}  // namespace pi
