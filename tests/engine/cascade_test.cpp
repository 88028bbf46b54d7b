// Whole moves on full boards with spawners: swap, cascades and refill until the board rests,
// with the board's invariants checked after every tick.
#include <gtest/gtest.h>

#include <string>

#include "base/log.h"
#include "tests/engine/test_board.h"

namespace bonbon {
namespace {

using test::TestBoard;

struct Outcome {
    std::string picture;
    int score = 0;
    int moves = 0;
};

// Settles the start board, then plays up to `moves` matching swaps.
Outcome play(std::uint32_t seed, int moves) {
    log::Capture logs;
    TestBoard b(test::randomFullBoard(9, 9), PresenterTiming::Instant, seed);
    b.del.randomRefill = true;
    for (Grid* g : b.ctx.gridSequence) {
        b.core.addGridToCheck(g);
    }
    Outcome out;
    for (int move = 0; move <= moves; ++move) {
        if (move > 0) {
            Vector2Int from;
            Vector2Int to;
            if (!b.findMatchingSwap(from, to)) {
                break;
            }
            b.swap(from, to);
            b.ctx.combo = 0;
            ++out.moves;
        }
        const int ticks = b.settle();
        if (testing::Test::HasFatalFailure()) {
            return out;
        }
        // Specials set off on the way run their effects to the end: the board comes to rest.
        EXPECT_LE(ticks, 2000) << "seed " << seed << " move " << move << "\n" << b.picture();
        if (ticks > 2000) {
            break;
        }
        EXPECT_EQ(b.picture().find('-'), std::string::npos) << b.picture();
        // At rest no run of three is left on the board.
        std::vector<Element*> chain;
        for (Grid* g : b.ctx.gridSequence) {
            b.rule.checkMatch(g, chain);
            EXPECT_TRUE(chain.empty()) << "seed " << seed << " at " << g->col << ", " << g->row;
        }
    }
    out.picture = b.picture();
    out.score = b.ctx.score;
    return out;
}

TEST(Cascade, MovesOnFullBoardsRefillAndComeToRest) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        const Outcome out = play(seed, 8);
        EXPECT_GT(out.moves, 0);
        EXPECT_GT(out.score, 0);
    }
}

TEST(Cascade, TheSameSeedAndMovesGiveTheSameGame) {
    const Outcome first = play(7, 6);
    const Outcome second = play(7, 6);
    EXPECT_EQ(first.picture, second.picture);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.moves, second.moves);
}

}  // namespace
}  // namespace bonbon
