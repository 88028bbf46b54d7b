// Fish flights and rolling coconuts: targets held until the fish lands, the roll's wrap round
// the board's edges, the pieces on the way turned into line pieces across it and set off.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/test_board.h"

namespace bonbon {
namespace {

using test::normalisePicture;
using test::TestBoard;

TEST(Fish, HitsTheLevelsTargetsWhenItLandsHoldingThemMeanwhile) {
    for (PresenterTiming timing : {PresenterTiming::Instant, PresenterTiming::Timed}) {
        SCOPED_TRACE(timing == PresenterTiming::Instant ? "instant" : "timed");
        TestBoard b(R"(
            g r g r g r
            r:Fish g r g r g )",
                    timing);
        b.del.fishTargets = {{5, 1}, {3, 0}};
        b.core.addSpecToTrig(b.top(0, 0));
        b.tick();
        EXPECT_EQ(b.top(0, 0), nullptr);
        EXPECT_EQ(b.presenter.headlessSound().fishes, 1);
        if (timing == PresenterTiming::Instant) {
            // No flight time: both targets are hit in the next frame.
            b.tick();
            EXPECT_EQ(b.top(5, 1), nullptr);
            EXPECT_EQ(b.top(3, 0), nullptr);
        } else {
            EXPECT_TRUE(b.cell(5, 1)->locking);
            EXPECT_TRUE(b.cell(3, 0)->locking);
            EXPECT_EQ(b.ctx.triggingSpec, 2);
            // A fish flies 15 board units per second in the game's views.
            int ticks = 1;
            while (b.top(5, 1) != nullptr && ticks < 120) {
                b.tick();
                ++ticks;
            }
            EXPECT_GT(ticks, 10);
        }
        EXPECT_LE(b.settle(), 2000);
        EXPECT_EQ(b.ctx.triggingSpec, 0);
    }
}

struct Roll {
    const char* name;
    const char* board;
    Vector2Int coconut;
    Vector2Int other;
    const char* after;
    std::vector<int> rowSweeps;
    std::vector<int> colSweeps;
};

TEST(Coconut, RollsAwayFromTheOtherCellWrappingRoundTheBoard) {
    const Roll rolls[] = {
        // Column 0 rolling left: its own cell, then the right edge and on.
        {"left from column 0", "Coconut r g b y", {0, 0}, {1, 0}, "- - g - -\n", {}, {4, 3}},
        // The top row rolling up: its own cell, then row 0 and row 1.
        {"up from the top row",
         R"(
            Coconut
            r
            g
            b
            y )",
         {0, 4},
         {0, 3},
         "-\n-\n-\n-\ng\n",
         {4, 3},
         {}},
    };
    for (const Roll& roll : rolls) {
        SCOPED_TRACE(roll.name);
        TestBoard b(roll.board);
        Element* coconut = b.top(roll.coconut.x, roll.coconut.y);
        Element* other = b.top(roll.other.x, roll.other.y);
        ASSERT_TRUE(b.core.canSwitchSpec(other, coconut));
        b.core.switchSpec(other, coconut);
        ASSERT_EQ(b.ctx.queueCoconut.size(), 1u);
        EXPECT_EQ(b.ctx.queueCoconut.front().count, 3);
        EXPECT_FALSE(b.core.checkAllNormal());
        EXPECT_LE(b.settle(), 2000);
        EXPECT_EQ(b.picture(), normalisePicture(roll.after));
        EXPECT_EQ(b.presenter.rowSweeps, roll.rowSweeps);
        EXPECT_EQ(b.presenter.colSweeps, roll.colSweeps);
        EXPECT_FALSE(b.ctx.triggingCoconut);
    }
}

TEST(Coconut, SetOffByASweepItRollsThreeCellsOnADrawOfTheLevelsGenerator) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        TestBoard b(R"(
            g r g r g r
            r g r g r g
            g r Coconut r g r
            r g r:Col g r g )");
        b.ctx.randOther.setSeed(11);
        b.core.addSpecToTrig(b.top(2, 0));
        EXPECT_LE(b.settle(), 2000);
        EXPECT_TRUE(b.ctx.queueCoconut.empty());
        EXPECT_GE(b.presenter.changed.size(), 1u);
        if (run == 0) {
            first = b.picture();
        } else {
            EXPECT_EQ(b.picture(), first);
        }
    }
}

}  // namespace
}  // namespace bonbon
