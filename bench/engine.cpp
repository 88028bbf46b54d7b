// Speed of the board engine: a calm tick, one whole move with its cascades, and the search
// for a possible swap. Boards come from the engine test harness.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "tests/engine/engine_harness.h"

namespace bonbon {
namespace {

using test::EngineHarness;
using test::kFrame;

// Ticks after which a board that has not come to rest is given up.
constexpr int kMaxTicks = 3000;
// Seeds tried when looking for boards whose move settles without setting off a special.
constexpr std::uint32_t kSeedsTried = 64;

LevelMeta randomBoard(int width, int height) {
    std::string text;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            text += row == 0 ? "?^ " : "? ";
        }
        text += "\n";
    }
    return test::boardFromText(text);
}

// Ticks until the board rests; kMaxTicks + 1 when it does not.
int settle(EngineHarness& h) {
    for (int i = 1; i <= kMaxTicks; ++i) {
        h.step(kFrame);
        if (h.core.checkAllNormal()) {
            return i;
        }
    }
    return kMaxTicks + 1;
}

// A random 9 x `height` board with spawners, its start matches cleared; null when a special
// was set off while clearing them (their effects are not part of this engine yet).
std::unique_ptr<EngineHarness> settledBoard(std::uint32_t seed, int height) {
    auto h =
        std::make_unique<EngineHarness>(randomBoard(9, height), PresenterTiming::Instant, seed);
    h->del.randomRefill = true;
    for (Grid* g : h->ctx.gridSequence) {
        h->core.addGridToCheck(g);
    }
    if (settle(*h) > kMaxTicks) {
        return nullptr;
    }
    return h;
}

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

BENCHMARK_MAIN();
