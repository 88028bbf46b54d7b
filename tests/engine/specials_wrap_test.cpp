// Wrapped pieces: the first blast (clipped by the board's edge), the `Wrap2` piece waiting,
// the second blast once the board is quiet, and two wrapped pieces swapped together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/engine/test_board.h"

namespace bonbon {
namespace {

using test::normalisePicture;
using test::TestBoard;

// Fires wrapped pieces and follows them from the first blast, through the wait as Wrap2, to the
// second blast or its cancellation. A single piece is queued and blasts in a tick, while a swapped
// pair blasts inside switchSpec itself. The piece stays the same object when its type changes, so
// pointers taken beforehand still follow it. The presenter's hook reads the engine's state at the
// moment of the second blast, which is over by the time settle returns. The count looks through
// every element of a cell, not just the top one.
int wrap2Count(const TestBoard& b) {
    int n = 0;
    for (const Grid* g : b.ctx.gridSequence) {
        for (const Element* e : g->elements) {
            n += e->type == ElementTypeCore::Wrap2 ? 1 : 0;
        }
    }
    return n;
}

TEST(WrapBlast, TheSquareIsClippedByTheEdgeAndTheSecondBlastWaitsForAQuietBoard) {
    TestBoard b(R"(
        r g b y
        b y r g
        r g b y
        g:Wrap y r g )");
    b.core.addSpecToTrig(b.top(0, 0));
    b.tick();
    // Around (0, 0) the square spans -1 to 1 each way, so only four cells lie on the board: three
    // are emptied and the centre turns into Wrap2.
    EXPECT_EQ(b.picture(), normalisePicture(R"(
        r g b y
        b y r g
        - - b y
        g:Wrap2 - r g )"));
    EXPECT_EQ(b.presenter.wrapBlasts, std::vector<int>{1});
    EXPECT_EQ(b.ctx.score, 540);
    ASSERT_EQ(b.ctx.waitingBomb9.size(), 1u);

    bool quiet = false;
    // The flag starts false, so a second blast that is never reported fails the check as well.
    b.presenter.onSecondBlast = [&] {
        quiet = b.ctx.movingHead.empty() && b.ctx.triggingSpec == 0 && b.ctx.specsToTrig.empty() &&
                b.ctx.gridsToCheck.empty();
    };
    EXPECT_LE(b.settle(), 2000);
    EXPECT_EQ(b.presenter.secondBlasts, std::vector<int>{1});
    EXPECT_TRUE(quiet);
    EXPECT_EQ(wrap2Count(b), 0);
    EXPECT_TRUE(b.ctx.waitingBomb9.empty());
    // 1080 is twice the 540 scored by the first blast.
    EXPECT_GE(b.ctx.score, 1080);
}

TEST(WrapBlast, TwoWrappedPiecesBlastFiveByFiveAroundTheSecondWith1080BasePoints) {
    TestBoard b(test::boardFromText(test::calmBoardText(7, 7, false)));
    Element* first = b.top(3, 4);
    Element* second = b.top(3, 3);
    first->type = ElementTypeCore::Wrap;
    second->type = ElementTypeCore::Wrap;
    ASSERT_TRUE(b.core.canSwitchSpec(first, second));
    b.core.switchSpec(first, second);
    EXPECT_EQ(b.cell(3, 3)->slashScore, 1080);
    for (int col = 0; col < 7; ++col) {
        for (int row = 0; row < 7; ++row) {
            SCOPED_TRACE(testing::Message() << col << ", " << row);
            // A reach of 2 around (3, 3) covers columns and rows 1 to 5: 24 emptied cells and the
            // Wrap2 in the middle. No tick has run yet, so nothing has fallen into them.
            const bool inSquare = std::abs(col - 3) <= 2 && std::abs(row - 3) <= 2;
            if (col == 3 && row == 3) {
                ASSERT_NE(b.top(col, row), nullptr);
                EXPECT_EQ(b.top(col, row)->type, ElementTypeCore::Wrap2);
            } else {
                EXPECT_EQ(b.top(col, row) == nullptr, inSquare);
            }
        }
    }
    // The first piece was cleared as a plain piece: it is not queued and does not blast.
    EXPECT_TRUE(b.ctx.specsToTrig.empty());
    EXPECT_EQ(b.presenter.wrapBlasts, std::vector<int>{2});
    EXPECT_LE(b.settle(), 2000);
    EXPECT_EQ(b.presenter.secondBlasts, std::vector<int>{2});
    const auto blasts = std::count_if(b.presenter.popups.begin(), b.presenter.popups.end(),
                                      [](const auto& p) { return p.score >= 1080; });
    EXPECT_EQ(blasts, 2);
}

// The first blast reaches row 2 only, so the piece drops from row 3 to row 2 and rests on b. From
// there the second blast clears row 1, and y in row 0 is out of reach.
TEST(WrapBlast, TheWaitingPieceFallsAndBlastsWhereItLands) {
    TestBoard b(R"(
        g:Wrap
        r
        b
        y )");
    Element* wrap = b.top(0, 3);
    b.core.addSpecToTrig(wrap);
    b.tick();
    EXPECT_EQ(b.picture(), "g:Wrap2\n-\nb\ny\n");
    Grid* landed = nullptr;
    b.presenter.onSecondBlast = [&] { landed = wrap->grid; };
    EXPECT_LE(b.settle(), 2000);
    EXPECT_EQ(landed, b.cell(0, 2));
    EXPECT_EQ(b.picture(), "-\n-\n-\ny\n");
}

TEST(WrapBlast, AWaitingWrappedPieceTakenByAColourBombBlastsNoMore) {
    TestBoard b(R"(
        g y      r b g
        b r:Wrap g y Delux )");
    Element* wrap = b.top(1, 0);
    b.core.addSpecToTrig(wrap);
    b.tick();
    ASSERT_EQ(wrap->type, ElementTypeCore::Wrap2);
    ASSERT_EQ(b.ctx.waitingBomb9, std::vector<Element*>{wrap});
    // Started before another tick, while the piece is still listed as waiting; it is red, so the
    // bomb takes it along with its colour.
    b.core.deluxColor(b.top(4, 0), wrap);
    for (int t = 0; t < 5; ++t) {
        b.tick();
    }
    EXPECT_TRUE(b.ctx.waitingBomb9.empty());
    EXPECT_LE(b.settle(), 2000);
    EXPECT_TRUE(b.presenter.secondBlasts.empty());
}

}  // namespace
}  // namespace bonbon
