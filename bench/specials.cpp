// Speed of the special effects: two colour bombs swapped together on a full 9 x 12 board,
// from the swap to the calm board (the clear ring by ring, the refill and its cascades),
// with the instant presenter.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/log.h"
#include "bench/bench_boards.h"
#include "bench/bench_main.h"

namespace bonbon {
namespace {

using bench::kMaxTicks;
using bench::settle;
using bench::settledBoard;

constexpr std::uint32_t kSeed = 1;
constexpr int kHeight = 12;
// The two bombs: the dragged one ends in the cell below the other, near the centre.
constexpr Vector2Int kFirst{4, 6};
constexpr Vector2Int kSecond{4, 5};

// A settled board with two colour bombs side by side.
std::unique_ptr<test::EngineHarness> boardWithTwoBombs() {
    auto h = settledBoard(kSeed, kHeight);
    if (h == nullptr) {
        return nullptr;
    }
    for (Vector2Int at : {kFirst, kSecond}) {
        Element* e = h->top(at.x, at.y);
        e->type = ElementTypeCore::Delux;
        e->color = 0;
    }
    return h;
}

void BM_DeluxDeluxToCalm(benchmark::State& state) {
    log::Capture quiet;
    double ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = boardWithTwoBombs();
        if (h == nullptr) {
            state.SkipWithError("the start board did not come to rest");
            return;
        }
        Element* first = h->top(kFirst.x, kFirst.y);
        Element* second = h->top(kSecond.x, kSecond.y);
        state.ResumeTiming();
        h->core.switchSpec(first, second);
        const int took = settle(*h);
        state.PauseTiming();
        if (took > kMaxTicks) {
            state.SkipWithError("the board did not come to rest after the swap");
            return;
        }
        ticks += took;
        h.reset();
        state.ResumeTiming();
    }
    state.counters["ticks"] = benchmark::Counter(ticks, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DeluxDeluxToCalm)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bonbon

BONBON_BENCHMARK_MAIN()
