// What the agents choose on small drawn boards without spawners (nothing refills, so each
// swap has one outcome): goal work before score, a win before anything, never a burst
// pepper; the search spends exactly its budget.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/board_text.h"
#include "tools/bot/agent_greedy.h"
#include "tools/bot/agent_mcts.h"
#include "tools/bot/agent_person.h"

namespace bonbon::bot {
namespace {

// Row 0: three ice-covered red pieces after the swap of (2,0) with (2,1); row 3: five
// yellows after the swap of (2,3) with (2,2) (a colour bomb, but no ice).
constexpr const char* kIceBoard = R"(
    y     y     b     y     y
    b     g     y     g     b
    g     b     r     b     g
    Ice+r Ice+r Ice+g Ice+y Ice+b )";

// The ingredient in (2,5) comes down three cells when the swap of (1,4) with (2,4) clears
// the three reds under it; the swap of (4,2) with (5,2) clears four yellows in column 5 (a
// line piece, more points), beyond the holes, where nothing can reach column 2.
constexpr const char* kIngredientBoard = R"(
    g b Drop . b r
    b r g    . g g
    y g r    . b y
    g y r    . y b
    b g y    . g y
    y b g!   . b y )";

// The board of the ice level without the ice: three reds in row 0, five yellows in row 3.
constexpr const char* kRedYellowBoard = R"(
    y y b y y
    b g y g b
    g b r b g
    r r g y b )";

// As above with a red pepper in (0,0) that bursts after the next move unless it is cleared.
constexpr const char* kPepperBoard = R"(
    y        y b y y
    b        g y g b
    g        b r b g
    r:Pepper r g y b )";

// Three reds in row 0 after the swap of (2,0) with (2,1); four yellows (a line piece) in row
// 3 after the swap of (2,2) with (2,3).
constexpr const char* kRedOrLineBoard = R"(
    y y b y
    b g y g
    g b r b
    r r g y )";

LevelMeta level(const char* board, int mode, int moves,
                const std::function<void(LevelMeta&)>& more = {}) {
    LevelMeta m = test::boardFromText(board);
    m.colorNum = 4;
    m.gameMode = mode;
    m.moveLimit = moves;
    m.scoreTargets = {100, 200, 300};
    m.randomSeeds = {1};
    if (more) {
        more(m);
    }
    return m;
}

// What makes the other swap look better, if anything.
enum class Lure { None, Points, Special };

struct Case {
    const char* name;
    LevelMeta meta;
    PlayMove preferred;
    PlayMove other;
    Lure lure;
};

PlayMove swap(int c1, int r1, int c2, int r2) {
    PlayMove m;
    m.from = {c1, r1};
    m.to = {c2, r2};
    m.text = moveText(m);
    return m;
}

std::vector<Case> cases() {
    return {
        {"ice before points", level(kIceBoard, GameMode::LightUp, 10), swap(2, 0, 2, 1),
         swap(2, 2, 2, 3), Lure::Special},
        {"ingredient down before points",
         level(kIngredientBoard, GameMode::DropDown, 10,
               [](LevelMeta& m) {
                   m.ingredientsType = {1};
                   m.ingredientsCount = {1};
                   m.ingredientMax = 1;
               }),
         swap(1, 4, 2, 4), swap(4, 2, 5, 2), Lure::Points},
        {"a win now before a win later",
         level(kRedYellowBoard, GameMode::Order, 2,
               [](LevelMeta& m) {
                   m.orderItem = std::vector<int>{OrderItem::Color1};
                   m.orderQuantity = std::vector<int>{3};
               }),
         swap(2, 0, 2, 1), swap(2, 2, 2, 3), Lure::None},
        {"no burst pepper",
         level(kPepperBoard, GameMode::ClassicMoves, 10,
               [](LevelMeta& m) { m.pepperInitTurns = 1; }),
         swap(2, 0, 2, 1), swap(2, 2, 2, 3), Lure::None},
    };
}

bool sameSwap(const PlayMove& a, const PlayMove& b) {
    return a.from == b.from && a.to == b.to;
}

// The level after one swap, on the fork's copy.
const LevelContext& after(LevelFork& fork, const PlayMove& m) {
    LevelPlayer* copy = fork.fork(ForkSeeds{1, 2, 3});
    EXPECT_TRUE(copy->play(m)) << moveText(m);
    copy->settle();
    return copy->ctx();
}

TEST(AgentChoice, GreedyTakesGoalsWinsAndSafetyBeforePoints) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        LevelFork fork(c.meta, RunSeeds{1}, kFileLevelNo, {}, PresenterTiming::Instant);
        auto real = fork.start();
        ASSERT_NE(real, nullptr);
        ASSERT_EQ(real->ctx().state, LevelStateID::Idle);
        const auto legal = legalSwaps(real->logic);
        ASSERT_TRUE(std::any_of(legal.begin(), legal.end(),
                                [&](const auto& m) { return sameSwap(m, c.other); }));
        const ExitMap exits(real->ctx());
        const Standing preferred = standing(after(fork, c.preferred), exits);
        const Standing other = standing(after(fork, c.other), exits);
        if (c.lure == Lure::Points) {
            EXPECT_GT(other.score, preferred.score);
        } else if (c.lure == Lure::Special) {
            EXPECT_GT(other.specials, preferred.specials);
        }
        for (const std::uint32_t seed : {1u, 2u, 3u}) {
            GreedyAgent greedy(seed);
            const PlayMove& m = greedy.choose(real->ctx(), legal, fork);
            EXPECT_TRUE(sameSwap(m, c.preferred)) << "seed " << seed << " chose " << moveText(m);
            EXPECT_EQ(greedy.simulatedMoves(), static_cast<long>(legal.size()));
        }
    }
}

