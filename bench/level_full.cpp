// Speed of a whole level with blockers, through the bonus phase: a 9 x 9 order level with
// chocolate, licorice, peppers and gifts on the board and in the spawn rules, up to 25 scripted
// moves (the first matching swap in scan order, through the game's touch handlers), then the
// bonus phase that turns the moves left into line pieces and fires every special, with the
// instant presenter. Reports the time of one game, the moves played, the pieces the bonus
// converted and the simulated frames per game.
//
// The chocolate growth and the top-ups of licorice, peppers and gifts run through the level's
// sub-logics; a build without them plays the same board with the pieces placed at the start.
#include <benchmark/benchmark.h>

#include "base/log.h"
#include "bench/bench_main.h"
#include "tests/engine/board_text.h"
#include "view/headless/level_player.h"

namespace bonbon {
namespace {

constexpr int kSide = 9;
constexpr int kScriptMoves = 25;
constexpr int kMoveLimit = 40;
constexpr int kColours = 5;
// Red pieces to collect: enough that the order takes most of the 25 moves, few enough that
// the game is won with moves left and goes through the whole bonus phase (the "moves" and
// "bonus_specs" counters say how it went).
constexpr int kRedOrder = 36;

struct Placed {
    int col, row, type;
};
// The blockers of the fixture, placed over the ordinary pieces of the start board.
constexpr Placed kBlockers[] = {
    {0, 0, ElementType::Choco},    {8, 0, ElementType::Choco},    {1, 0, ElementType::Choco},
    {4, 4, ElementType::Licorice}, {2, 6, ElementType::Pepper},   {6, 6, ElementType::Gift},
    {3, 2, ElementType::Gift},     {7, 3, ElementType::Licorice},
};

LevelMeta fullLevel(int seed) {
    LevelMeta m = test::randomFullBoard(kSide, kSide);
    m.colorNum = kColours;
    m.gameMode = GameMode::Order;
    m.moveLimit = kMoveLimit;
    m.orderItem = std::vector<int>{OrderItem::Color1};
    m.orderQuantity = std::vector<int>{kRedOrder};
    m.scoreTargets = {1000, 20000, 40000};
    m.randomSeeds = {seed};
    m.licoMax = 2;
    m.licoSpawnRate = 6;
    m.pepperMax = 1;
    m.pepperSpawnRate = 8;
    m.pepperInitTurns = 20;
    m.mysteryCandyMax = 2;
    m.mysteryCandyRate = 7;
    for (const Placed& p : kBlockers) {
        m.slot(p.col, p.row)->elements = {ElementMeta{0, p.type, 1}};
    }
    return m;
}

void BM_FullLevelWithBonus(benchmark::State& state) {
    auto previous = log::setSink([](log::Level, std::string_view) {});
    const LevelMeta meta = fullLevel(static_cast<int>(state.range(0)));
    long frames = 0;
    long moves = 0;
    long converted = 0;
    long won = 0;
    for (auto _ : state) {
        LevelPlayer p(PresenterTiming::Instant, 1, 1010);
        LevelMeta run = meta;
        if (!p.start(&run, {})) {
            state.SkipWithError("the board cannot be built");
            break;
        }
        p.settle();
        PlayMove move;
        for (int k = 0; k < kScriptMoves && p.ctx().state == LevelStateID::Idle; ++k) {
            if (!p.firstSwap(move)) {
                break;
            }
            p.play(move);  // settles: through the bonus phase when the move won
            ++moves;
        }
        won += !p.dele.overs.empty() && p.dele.overs.back() == OverCode::Win ? 1 : 0;
        converted += p.presenter.bonusSpecs;
        frames += p.frames;
    }
    log::setSink(previous);
    const auto perGame = benchmark::Counter::kAvgIterations;
    state.counters["moves"] = benchmark::Counter(static_cast<double>(moves), perGame);
    state.counters["bonus_specs"] = benchmark::Counter(static_cast<double>(converted), perGame);
    state.counters["won"] = benchmark::Counter(static_cast<double>(won), perGame);
    state.counters["frames_per_game"] = benchmark::Counter(static_cast<double>(frames), perGame);
}
BENCHMARK(BM_FullLevelWithBonus)->Arg(21)->Arg(22)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bonbon

BONBON_BENCHMARK_MAIN()
