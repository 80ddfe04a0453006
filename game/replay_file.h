#pragma once
// A replay file: what one game started from, its input tape and what it ended with
// (docs/replay-format.md). Reading checks every byte: a file cut short, garbled,
// too large or edited without its check sum fails with a reason, never halfway.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/game_inputs.h"
#include "platform/storage/key_value_store.h"

namespace pi {

inline constexpr std::uint8_t kReplayFormatVersion = 1;
inline constexpr std::size_t kMaxReplayBytes = 1u << 20;  // a 60 s game takes a few KB
inline constexpr std::size_t kMaxReplayEntries = 64;
inline constexpr std::size_t kMaxReplayStringBytes = 1024;
inline constexpr double kMaxReplaySeconds = 3600;          // of game time
inline constexpr std::uint32_t kMaxReplayFrames = 400000;  // an hour at 100 frames a second and more

/// The version of the game that records and plays replays.
const char* GameVersion();

struct Replay {
    std::string gameVersion;      // of the game that recorded it
    std::int64_t recordedAt = 0;  // Unix seconds
    std::uint64_t seed = 0;       // the random generator's seed at the game's start
    double startTime = 0;         // the engine's clocks at the game's start
    double startUnscaledTime = 0;
    std::int64_t startFrameCount = 0;
    std::int64_t startFixedStepCount = 0;
    bool focused = true;              // the window had the player at the start
    bool android = false;             // played as Android (Escape is the back key)
    std::vector<StoreEntry> entries;  // the record's keys the game reads, at the start
    GameOutcome outcome;              // what the game ended with
    std::vector<std::uint8_t> tape;   // the input tape
};

/// The file's bytes (with its check sum).
std::vector<std::uint8_t> WriteReplay(const Replay& replay);

/// Why a file could not be read.
struct ReplayReadError {
    enum class Kind { Bad, OtherVersion } kind = Kind::Bad;
    std::string message;
};

/// Reads a file's bytes; nullopt with `error` when they are not a whole replay of this format,
/// or a replay of another version of the game (Kind::OtherVersion).
std::optional<Replay> ReadReplay(std::span<const std::uint8_t> bytes, ReplayReadError& error);

/// "won" or "lost" (or "unfinished" for none of them).
const char* ResultName(int result);

}  // namespace pi
