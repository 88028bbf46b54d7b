// Speed of the bot's agents on 9 x 9 goal levels of the catalogue (ice, ingredients, orders),
// instant presenter: the greedy agent's simulated moves per second (each swap of the board
// played on a copy of the level, from the swap to the next calm board, cascades included,
// the copy made by the level's fork) and the search agent's decisions per second at its
// default budget. Each level is first played a few moves in by the greedy agent, so that the
// copies are made in the middle of a game, as in a real run.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "base/log.h"
#include "base/result.h"
#include "bench/bench_main.h"
#include "game/level_launch.h"
#include "platform/headless/file_asset_loader.h"
#include "platform/paths.h"
#include "tools/bot/agent_greedy.h"
#include "tools/bot/agent_mcts.h"

namespace bonbon::bot {
namespace {

// 9 x 9 goal levels: two ice, two ingredient, two order levels, each still being played after
// the opening moves (a level the opener wins or loses has no position to measure, and its case
// fails).
constexpr int kLevels[] = {272, 314, 111, 149, 254, 344};
// Moves the greedy agent plays before the position is measured.
constexpr int kOpeningMoves = 5;

// The real level outlives the fork's copies: the fork goes first.
struct Position {
    LevelMeta meta;
    std::unique_ptr<LevelPlayer> real;
    std::unique_ptr<LevelFork> fork;
    std::vector<PlayMove> legal;
};

// Level `level`, `kOpeningMoves` into a greedy game; an error naming the step that failed.
Result<std::unique_ptr<Position>> position(int level) {
    FileAssetLoader assets(paths::dataDir());
    LevelLaunch launch(assets);
    auto launched = launch.level(level);
    if (!launched) {
        return Error{launched.error()};
    }
    auto p = std::make_unique<Position>();
    p->meta = std::move(launched.value().pristine);
    p->fork = std::make_unique<LevelFork>(
        p->meta, RunSeeds{1}, level, std::array<bool, SpecKindCount>{}, PresenterTiming::Instant);
    p->real = p->fork->start();
    if (!p->real) {
        return Error{fmt::format("level {}: the board cannot be built", level)};
    }
    GreedyAgent opener(1);
    for (int k = 0; k < kOpeningMoves && p->real->ctx().state == LevelStateID::Idle; ++k) {
        const auto legal = legalSwaps(p->real->logic);
        if (legal.empty()) {
            break;
        }
        const PlayMove m = opener.choose(p->real->ctx(), legal, *p->fork);
        p->real->play(m);
        p->real->settle();
        p->fork->record(m);
    }
    p->legal = legalSwaps(p->real->logic);
    if (p->real->ctx().state != LevelStateID::Idle || p->legal.empty()) {
        return Error{fmt::format(
            "level {}: after {} opening moves the level is in state {} (end {}) with {} legal "
            "swaps, not waiting for a move",
            level, p->fork->history().size(), levelStateName(p->real->ctx().state),
            overCodeName(p->real->ctx().overCode), p->legal.size())};
    }
    return p;
}

// One decision of `agent` per iteration on the position of level `state.range(0)`.
void decide(benchmark::State& state, Agent& agent) {
    auto previous = log::setSink([](log::Level, std::string_view) {});
    auto made = position(static_cast<int>(state.range(0)));
    if (!made) {
        log::setSink(std::move(previous));
        state.SkipWithError(made.error().c_str());
        return;
    }
    const std::unique_ptr<Position>& p = made.value();
    const long before = agent.simulatedMoves();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&agent.choose(p->real->ctx(), p->legal, *p->fork));
    }
    state.counters["simulated_moves"] = benchmark::Counter(
        static_cast<double>(agent.simulatedMoves() - before), benchmark::Counter::kIsRate);
    state.counters["decisions"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["swaps"] = static_cast<double>(p->legal.size());
    log::setSink(std::move(previous));
}

void BM_GreedyDecision(benchmark::State& state) {
    GreedyAgent greedy(7);
    decide(state, greedy);
}

void BM_MctsDecision(benchmark::State& state) {
    MctsAgent mcts(7, kDefaultBudget);
    decide(state, mcts);
}

void levels(benchmark::internal::Benchmark* b) {
    for (const int level : kLevels) {
        b->Arg(level);
    }
}

BENCHMARK(BM_GreedyDecision)->Apply(levels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MctsDecision)->Apply(levels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bonbon::bot

BONBON_BENCHMARK_MAIN()
