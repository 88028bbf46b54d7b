// Line sweeps: one cell per 0.03 s in both directions, across holes, stopped by licorice and
// the board's edge, side hits beside the line, one sweep per row at a time, and specials met
// on the way queued for the next tick.
#include <gtest/gtest.h>

#include <array>

#include "tests/engine/test_board.h"

namespace bonbon {
namespace {

using test::normalisePicture;
using test::TestBoard;

// Sets off line pieces on small drawn boards and follows the sweep through the picture, the cell
// locks and the presenter's record. Pieces are queued with addSpecToTrig and act only when the
// board ticks. Boards are drawn top row first, while row 0 is the bottom one. The tick limit
// bounds the hand-written loops, so a sweep that never finishes fails a check instead of hanging
// the test.
constexpr int kTicks = 120;

TEST(LineSweep, ClearsOneCellPerStepBothWaysAtOnceWhateverThePresenter) {
    for (PresenterTiming timing : {PresenterTiming::Instant, PresenterTiming::Timed}) {
        SCOPED_TRACE(timing == PresenterTiming::Instant ? "instant" : "timed");
        TestBoard b("r g b y r:Row g b y r", timing);
        b.core.addSpecToTrig(b.top(4, 0));
        std::array<int, 9> clearedAt{};
        for (int t = 1; t <= kTicks && !b.core.checkAllNormal(); ++t) {
            b.tick();
            for (int col = 0; col < 9; ++col) {
                // Ticks count from 1, which leaves 0 free to mean not cleared yet; only the first
                // empty sighting is kept.
                if (clearedAt[static_cast<std::size_t>(col)] == 0 && b.top(col, 0) == nullptr) {
                    clearedAt[static_cast<std::size_t>(col)] = t;
                }
            }
        }
        EXPECT_EQ(b.picture(), "- - - - - - - - -\n");
        EXPECT_EQ(clearedAt[4], 1);  // the piece goes when set off
        EXPECT_GT(clearedAt[3], clearedAt[4]);
        // If columns 3 and 5 clear at tick t, then 2 and 6 clear at t + 2, 1 and 7 at t + 4, and 0
        // and 8 at t + 6. The first step is only required to come after the piece itself goes.
        for (int d = 1; d <= 4; ++d) {
            SCOPED_TRACE(d);
            const auto left = static_cast<std::size_t>(4 - d);
            const auto right = static_cast<std::size_t>(4 + d);
            EXPECT_EQ(clearedAt[left], clearedAt[right]);
            if (d >= 2) {
                // 0.03 s is two 1/60 s frames.
                EXPECT_EQ(clearedAt[left] - clearedAt[left + 1], 2);
            }
        }
        EXPECT_EQ(b.presenter.rowSweeps, std::vector<int>{1});
        EXPECT_EQ(b.ctx.triggingSpec, 0);
        EXPECT_FALSE(b.ctx.slashingRow[0]);
    }
}

// The left arm passes the hole at column 1 and still clears column 0; the right arm takes the
// licorice at column 5 and ends there, so columns 6 and 7 stay.
TEST(LineSweep, CrossesHolesAndStopsAfterLicorice) {
    TestBoard b("r . g r:Row b Licorice y g");
    b.core.addSpecToTrig(b.top(3, 0));
    EXPECT_LE(b.settle(), 2000);
    EXPECT_EQ(b.picture(), "- . - - - - y g\n");
}

// The hits in rows 0, 1, 3 and 4 also clear the Choco on both sides. Row 2, where the piece stood,
// gives no side hit, so its Choco remains.
TEST(LineSweep, ColumnSweepGivesSideHitsBesideEveryHitPieceButNotItsOwnCell) {
    TestBoard b(R"(
        Choco r     Choco
        Choco g     Choco
        Choco r:Col Choco
        Choco y     Choco
        Choco b     Choco )");
    b.core.addSpecToTrig(b.top(1, 2));
    EXPECT_LE(b.settle(), 2000);
    EXPECT_EQ(b.picture(), normalisePicture(R"(
        - - -
        - - -
        Choco - Choco
        - - -
        - - - )"));
    EXPECT_EQ(b.presenter.colSweeps, std::vector<int>{1});
}

TEST(LineSweep, ASecondRowPieceInASweptRowGoesWithoutASweep) {
    TestBoard b("r:Row g b y g:Row b");
    b.core.addSpecToTrig(b.top(0, 0));
    b.core.addSpecToTrig(b.top(4, 0));
    EXPECT_LE(b.settle(), 2000);
    EXPECT_EQ(b.picture(), "- - - - - -\n");
    // The entry is the sweeping piece's colour: 1 is the red one, and a sweep by the green one
    // would have added a 2.
    EXPECT_EQ(b.presenter.rowSweeps, std::vector<int>{1});
}

TEST(LineSweep, ASpecialOnTheWayIsQueuedAndGoesOffAtTheNextTick) {
    TestBoard b(R"(
        g y g y
        r:Row g b:Col y )");
    Element* col = b.top(2, 0);
    b.core.addSpecToTrig(b.top(0, 0));
    int queuedAt = 0;
    // Stops in the very tick that marks the piece, so the board can be inspected between the
    // queueing and the sweep.
    for (int t = 1; t <= kTicks && queuedAt == 0; ++t) {
        b.tick();
        if (col->trigging) {
            queuedAt = t;
        }
    }
    ASSERT_GT(queuedAt, 0);
    EXPECT_EQ(b.top(2, 0), col);  // still there: queued, not set off
    EXPECT_TRUE(b.cell(2, 0)->locking);
    EXPECT_TRUE(b.presenter.colSweeps.empty());
    b.tick();
    EXPECT_EQ(b.presenter.colSweeps, std::vector<int>{3});
    EXPECT_LE(b.settle(), 2000);
}

}  // namespace
}  // namespace bonbon