// The person sees only the swap in front of it: the ingredient's way down before a line piece
// elsewhere, the pepper about to burst, the ordered colour before a line piece nobody
// ordered, and the line piece once the orders want one.
TEST(AgentChoice, PersonTakesWhatTheGoalWantsOfTheSwapInFrontOfIt) {
    auto order = [](std::vector<int> items, std::vector<int> quantities) {
        return level(kRedOrLineBoard, GameMode::Order, 10, [=](LevelMeta& m) {
            m.colorNum = 4;
            m.orderItem = items;
            m.orderQuantity = quantities;
        });
    };
    auto all = cases();
    const std::vector<Case> person{
        all[1],
        all[3],
        {"the ordered colour", order({OrderItem::Color1}, {3}), swap(2, 0, 2, 1), swap(2, 2, 2, 3),
         Lure::Special},
        {"the ordered special", order({OrderItem::Color1, OrderItem::Line}, {3, 1}),
         swap(2, 2, 2, 3), swap(2, 0, 2, 1), Lure::None},
    };
    for (const Case& c : person) {
        SCOPED_TRACE(c.name);
        LevelFork fork(c.meta, RunSeeds{1}, kFileLevelNo, {}, PresenterTiming::Instant);
        auto real = fork.start();
        ASSERT_NE(real, nullptr);
        const auto legal = legalSwaps(real->logic);
        ASSERT_TRUE(std::any_of(legal.begin(), legal.end(),
                                [&](const auto& m) { return sameSwap(m, c.other); }));
        // Most seeds take the preferred swap; a slip now and then takes a worse one, never
        // one the board does not offer.
        constexpr int kSeeds = 200;
        int preferred = 0;
        for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
            PersonAgent p(seed);
            const PlayMove& m = p.choose(real->ctx(), legal, fork);
            preferred += sameSwap(m, c.preferred) ? 1 : 0;
            EXPECT_EQ(p.simulatedMoves(), 0);  // it never plays a swap ahead
        }
        EXPECT_GT(preferred, kSeeds * (1 - 2 * kPersonSlipChance));
        EXPECT_LT(preferred, kSeeds);
    }
}

// The search takes the swap that wins at once (a win that saves a move is worth more) and
// the one that clears the pepper, and plays exactly its budget, whatever the seed.
TEST(AgentChoice, SearchSpendsItsBudgetAndTakesTheWinAndTheSafeSwap) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        LevelFork fork(c.meta, RunSeeds{1}, kFileLevelNo, {}, PresenterTiming::Instant);
        auto real = fork.start();
        ASSERT_NE(real, nullptr);
        const auto legal = legalSwaps(real->logic);
        ASSERT_GT(legal.size(), 1u);
        for (const int budget : {1, 37}) {
            MctsAgent mcts(7, budget);
            const PlayMove& m = mcts.choose(real->ctx(), legal, fork);
            EXPECT_EQ(mcts.simulatedMoves(), budget);
            EXPECT_TRUE(std::any_of(legal.begin(), legal.end(),
                                    [&](const auto& l) { return sameSwap(l, m); }));
            if (c.lure == Lure::None && budget > 1) {
                EXPECT_TRUE(sameSwap(m, c.preferred)) << "chose " << moveText(m);
            }
        }
    }
}

// The same seed gives the same choices, move after move, for every agent that looks ahead.
TEST(AgentChoice, SameSeedSameChoices) {
    const LevelMeta meta = level(kIceBoard, GameMode::LightUp, 10);
    for (const AgentKind kind : {AgentKind::Greedy, AgentKind::Mcts, AgentKind::Person}) {
        SCOPED_TRACE(agentKindName(kind));
        std::vector<std::string> runs[2];
        for (auto& run : runs) {
            LevelFork fork(meta, RunSeeds{1}, kFileLevelNo, {}, PresenterTiming::Instant);
            auto real = fork.start();
            auto agent = makeAgent(kind, 9, 25);
            while (real->ctx().state == LevelStateID::Idle) {
                const auto legal = legalSwaps(real->logic);
                if (legal.empty()) {
                    break;
                }
                const PlayMove m = agent->choose(real->ctx(), legal, fork);
                run.push_back(moveText(m));
                real->play(m);
                real->settle();
                fork.record(m);
            }
        }
        EXPECT_FALSE(runs[0].empty());
        EXPECT_EQ(runs[0], runs[1]);
    }
}

// Steps to the exit: one per fall along the path, two per sideways swap; none from a cell
// that cannot reach one (a column cut off by holes, the cell under the exit); an ingredient
// still to come counts from the farthest spawner, plus one to enter it.
TEST(ExitMapTest, StepsFollowThePathsAndSidewaysSwaps) {
    LevelMeta meta = level(R"(
        r^ g^ b^ .  y^
        g  b  r  .  g
        b  r! g  .  b
        r  g  b  .  r )",
                           GameMode::ClassicMoves, 10);
    LevelFork fork(meta, RunSeeds{1}, kFileLevelNo, {}, PresenterTiming::Instant);
    auto real = fork.start();
    ASSERT_NE(real, nullptr);
    const ExitMap exits(real->ctx());
    const struct {
        int col, row, steps;
    } table[] = {
        {1, 1, 0},
        {1, 2, 1},
        {1, 3, 2},
        {0, 3, 4},
        {2, 2, 3},
        {1, 0, ExitMap::kNoExit},  // below the exit: ingredients never go up
        {4, 3, ExitMap::kNoExit},
    };
    for (const auto& t : table) {
        EXPECT_EQ(exits.steps(t.col, t.row), t.steps) << t.col << "," << t.row;
    }
    EXPECT_EQ(exits.entrySteps(), 5);
}

}  // namespace
}  // namespace bonbon::bot
