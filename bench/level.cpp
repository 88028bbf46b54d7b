// Speed of whole games through the level rules: a 20-move game on a 9 x 9 level, from the
// level start through every swap to the end, with the instant presenter. Each move is the
// first matching swap in scan order, made with the game's touch handlers. Reports the time of
// one game and the simulated frames played per second.
#include <benchmark/benchmark.h>

#include <array>

#include "base/log.h"
#include "bench/bench_main.h"
#include "tests/engine/board_text.h"
#include "view/headless/level_player.h"

namespace bonbon {
namespace {

constexpr int kSide = 9;
constexpr int kMoves = 20;
constexpr int kColours = 5;
// A score no game reaches, so that every game ends as `Moveout` after its last move.
constexpr int kUnreachable = 1000000000;

LevelMeta nineByNine(int seed) {
    LevelMeta m = test::randomFullBoard(kSide, kSide);
    m.colorNum = kColours;
    m.moveLimit = kMoves;
    m.scoreTargets = {kUnreachable, kUnreachable, kUnreachable};
    m.randomSeeds = {seed};
    return m;
}

void BM_TwentyMoveGame(benchmark::State& state) {
    auto previous = log::setSink([](log::Level, std::string_view) {});
    LevelMeta meta = nineByNine(static_cast<int>(state.range(0)));
    long frames = 0;
    int ended = 0;
    for (auto _ : state) {
        LevelPlayer p(PresenterTiming::Instant, 1, 1010);
        LevelMeta run = meta;
        if (!p.start(&run, {})) {
            state.SkipWithError("the board cannot be built");
            break;
        }
        p.settle();
        PlayMove move;
        while (p.ctx().state == LevelStateID::Idle && p.firstSwap(move)) {
            p.play(move);
            p.settle();
        }
        ended += p.over() ? 1 : 0;
        frames += p.frames;
    }
    log::setSink(previous);
    state.counters["frames_per_game"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["simulated_fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["ended"] =
        benchmark::Counter(static_cast<double>(ended), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TwentyMoveGame)->Arg(11)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bonbon

BONBON_BENCHMARK_MAIN()
