// A busy frame: 300 moving sprites with trigger bodies and 20 changing texts,
// updated, stepped and drawn to the offscreen software canvas. Median and P99 come
// from the repetitions; the physics step alone gives the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_catalogue.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/widgets.h"
#include "scenes/scene_registry.h"

namespace pi {
namespace {

// Update uses the text pointer unchecked, so it must be set before the first frame; BuildBusyScene
// does so as it adds the component. The growing number makes each string differ from the one
// before.
struct Counter : Behaviour {
    Text* text = nullptr;
    int n = 0;
    void Update() override { text->SetText("점수 Score " + std::to_string(++n)); }
};

// Falling sprites wrap to the top so the scene stays busy.
struct Faller : Behaviour {
    void Update() override {
        const Vec3 p = transform().position();
        // Moves the sprite from the bottom edge to the top, keeping x and setting z to 0.
        if (p.y < -5.5f) transform().SetPosition({p.x, 5.5f, 0});
    }
};

void BuildBusyScene(World& w) {
    SpriteCatalogue& cat = SpriteCatalogue::Instance();
    GameObject& bg = w.CreateObject("bg");
    bg.transform().SetLocalScale({4, 4, 1});
    bg.AddComponent<SpriteRenderer>(cat.Get("bg:1")).renderLayer = RenderLayer::Background;
    const char* kinds[] = {"poop", "poop_golden", "coin", "heart_fill", "score"};
    for (int i = 0; i < 300; ++i) {
        GameObject& g = w.CreateObject("sprite");
        g.tag = "Poop";
        // 37 and 100 share no factor, so 100 sprites in a row get 100 different heights from -5.0
        // to 4.9: i = 1 gives -1.3, i = 2 gives 2.4, i = 3 wraps to -3.9. Meanwhile x climbs
        // evenly from -2.6 to about 2.57.
        g.transform().SetPosition({-2.6f + 0.0173f * i, -5.0f + (i * 37 % 100) * 0.1f, 0});
        g.transform().SetLocalScale({0.5f, 0.5f, 1});
        g.AddComponent<SpriteRenderer>(cat.Get(kinds[i % 5]));
        g.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 0.3f, .gravityScale = 0.2f});
        g.AddComponent<Collider2D>(Collider2D::Circle(0.3f));
        g.AddComponent<Faller>();
    }
    for (int i = 0; i < 20; ++i) {
        GameObject& g = w.CreateObject("counter");
        // Two columns of ten rows: i = 3 falls in column 1, row 1, at (810, 190).
        g.transform().SetLocalPosition({270.0f + 540.0f * (i % 2), 100.0f + 90.0f * (i / 2), 0});
        Text& t = g.AddComponent<Text>();
        t.size = {500, 80};
        g.AddComponent<Counter>().text = &t;
    }
}

void BM_BusyFrameWithRendering(benchmark::State& state) {
    Engine engine;
    RenderSystem& render = engine.System<RenderSystem>();
    render.CreateOffscreenRenderer();
    render.renderEveryFrame = true;
    engine.world().Build(BuildBusyScene);
    engine.RunFrames(30, 1.0 / 60);  // warm the caches
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(1.0 / 60);
        // The clock is read before push_back runs, so growth of the vector stays out of the
        // sample, though it still counts in the benchmark's own time.
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    // Both figures are indexes into the sorted samples: 151 samples give the median at index 75
    // and P99 at 148 (0.99 * 150, rounded down). The loop runs at least once, so the vector is not
    // empty here.
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[static_cast<std::size_t>(0.99 * static_cast<double>(ms.size() - 1))];
}
BENCHMARK(BM_BusyFrameWithRendering)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BusyFramePhysicsOnly(benchmark::State& state) {
    Engine engine;
    engine.world().Build(BuildBusyScene);
    engine.RunFrames(30, 1.0 / 60);
    PhysicsSystem& physics = engine.System<PhysicsSystem>();
    // Calls the physics system directly, with no engine frame and no renderer. Each iteration
    // advances 0.02 s, a little more than the 1/60 s of a busy frame, which matters when the two
    // times are compared.
    for (auto _ : state) physics.FixedStep(0.02);
}
BENCHMARK(BM_BusyFramePhysicsOnly)->Unit(benchmark::kMillisecond);

// From nothing to the first drawn frame of the showcase (sprites baked on the way).
void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        // Without this, later iterations would find sprites baked by earlier ones. It comes before
        // the clock starts, so emptying the catalogue is not counted.
        SpriteCatalogue::Instance().Clear();
        const auto start = std::chrono::steady_clock::now();
        Engine engine;
        RenderSystem& render = engine.System<RenderSystem>();
        render.CreateOffscreenRenderer();
        render.renderEveryFrame = true;
        RegisterScenes(engine.scenes());
        engine.LoadSceneNow("Showcase");
        engine.Frame(1.0 / 60);
        // Taken while the engine is still alive, so its teardown at the end of the iteration is
        // not part of the result.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
// Manual time makes the benchmark report what SetIterationTime received, so each iteration has to
// set it.
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace pi
