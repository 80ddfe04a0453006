// One engine frame with many idle behaviours, and with many sequences waiting.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/sequence/sequence.h"

namespace pi {
namespace {

// A near-empty Update leaves the engine's own cost of visiting each behaviour as most of what is
// timed.
struct Idle : Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct Waiter : Behaviour {
    Sequence Loop() {
        // The wait is shorter than the 1/60 s frame (about 0.0167 s), so it has run out by the
        // next frame; a wait of 0.02 s would leave frames in which a sequence stays asleep.
        for (;;) co_await Wait(0.01);
    }
};

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    Engine engine;
    engine.world().Build([&](World& w) {
        for (int i = 0; i < state.range(0); ++i) w.CreateObject("idle").AddComponent<Idle>();
    });
    // One frame runs untimed, so work done only on the first frame after the build stays out of
    // the figures.
    engine.Frame(1.0 / 60);
    for (auto _ : state) engine.Frame(1.0 / 60);
    // Counts one item per behaviour per frame, so the reported rate is behaviours updated per
    // second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(1000);

void BM_FrameWithWaitingSequences(benchmark::State& state) {
    Engine engine;
    engine.world().Build([&](World& w) {
        for (int i = 0; i < state.range(0); ++i) {
            Waiter& waiter = w.CreateObject("waiter").AddComponent<Waiter>();
            StartSequence(waiter, waiter.Loop());
        }
    });
    for (auto _ : state) engine.Frame(1.0 / 60);  // every sequence resumes once a frame
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithWaitingSequences)->Arg(1000);

}  // namespace
}  // namespace pi
