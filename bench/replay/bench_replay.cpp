// A recorded stage-9 game of about a minute, played again headless with the check a
// `--replay FILE --check` does (and a server verifying a submitted game would): the
// goal is at most 60 ms, a thousand times real time. Also reports the file's size.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/game_bot.h"
#include "scenes/replay_session.h"
#include "scenes/scene_registry.h"

namespace pi {
namespace {

// A stage-9 game by the autoplayer with umbrellas, toilets and winds to last (no big
// hand needles, which end a game early); the first seed whose game lasts 55 s or more.
std::optional<Replay> RecordMinuteOfStage9() {
    for (std::uint64_t seed = 1; seed < 200; ++seed) {
        KeyValueStore store;
        store.SetInt(keys::POOPOO_GAMELEVEL, 9);
        store.SetInt(keys::VACCINE_COUNT, 5);
        store.SetInt(keys::FIRST_GAME_HINTS, 1);
        store.SetInt(keys::UMBERLLA_COUNT, 30);
        store.SetInt(keys::TOILET_COUNT, 30);
        store.SetInt(keys::WIND_COUNT, 30);
        SetPrefs(&store);
        GameBot::useItems = true;
        std::optional<Replay> got;
        {
            Engine engine(EngineConfig{.seed = seed});
            ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true, .bot = true});
            RegisterScenes(engine.scenes());
            ReplayRecorder recorder(engine, [&](const Replay& r) { got = r; });
            engine.LoadSceneNow("GameScene");
            for (int frame = 0; frame < 60 * 400 && !got; ++frame) {
                recorder.BeforeFrame(100);
                engine.Frame(TapeSeconds(100));
            }
        }
        GameBot::enabled = false;
        GameBot::useItems = false;
        SetPrefs(nullptr);
        if (got && got->outcome.frames >= 55 * 60) return got;
    }
    return std::nullopt;
}

void BM_ReplayCheckStage9Minute(benchmark::State& state) {
    static const std::optional<Replay> replay = RecordMinuteOfStage9();
    if (!replay) {
        state.SkipWithError("no stage-9 game lasted a minute");
        return;
    }
    const std::vector<std::uint8_t> file = WriteReplay(*replay);
    for (auto _ : state) {
        const ReplayCheck check = CheckReplay(file);
        if (check.status != ReplayCheck::Status::Match) {
            state.SkipWithError("the replay did not match");
            return;
        }
        benchmark::DoNotOptimize(check.played.digest);
    }
    state.counters["game_s"] = replay->outcome.frames / 60.0;
    state.counters["file_bytes"] = static_cast<double>(file.size());
    state.counters["bytes_per_60s"] = static_cast<double>(file.size()) * 3600.0 / replay->outcome.frames;
}
BENCHMARK(BM_ReplayCheckStage9Minute)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1);

}  // namespace
}  // namespace pi
