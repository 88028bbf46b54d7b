// Speed of the recolouring shuffle on the largest board when no move is left: every piece is
// recoloured, its matches removed and the moves searched, until a move exists.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "base/log.h"
#include "bench/bench_main.h"
#include "engine/m3_shuffle.h"
#include "engine/piece_colors.h"
#include "tests/engine/engine_harness.h"

namespace bonbon {
namespace {

using test::EngineHarness;

// Seed of both level generators.
constexpr std::uint32_t kSeed = 1;

// The palette draws, counted.
class CountedColors : public PaletteColors {
  public:
    using PaletteColors::PaletteColors;
    int randColor() override {
        ++draws;
        return PaletteColors::randColor();
    }
    long long draws = 0;
};

// A full 9 x 12 board of ordinary pieces without a move; each iteration shuffles it from the
// same colours, the generators running on from one shuffle to the next.
void BM_ShuffleNoMove(benchmark::State& state) {
    EngineHarness h(test::boardFromText(test::calmBoardText(9, 12, false)));
    h.ctx.randCandy.setSeed(kSeed);
    h.ctx.randOther.setSeed(kSeed);
    for (int c = 1; c <= h.ctx.colorNum; ++c) {
        h.ctx.colorForRandom.push_back(c);
    }
    CountedColors colors(&h.ctx);
    M3Shuffle shuffle;
    shuffle.init(&h.core, &colors);
    h.core.findPossibleSwap(h.ctx.possibleMove);
    if (!h.ctx.possibleMove.empty()) {
        state.SkipWithError("the board has a move");
        return;
    }
    std::vector<int> start;
    for (Grid* g : h.ctx.gridSequence) {
        start.push_back(g->top()->color);
    }
    log::setQuiet(true);
    long long noMove = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < start.size(); ++i) {
            h.ctx.gridSequence[i]->top()->color = start[i];
        }
        h.ctx.gridsToCheck.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(shuffle.shuffle().data());
        noMove += h.ctx.possibleMove.empty() ? 1 : 0;
    }
    log::setQuiet(false);
    if (noMove > 0) {
        state.SkipWithError("a shuffle found no move");
    }
    state.counters["draws_per_shuffle"] =
        benchmark::Counter(static_cast<double>(colors.draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShuffleNoMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bonbon

BONBON_BENCHMARK_MAIN()
