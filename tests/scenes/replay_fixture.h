#pragma once
// Records one headless game as a player would play it (the autoplayer, taps at given
// frames, frames of uneven length) and returns its replay file.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/game_bot.h"
#include "game/game_inputs.h"
#include "platform/input/input.h"
#include "scenes/replay_session.h"
#include "scenes/scene_registry.h"

namespace pi::test {

struct PlannedGame {
    int stage = 1;
    int items = 0;  // of each item at the start
    bool bot = true;
    std::uint64_t seed = 1;
    bool unevenFrames = false;  // frame lengths as a browser's: 16.7 ms give or take 2, now and then one dropped
    /// What happens before frame N of the game (taps, the window losing the player...).
    std::vector<std::pair<int, std::function<void(Engine&)>>> at;
    int maxFrames = 60 * 300;
    /// More keys in the record the game starts from (a nickname, the device's online keys...).
    std::vector<StoreEntry> record;
};

struct RecordedGame {
    std::vector<std::uint8_t> file;
    Replay replay;
};

inline std::optional<RecordedGame> RecordGame(const PlannedGame& plan) {
    KeyValueStore store;
    store.SetInt(keys::POOPOO_GAMELEVEL, plan.stage);
    store.SetInt(keys::VACCINE_COUNT, 5);
    store.SetInt(keys::FIRST_GAME_HINTS, 1);
    for (const char* key : keys::ITEM_COUNT_KEYS) store.SetInt(key, plan.items);
    for (const StoreEntry& e : plan.record) {
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) store.SetInt(e.key, *i);
        else if (const auto* f = std::get_if<float>(&e.value)) store.SetFloat(e.key, *f);
        else store.SetString(e.key, std::get<std::string>(e.value));
    }
    SetPrefs(&store);
    std::optional<RecordedGame> recorded;
    GameBot::useItems = plan.items > 0;
    {
        Engine engine(EngineConfig{.seed = plan.seed});
        ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true, .bot = plan.bot});
        RegisterScenes(engine.scenes());
        ReplayRecorder recorder(engine, [&](const Replay& r) { recorded = RecordedGame{WriteReplay(r), r}; });
        engine.LoadSceneNow("GameScene");
        TapeClock clock;
        std::uint32_t lcg = static_cast<std::uint32_t>(plan.seed);
        for (int frame = 0; frame < plan.maxFrames && !recorded; ++frame) {
            for (const auto& [when, what] : plan.at)
                if (when == frame) what(engine);
            double seconds = 1.0 / 60;
            if (plan.unevenFrames) {
                lcg = lcg * 1664525u + 1013904223u;
                const double jitter = 0.004 * (static_cast<double>(lcg >> 8) / double(1u << 24) - 0.5);
                seconds = (lcg % 97 == 0 ? 2.0 / 60 : 1.0 / 60) + jitter;
            }
            const std::uint32_t ticks = clock.Ticks(seconds);
            recorder.BeforeFrame(ticks);
            engine.Frame(TapeSeconds(ticks));
        }
    }
    GameBot::enabled = false;
    GameBot::useItems = false;
    SetPrefs(nullptr);
    return recorded;
}

/// A tap on an item button, as a finger's.
inline std::function<void(Engine&)> TapItem(int slot) {
    return [slot](Engine& e) { e.System<GameInputs>().Request(GameInputs::Action::Item, slot); };
}
inline std::function<void(Engine&)> Do(GameInputs::Action action) {
    return [action](Engine& e) { e.System<GameInputs>().Request(action); };
}
inline std::function<void(Engine&)> Focus(bool on) {
    return [on](Engine& e) { e.System<Input>().SetAppFocused(on); };
}
inline std::function<void(Engine&)> Joystick(float x) {
    return [x](Engine& e) { e.System<Input>().scriptedJoystick = x; };
}

}  // namespace pi::test
