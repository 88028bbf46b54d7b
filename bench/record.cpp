// The player record on its real SQLite file: what one save after a level costs.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>

#include "base/log.h"
#include "bench/bench_main.h"
#include "game/record.h"
#include "platform/sqlite_store.h"

namespace {

constexpr int kPairs = 1000;

// 1,000 pairs of setLevelScore + save, as the game does after each won level. Wall-clock
// time: a save waits for the disk.
void BM_SetLevelScoreAndSave(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bonbon-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    std::filesystem::path dir = pattern;
    bonbon::log::setQuiet(true);
    {
        auto store = bonbon::openRecordStore(dir);
        bonbon::Record record(*store);
        record.init();
        int score = 0;
        for (auto _ : state) {
            for (int i = 0; i < kPairs; ++i) {
                record.setLevelScore(i % 1010 + 1, ++score);
                record.save();
            }
        }
        state.counters["us_per_save"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * kPairs,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                               benchmark::Counter::OneK::kIs1000);
    }
    bonbon::log::setQuiet(false);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SetLevelScoreAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BONBON_BENCHMARK_MAIN()
