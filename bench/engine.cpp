// Speed of the board engine: a calm tick, one whole move with its cascades (specials set off
// on the way included), and the search for a possible swap. Boards come from the engine test
// harness.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "bench/bench_boards.h"
#include "bench/bench_main.h"

namespace bonbon {
namespace {

using test::EngineHarness;
using test::kFrame;

using bench::kMaxTicks;
using bench::settle;
using bench::settledBoard;

// Seeds tried for the boards of the move benchmark.
constexpr std::uint32_t kSeedsTried = 64;

// The seeds whose first matching swap cascades to a calm board.
const std::vector<std::uint32_t>& movableSeeds() {
    static const std::vector<std::uint32_t> seeds = [] {
        log::Capture quiet;
        std::vector<std::uint32_t> out;
        for (std::uint32_t seed = 1; seed <= kSeedsTried; ++seed) {
            auto h = settledBoard(seed, 9);
            Vector2Int a;
            Vector2Int b;
            if (h == nullptr || !h->findMatchingSwap(a, b)) {
                continue;
            }
            h->swap(a, b);
            if (settle(*h) <= kMaxTicks) {
                out.push_back(seed);
            }
        }
        return out;
    }();
    return seeds;
}

void BM_CalmTick(benchmark::State& state) {
    EngineHarness h(test::boardFromText(test::calmBoardText(9, 9, true)));
    h.del.randomRefill = true;
    for (int i = 0; i < 3; ++i) {
        h.core.tick(kFrame);
    }
    for (auto _ : state) {
        h.core.tick(kFrame);
    }
    if (!h.core.checkAllNormal()) {
        state.SkipWithError("the board did not stay calm");
    }
}
BENCHMARK(BM_CalmTick)->Repetitions(15)->ReportAggregatesOnly(true);

// One move from the swap to the calm board, cascades and refill included.
void BM_MoveToCalm(benchmark::State& state) {
    const auto& seeds = movableSeeds();
    if (seeds.empty()) {
        state.SkipWithError("no board found whose move settles");
        return;
    }
    log::Capture quiet;
    std::size_t next = 0;
    double ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = settledBoard(seeds[next++ % seeds.size()], 9);
        Vector2Int a;
        Vector2Int b;
        h->findMatchingSwap(a, b);
        state.ResumeTiming();
        h->swap(a, b);
        ticks += settle(*h);
        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
    state.counters["ticks_per_move"] =
        benchmark::Counter(ticks, benchmark::Counter::kAvgIterations);
    state.counters["boards"] = static_cast<double>(seeds.size());
}
BENCHMARK(BM_MoveToCalm)->Unit(benchmark::kMicrosecond);

void BM_FindPossibleSwap(benchmark::State& state) {
    log::Capture quiet;
    std::unique_ptr<EngineHarness> h;
    for (std::uint32_t seed = 1; h == nullptr && seed <= kSeedsTried; ++seed) {
        h = settledBoard(seed, 12);
    }
    if (h == nullptr) {
        state.SkipWithError("no calm 9 x 12 board found");
        return;
    }
    std::vector<Element*> result;
    for (auto _ : state) {
        h->core.findPossibleSwap(result);
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["move_length"] = static_cast<double>(result.size());
}
BENCHMARK(BM_FindPossibleSwap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bonbon

BONBON_BENCHMARK_MAIN()
