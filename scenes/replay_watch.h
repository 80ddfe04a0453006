#pragma once
// ReplayWatch: a replay from the world table played on the running game for the player to
// watch, on a record of its own, then the screen it came from again. The player's record,
// platform and autoplayer are given back as they were.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/storage/key_value_store.h"
#include "scenes/replay_session.h"

namespace pi {

class ReplayWatch : public EngineSystem {
public:
    explicit ReplayWatch(Engine& engine) : engine_(engine) {}
    /// Plays `file` from the next frame on, then loads `returnScene`; false (logged) when it cannot be played.
    bool Request(std::vector<std::uint8_t> file, std::string returnScene);
    bool watching() const { return state_ != State::Idle; }
    /// Before each frame, outside it: starts a requested watch, ends one that is over, and gives
    /// the frame's length: the tape's while it plays, `live` otherwise.
    double BeforeFrame(double live);

    static constexpr double kResultSeconds = 4;  // the result stays this long after the tape

private:
    void Finish();
    void GiveBack();
    enum class State { Idle, Requested, Playing, Result };
    Engine& engine_;
    State state_ = State::Idle;
    ReplayPlayback playback_;
    std::string returnScene_;
    double resultShown_ = 0;
    KeyValueStore* record_ = nullptr;
    Platform platform_ = Platform::Desktop;
    bool bot_ = false;
    std::function<void(const std::string&)> previousBeforeBuild_;
    bool hooked_ = false;
};

}  // namespace pi
