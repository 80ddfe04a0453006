#include "scenes/replay_watch.h"

#include "core/prefs.h"
#include "game/game_bot.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"

namespace pi {
bool ReplayWatch::Request(std::vector<std::uint8_t> file, std::string returnScene) {
    if (watching()) return false;
    ReplayReadError error;
    if (!playback_.Open(file, error)) {
        Log::Write("watch: the replay cannot be played: " + error.message);
        return false;
    }
    returnScene_ = std::move(returnScene);
    state_ = State::Requested;
    return true;
}

double ReplayWatch::BeforeFrame(double live) {
    switch (state_) {
        case State::Idle:
            // Put back here, between frames: never from inside the hook while it runs.
            if (hooked_) {
                engine_.scenes().beforeBuild = previousBeforeBuild_;
                hooked_ = false;
            }
            return live;
        case State::Requested:
            // The playback takes the record, the clocks and the inputs; what it takes is given back at the end.
            record_ = &Prefs();
            platform_ = engine_.System<Input>().platform;
            bot_ = GameBot::enabled;
            GameBot::enabled = false;  // the replay's own inputs play
            // Whatever screen comes after the watched game (its result panel's buttons, or the end of
            // the watch) is built on the player's record, once the game's objects have saved into the
            // replay's own.
            if (!hooked_) {
                previousBeforeBuild_ = engine_.scenes().beforeBuild;
                engine_.scenes().beforeBuild = [this](const std::string& name) {
                    if (state_ == State::Playing || state_ == State::Result) GiveBack();
                    if (previousBeforeBuild_) previousBeforeBuild_(name);
                };
                hooked_ = true;
            }
            playback_.Begin(engine_);
            state_ = State::Playing;
            resultShown_ = 0;
            Log::Write("watch: playing a replay from the world table");
            break;
        case State::Playing:
        case State::Result: break;
    }
    if (state_ == State::Idle) return live;  // the player left the game's screen on their own
    if (state_ == State::Playing) {
        double tape = 0;
        if (playback_.NextFrame(tape)) return tape;
        playback_.End();
        state_ = State::Result;
    }
    resultShown_ += live;
    if (resultShown_ >= kResultSeconds) Finish();
    return live;
}

void ReplayWatch::Finish() {
    engine_.LoadSceneNow(returnScene_);  // its build gives everything back first
    GiveBack();
}

void ReplayWatch::GiveBack() {
    if (state_ == State::Idle) return;
    playback_.End();
    SetPrefs(record_);
    engine_.System<Input>().platform = platform_;
    GameBot::enabled = bot_;
    state_ = State::Idle;
}

}  // namespace pi
