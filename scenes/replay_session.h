#pragma once
// Replays of whole games: recording every game of an engine (from the game scene's
// start to its result) and playing a replay again on a record of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/replay_file.h"
#include "platform/engine/engine.h"
#include "platform/input/input_tape.h"
#include "platform/storage/key_value_store.h"

namespace pi {

/// Records every game played on `engine` while it lives; each finished game is handed to
/// `onGame` as a replay (what it started from, its tape, its outcome).
class ReplayRecorder {
public:
    ReplayRecorder(Engine& engine, std::function<void(const Replay&)> onGame);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;
    /// Before each frame, with the frame's length in ticks.
    void BeforeFrame(std::uint32_t ticks);

private:
    void Start();
    Engine& engine_;
    std::function<void(const Replay&)> onGame_;
    std::function<void(const std::string&)> previousBeforeBuild_;
    Replay current_;
};

/// A replay played frame by frame on an engine of its own (headless or under a window).
class ReplayPlayback {
public:
    /// Reads the file; false with `error` (the replay cannot be played).
    bool Open(std::span<const std::uint8_t> file, ReplayReadError& error);
    const Replay& replay() const { return replay_; }
    /// Frames on the tape (a recorded game's tape ends on the frame of its result).
    std::uint32_t tapeFrames() const { return tapeFrames_; }
    /// Sets the engine up as the game started (clocks, seed, record, platform) and opens the game scene.
    /// The engine must be set up with ConfigureRuntime and RegisterScenes; the record is the playback's own.
    void Begin(Engine& engine);
    /// The length of the next frame, whose inputs are now in place; false once the tape is over.
    bool NextFrame(double& seconds);
    /// The game reached its result.
    bool finished() const { return finished_; }
    /// What the game played to (valid once finished).
    const GameOutcome& played() const { return played_; }
    /// Ends the playback's hold on the engine's inputs (live play from here).
    void End();

private:
    Replay replay_;
    std::unique_ptr<KeyValueStore> store_;  // in memory: a replay never touches a player's record
    Engine* engine_ = nullptr;
    std::unique_ptr<InputTapeReader> reader_;
    TapeFrame frame_;
    bool finished_ = false;
    GameOutcome played_{};
    std::uint32_t framesRead_ = 0;
    std::uint32_t tapeFrames_ = 0;
};

/// What playing a replay again gave.
struct ReplayCheck {
    enum class Status { Match, Mismatch, Bad, OtherVersion } status = Status::Bad;
    std::string message;     // why, for Bad and OtherVersion (and a mismatch's first difference)
    GameOutcome expected{};  // what the file says the game ended with
    GameOutcome played{};    // what it played to (frames 0 when it never reached a result)
    bool finished = false;
    Replay replay;  // the file's contents (for Match and Mismatch)
};

/// Plays a replay file headless on a record of its own, as fast as the CPU allows, and says
/// whether it plays to the outcome and digest the file claims. For the game's --check and
/// for a server that verifies submitted games. Prefs() is the playback's record meanwhile
/// and is null afterwards.
ReplayCheck CheckReplay(std::span<const std::uint8_t> file);

/// One line: result, score, coins, lives, parts, stage, frames, digest (hex).
std::string DescribeOutcome(const GameOutcome& outcome);

}  // namespace pi
