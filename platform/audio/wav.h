#pragma once
// RIFF WAVE encoding of mono 16-bit PCM: how effect clips reach SDL_mixer (which
// converts them to the device's format) and how tools write clips to disk.
#include <cstdint>
#include <vector>

namespace pi {

/// A complete .wav file holding `pcm` as mono 16-bit samples at `sampleRate`.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& pcm, int sampleRate);

}  // namespace pi
