// Cost of the store's operations on a real file: a durable set (one synced
// commit each), a read, the seven-key batch a store purchase writes, and opening
// a record (its integrity check and last-good copy) as the game does at start.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/storage/key_value_store.h"

namespace {

// A store file in its own temp folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pi-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        store_.emplace(dir_ + "/progress.db");
    }
    ~BenchStore() {
        store_.reset();  // closes the file before its folder goes
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    pi::KeyValueStore& store() { return *store_; }
    std::string path() const { return dir_ + "/progress.db"; }
    void Close() { store_.reset(); }

private:
    std::string dir_;
    std::optional<pi::KeyValueStore> store_;
};

void BM_SetInt(benchmark::State& state) {
    BenchStore b;
    std::int32_t coins = 0;
    for (auto _ : state) b.store().SetInt("COIN_COUNT", ++coins);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
    BenchStore b;
    b.store().SetInt("COIN_COUNT", 1234);
    for (auto _ : state) benchmark::DoNotOptimize(b.store().GetInt("COIN_COUNT", 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

void BM_HasKeyAbsent(benchmark::State& state) {
    BenchStore b;
    for (auto _ : state) benchmark::DoNotOptimize(b.store().HasKey("FIRST_GAME_RUN"));
}
BENCHMARK(BM_HasKeyAbsent);

// The store screen's save after a purchase: coins, vaccines and the five item counts.
void BM_SevenKeyBatch(benchmark::State& state) {
    BenchStore b;
    static const char* const keys[] = {"COIN_COUNT",     "VACCINE_COUNT", "BIG_POOP_NEDDLE_COUNT", "MUSIC_COUNT",
                                       "UMBERLLA_COUNT", "WIND_COUNT",    "TOILET_COUNT"};
    std::int32_t n = 0;
    for (auto _ : state) {
        ++n;
        b.store().Batch([&] {
            for (const char* key : keys) b.store().SetInt(key, n);
        });
    }
    state.SetItemsProcessed(state.iterations() * 7);
}
BENCHMARK(BM_SevenKeyBatch);

// A game's start: the record of a played game (eighteen keys) opened, checked and copied to last-good.
void BM_OpenRecord(benchmark::State& state) {
    BenchStore b;
    const std::string path = b.path();
    b.store().Batch([&] {
        for (int i = 0; i < 18; ++i) b.store().SetInt("KEY_" + std::to_string(i), i);
    });
    b.Close();  // as after a game: no other connection, no log
    for (auto _ : state) {
        pi::KeyValueStore store(path);
        benchmark::DoNotOptimize(store.IsPersistent());
    }
}
BENCHMARK(BM_OpenRecord);

}  // namespace

BENCHMARK_MAIN();
