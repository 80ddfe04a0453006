// Frame cost of the software (offscreen) renderer on a busy game screen: the stage
// picture, 300 world sprites and 20 texts that change every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "content/stage_pictures.h"
#include "platform/engine/engine.h"
#include "platform/render/art.h"
#include "platform/render/image_transform.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_catalogue.h"
#include "platform/render/sprite_renderer.h"

namespace pi {
namespace {

// Twenty counters in the UI layer whose text changes every frame, and one fixed label.
class Counters : public DrawableComponent {
public:
    // Draw itself advances this, so the numbers move on once per draw and not by the clock.
    int frame = 0;
    int count = 20;
    bool changing = true;
    void Draw(Renderer& r, const Camera&) override {
        TextStyle s;
        s.size = 40;
        s.outline = 3;
        r.DrawText("점수 Score", s, {40, 20, 400, 60});
        for (int i = 0; i < count; ++i) {
            // The step of 7 is smaller than the 20 counters, so every counter changes but strings
            // recur: frame 0 draws 0 to 19 and frame 1 draws 7 to 26, leaving seven strings that
            // the frame before did not have.
            const int value = changing ? frame * 7 + i : i;
            // Four columns, filled row by row: i = 5 is column 1 of row 1, at x 290 and y 170.
            r.DrawText(std::to_string(value), s, {float(40 + (i % 4) * 250), float(100 + (i / 4) * 70), 240, 60});
        }
        ++frame;
    }
};

struct Scene {
    Engine engine;
    Counters* counters = nullptr;
    explicit Scene(int sprites, int texts, bool changing) {
        RenderSystem& rs = engine.System<RenderSystem>();
        rs.CreateOffscreenRenderer();
        World& w = engine.world();
        GameObject& bg = w.CreateObject("bg");
        bg.transform().SetLocalScale({4, 4, 4});
        auto& bsr = bg.AddComponent<SpriteRenderer>(StagePicture(1));
        bsr.renderLayer = RenderLayer::Background;
        bsr.color = {255, 255, 255, 125};
        const char* names[] = {"poop", "poop", "poop", "poop_golden", "coin", "heart_fill", "score", "needle"};
        for (int i = 0; i < sprites; ++i) {
            GameObject& g = w.CreateObject("s");
            // Neither 37 nor 61 shares a factor with 100, so the first 100 sprites get 100
            // different places, the same on every run. Sprite 1 lands at (-0.676, 0.99). After
            // that the places repeat, so 300 sprites lie three deep.
            const float x = -2.6f + 5.2f * ((i * 37) % 100) / 100.0f, y = -4.5f + 9.0f * ((i * 61) % 100) / 100.0f;
            g.transform().SetLocalPosition({x, y, 0});
            const float k = 0.5f + 0.1f * (i % 5);
            g.transform().SetLocalScale({k, k, 1});
            auto& sr = g.AddComponent<SpriteRenderer>(SpriteCatalogue::Instance().Get(names[i % 8]));
            // Sprites i, i + 100 and i + 200 share a place but get three different orders, so
            // their overlap is settled by the order.
            sr.sortingOrder = i % 3;
            sr.flipX = (i % 7) == 0;
        }
        GameObject& ui = w.CreateObject("ui");
        counters = &ui.AddComponent<Counters>();
        counters->renderLayer = RenderLayer::Canvas;
        counters->count = texts;
        counters->changing = changing;
        rs.RenderNow();  // textures made before timing
    }
};

void BM_GameFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    RenderSystem& rs = scene.engine.System<RenderSystem>();
    for (auto _ : state) rs.RenderNow();
    state.counters["drawCalls"] = rs.renderer()->drawCalls();
    // Read after the loop, to compare the rows with fixed texts and the row with changing ones.
    state.counters["textEntries"] = static_cast<double>(rs.renderer()->textCache().size());
}
// sprites, texts, texts change every frame
BENCHMARK(BM_GameFrame)
    ->Args({0, 0, 0})
    ->Args({300, 0, 0})
    ->Args({300, 20, 0})
    ->Args({300, 20, 1})
    ->Unit(benchmark::kMillisecond);

void BM_TextCacheHit(benchmark::State& state) {
    auto r = Renderer::CreateOffscreen();
    TextStyle s;
    // Asked for once before timing, so the loop measures only repeated requests for the same text
    // and style.
    r->Text("Game Level : 3", s);
    for (auto _ : state) benchmark::DoNotOptimize(r->Text("Game Level : 3", s));
}
BENCHMARK(BM_TextCacheHit);

void BM_BakeStagePicture(benchmark::State& state) {
    int stage = 1;
    for (auto _ : state) {
        SpriteCatalogue::Instance().Clear();
        benchmark::DoNotOptimize(StagePicture(stage).image.get());
        // Goes 1 to 9 and back to 1. With the nine iterations set below, each stage is baked once,
        // so the reported time is the mean over all nine pictures.
        stage = stage % 9 + 1;
    }
}
BENCHMARK(BM_BakeStagePicture)->Unit(benchmark::kMillisecond)->Iterations(9);

// The outline baked around a chief-sized picture (two soft-edged ovals), by width.
void BM_WithOutline(benchmark::State& state) {
    // The ovals span x 20 to 450 and y 160 to 424, which leaves room for the widest outline
    // measured, 6.
    Image shape(470, 450);
    Painter p(shape);
    p.FillEllipse({160, 292}, {140, 132}, Paint::Solid(Color::White()));
    p.FillEllipse({310, 292}, {140, 132}, Paint::Solid(Color::White()));
    const int width = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(art::WithOutline(shape, width, Color{0.35f, 0.14f, 0.12f, 1}).data());
}
BENCHMARK(BM_WithOutline)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

// A kept sized copy of a chief-sized picture (470 x 462), as the chief's breathing asks
// for while it plays: the work of the slowest frames.
void BM_SizedCopy(benchmark::State& state) {
    Image shape(470, 462);
    Painter p(shape);
    p.FillEllipse({160, 292}, {140, 132}, Paint::Solid({0.8f, 0.5f, 0.3f, 1}));
    p.FillEllipse({310, 292}, {140, 132}, Paint::Solid({0.4f, 0.6f, 0.9f, 0.7f}));
    // Integer division keeps the picture's proportions, rounded down: 370 gives 363 and 180 gives
    // 176.
    const int w = static_cast<int>(state.range(0)), h = w * 462 / 470;
    for (auto _ : state) benchmark::DoNotOptimize(SizedCopy(shape, {0, 0, 470, 462}, w, h, false, false).data());
}
BENCHMARK(BM_SizedCopy)->Arg(370)->Arg(180)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pi
