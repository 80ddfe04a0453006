// Stage 9 at its densest, headless: how many seconds of game run in one second of
// wall time; and the frame time with drawing, median and P99.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/game_bot.h"
#include "game/game_manager_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"
#include "platform/storage/key_value_store.h"
#include "scenes/scene_registry.h"

namespace pi {
namespace {

// A stage-9 game held in its heaviest patterns: 5 (sprays) and 7 (zigzag sprays),
// with a player and a chief that cannot die, so the rain never stops.
struct DenseGame {
    KeyValueStore store;
    Engine engine{EngineConfig{.seed = 9}};
    explicit DenseGame(bool draw) {
        store.SetInt(keys::POOPOO_GAMELEVEL, 9);
        store.SetInt(keys::VACCINE_COUNT, 5);
        SetPrefs(&store);
        ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true, .bot = true});
        RegisterScenes(engine.scenes());
        if (draw) {
            RenderSystem& r = engine.System<RenderSystem>();
            r.CreateOffscreenRenderer();
            r.renderEveryFrame = true;
        }
        engine.LoadSceneNow("GameScene");
        engine.RunFor(7.0);  // past the ready sequence
    }
    ~DenseGame() { SetPrefs(nullptr); }
    void KeepDense() {
        GameManagerCtrl& gm = GameManagerCtrl::Instance();
        gm.f_PlayerLifeCount = 1000;
        gm.f_ButtockLife = 100;  // nobody wins: the rain goes on
        if (gm.f_MakingPoop_Level != 5 && gm.f_MakingPoop_Level != 7) {
            gm.f_MakingPoop_Level = (engine.time().frameCount / 600) % 2 ? 5.0f : 7.0f;
        }
    }
};

void BM_Stage9DenseHeadless(benchmark::State& state) {
    DenseGame game(false);
    double gameSeconds = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        game.KeepDense();
        game.engine.Frame(1.0 / 60);
        gameSeconds += 1.0 / 60;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["game_s_per_wall_s"] = gameSeconds / wall;
    state.counters["poops"] = static_cast<double>(game.engine.world().FindGameObjectsWithTag("Poop").size());
}
BENCHMARK(BM_Stage9DenseHeadless)->MinTime(3.0);

void BM_Stage9DenseDrawn(benchmark::State& state) {
    DenseGame game(true);
    std::vector<double> ms;
    for (auto _ : state) {
        game.KeepDense();
        const auto start = std::chrono::steady_clock::now();
        game.engine.Frame(1.0 / 60);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[static_cast<std::size_t>(0.99 * static_cast<double>(ms.size() - 1))];
}
BENCHMARK(BM_Stage9DenseDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace pi
