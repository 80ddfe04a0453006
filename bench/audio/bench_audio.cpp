// Start-up cost of the audio catalogue (every tune parsed and written as MIDI,
// every effect rendered) and the per-call cost of the hot queries.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/sound/sound_effects.h"
#include "content/tunes/tunes.h"
#include "platform/audio/audio_library.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_player.h"
#include "platform/audio/tune_parser.h"
#include "platform/engine/engine.h"

namespace pi {
namespace {

// What the game pays once when it starts on SDL_mixer: all clips with their data.
void BM_PreloadCatalogueWithData(benchmark::State& state) {
    for (auto _ : state) {
        AudioLibrary lib(true);
        lib.Preload();
        benchmark::DoNotOptimize(lib.Get("sfx_click"));
    }
}
BENCHMARK(BM_PreloadCatalogueWithData)->Unit(benchmark::kMillisecond);

// What a headless run pays: tunes still parse, effects only measure their length.
void BM_PreloadCatalogueLengthsOnly(benchmark::State& state) {
    for (auto _ : state) {
        AudioLibrary lib(false);
        lib.Preload();
        benchmark::DoNotOptimize(lib.Get("sfx_click"));
    }
}
BENCHMARK(BM_PreloadCatalogueLengthsOnly)->Unit(benchmark::kMillisecond);

void BM_ParseLongestTune(benchmark::State& state) {
    const auto text = ComposedTunes()[0].text;
    for (auto _ : state) benchmark::DoNotOptimize(ParseTune(text));
}
BENCHMARK(BM_ParseLongestTune)->Unit(benchmark::kMicrosecond);

// The effect pool asks every player whether it is busy on each request.
void BM_IsPlayingOnTheNullDevice(benchmark::State& state) {
    Engine engine;
    std::vector<SoundPlayer*> pool;
    ClipPtr clip = Clip("sfx_coin");
    for (int i = 0; i < 16; ++i) {
        pool.push_back(&engine.world().CreateObject("p").AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = clip}));
        pool.back()->Play();
    }
    for (auto _ : state)
        for (SoundPlayer* p : pool) benchmark::DoNotOptimize(p->isPlaying());
}
BENCHMARK(BM_IsPlayingOnTheNullDevice);

}  // namespace
}  // namespace pi
