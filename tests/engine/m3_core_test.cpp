#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "engine/float_tolerance.h"
#include "tests/engine/test_board.h"

namespace bonbon {
namespace {

using test::TestBoard;

TEST(FloatTolerance, ComparesRelativelyWithATinyFloor) {
    struct Case {
        float a;
        float b;
        bool equal;
    };
    const Case cases[] = {
        {1.0f, 1.0f, true},      {1.0f, 1.0f + FLT_EPSILON, true},  // within 1e-6 of 1
        {1.0f, 1.00001f, false}, {0.97499996f, 0.975f, true},
        {0.0f, 1e-38f, true},  // below the floor of 8 * FLT_MIN
        {0.0f, 1e-37f, false},   {0.0f, -1e-38f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nearlyEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    }
}

TEST(M3CoreChains, AChainOfThreeClearsScoresAtItsFirstCellAndThePiecesAboveFall) {
    TestBoard c(R"(
        g b y
        y g r
        r r y )");
    c.swap({2, 0}, {2, 1});
    c.tick();
    EXPECT_EQ(c.ctx.combo, 1);
    EXPECT_EQ(c.ctx.score, 60);
    ASSERT_EQ(c.presenter.popups.size(), 1u);
    // The moved piece's cell is checked first and collects the chain's points.
    EXPECT_EQ(c.presenter.popups[0].pos, c.cell(2, 0)->pos);
    EXPECT_EQ(c.presenter.popups[0].score, 60);
    EXPECT_FLOAT_EQ(c.presenter.popups[0].delay, 0.35f);
    EXPECT_EQ(c.del.removed.size(), 3u);
    EXPECT_EQ(c.del.destroyed, 3);  // handed back at the end of the same tick
    EXPECT_EQ(c.presenter.slashes.size(), 3u);
    EXPECT_LT(c.settle(), 200);
    EXPECT_EQ(c.picture(), test::normalisePicture(R"(
        - - -
        g b y
        y g y )"));
}

TEST(M3CoreChains, OverlappingChainsKeepTheLongestAndRecheckTheRest) {
    TestBoard b(R"(
        g y r r r r
        y g r y g y
        g y r g y g
        y g r y g y
        g y r g y g )");
    b.core.addGridToCheck(b.cell(5, 4));  // row run of four through (2, 4)
    b.core.addGridToCheck(b.cell(2, 0));  // column of five
    b.tick();
    // The column of five became a colour bomb at the checked cell; the row run lost (2, 4).
    EXPECT_EQ(b.top(2, 0)->type, ElementTypeCore::Delux);
    EXPECT_EQ(b.ctx.score, 200);
    EXPECT_EQ(b.ctx.gridsToCheck.size(), 3u);
    EXPECT_EQ(b.top(3, 4)->color, 1);
    // One tick later the leftover run of three clears as the second chain of the cascade.
    b.tick();
    EXPECT_EQ(b.top(3, 4), nullptr);
    EXPECT_EQ(b.top(5, 4), nullptr);
    EXPECT_EQ(b.ctx.combo, 2);
    EXPECT_EQ(b.ctx.score, 200 + 120);
}

TEST(M3CoreChains, AChainOfFourMergesIntoALinePieceWithoutHitsShown) {
    TestBoard b(R"(
        g y g y
        r r r r )");
    b.core.addGridToCheck(b.cell(0, 0));
    b.tick();
    Element* center = b.top(0, 0);
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->type, ElementTypeCore::Col);
    EXPECT_EQ(center->color, 1);
    ASSERT_EQ(b.presenter.combined.size(), 1u);
    EXPECT_EQ(b.presenter.combined[0], center);
    EXPECT_EQ(b.presenter.merged.size(), 3u);
    // Only pieces actually struck and not merged are shown as hit.
    EXPECT_TRUE(b.presenter.slashes.empty());
    EXPECT_EQ(b.ctx.score, 120);
}

TEST(M3CoreChains, ACoverOverAChainPieceTakesTheHitAndThePieceStays) {
    TestBoard b(R"(
        g y g y
        r r+Lock r r+Marm )");
    b.core.addGridToCheck(b.cell(0, 0));
    b.tick();
    EXPECT_EQ(b.top(0, 0)->type, ElementTypeCore::Col);
    // The lock and the marmalade were struck and removed; the reds under them stay, the
    // uncovered red merged into the line piece.
    EXPECT_EQ(b.picture(), test::normalisePicture(R"(
        g y g y
        r:Col r - r )"));
    const std::vector<int> shown{ElementType::Lock, ElementType::Marm};
    EXPECT_EQ(b.presenter.slashedTypes, shown);
    EXPECT_EQ(b.presenter.merged.size(), 1u);
}

TEST(M3CoreChains, IceUnderAChainIsHitWithTheCombo) {
    TestBoard b(R"(
        g y g
        Ice+r Ice+r Ice+r )");
    b.ctx.combo = 1;  // a second chain of the cascade
    b.core.addGridToCheck(b.cell(1, 0));
    b.tick();
    EXPECT_EQ(b.ctx.combo, 2);
    EXPECT_EQ(b.ctx.score, 120 + 3 * 2000);
    ASSERT_EQ(b.presenter.popups.size(), 1u);
    EXPECT_EQ(b.presenter.popups[0].pos, b.cell(1, 0)->pos);
    EXPECT_EQ(b.rule.elementCount(ElementType::Ice), 0);
}

TEST(M3CoreChains, ChocolateTakesOneSideHitPerNeighbouringChainCell) {
    TestBoard b(R"(
        r g y
        r Choco*3 g
        r r r )");
    b.core.addGridToCheck(b.cell(0, 0));
    b.tick();
    // The L made a wrapped piece at its corner; the chocolate touches two of its cells.
    EXPECT_EQ(b.top(0, 0)->type, ElementTypeCore::Wrap);
    EXPECT_EQ(b.top(1, 1)->slashCount, 1);
    EXPECT_EQ(b.ctx.score, 200 + 2 * 20);
}

TEST(M3CoreHits, SideHitsDependOnTheirKind) {
    TestBoard b(R"(
        Choco Marm MultiBlock*2
        r     r    r )");
    for (int col = 0; col < 3; ++col) {
        b.core.handleBombSide(b.cell(col, 0), SideHit::Wrap);
    }
    EXPECT_EQ(b.top(0, 1), nullptr);                  // chocolate takes every kind
    EXPECT_EQ(b.top(1, 1)->type, ElementType::Marm);  // marmalade only a match beside it
    EXPECT_EQ(b.top(2, 1)->slashCount, 2);            // layers only matches and colour bombs
    b.core.handleBombSide(b.cell(2, 0), SideHit::Delux);
    EXPECT_EQ(b.top(2, 1)->slashCount, 1);
    EXPECT_TRUE(b.cell(2, 1)->slashCD > 0);
}

TEST(M3CoreHits, AHitSpecialIsQueuedOnceAndLocked) {
    TestBoard b("r:Row g");
    log::Capture logs;
    EXPECT_EQ(b.core.slashGrid(b.cell(0, 0)), nullptr);
    Element* row = b.top(0, 0);
    EXPECT_TRUE(row->trigging);
    EXPECT_TRUE(b.cell(0, 0)->locking);
    ASSERT_EQ(b.ctx.specsToTrig.size(), 1u);
    b.core.addSpecToTrig(row);
    EXPECT_TRUE(logs.hasError("duplicate add spec 0-0"));
    EXPECT_EQ(b.ctx.specsToTrig.size(), 1u);
    // A locked or cooling cell takes no hit.
    EXPECT_EQ(b.core.slashGrid(b.cell(0, 0)), nullptr);
    b.cell(1, 0)->slashCD = 0.1f;
    EXPECT_EQ(b.core.slashGrid(b.cell(1, 0)), nullptr);
    EXPECT_FALSE(b.core.checkAllNormal());
}

TEST(M3CoreHits, SlashGridScoreAddsTheOrdinaryPieceBonus) {
    TestBoard b("r g:TimeFill");
    b.core.slashGridScore(b.cell(0, 0));
    b.core.slashGridScore(b.cell(1, 0));
    EXPECT_EQ(b.cell(0, 0)->slashScore, 60);
    EXPECT_EQ(b.cell(1, 0)->slashScore, 0);
    EXPECT_EQ(b.cell(0, 0)->slashColor, 1);
}

TEST(M3CoreHits, RemovingAPieceNotInItsCellDoesNothingMore) {
    TestBoard b("r g");
    Element* red = b.top(0, 0);
    b.rule.removeElement(red);
    log::Capture logs;
    b.core.removeElement(red);
    EXPECT_TRUE(logs.hasError("no element in grid 0, 0"));
    EXPECT_TRUE(b.del.removed.empty());
    EXPECT_TRUE(b.core.toDestroy.empty());
    b.rule.addElement(b.cell(0, 0), red);
}

TEST(M3CoreDrops, AnIngredientAtAnExitLeavesAndScores) {
    TestBoard b(R"(
        g   y
        Drop! r )");
    Element* drop = b.top(0, 0);
    b.tick();
    EXPECT_EQ(b.del.removed.size(), 1u);
    EXPECT_EQ(b.del.removed[0], drop);
    EXPECT_EQ(b.ctx.score, 10000);
    ASSERT_FALSE(b.presenter.popups.empty());
    EXPECT_EQ(b.presenter.popups[0].pos, b.cell(0, 0)->pos);
    EXPECT_EQ(b.presenter.popups[0].score, 10000);

    // In a chained cell the combo multiplies it.
    TestBoard c("Drop! r");
    c.cell(0, 0)->chain = true;
    c.ctx.combo = 3;
    c.tick();
    EXPECT_EQ(c.ctx.score, 30000);
}

// 10000 points, times the combo only in a cell whose chain flag is set, and never times less
// than one: at a combo of 0 a chained cell still pays 10000.
TEST(M3CoreDrops, AnIngredientScoresTheComboOnlyInAChainedCell) {
    struct Case {
        bool chain;
        int combo;
        int score;
    };
    const Case cases[] = {
        {false, 0, 10000}, {false, 1, 10000}, {false, 4, 10000}, {true, 0, 10000},
        {true, 1, 10000},  {true, 2, 20000},  {true, 5, 50000},
    };
    for (const Case& c : cases) {
        TestBoard b("Drop! r");
        b.cell(0, 0)->chain = c.chain;
        b.ctx.combo = c.combo;
        b.tick();
        EXPECT_EQ(b.ctx.score, c.score) << "chain " << c.chain << ", combo " << c.combo;
        ASSERT_EQ(b.presenter.popups.size(), 1u);
        EXPECT_EQ(b.presenter.popups[0].score, c.score);
    }
}

TEST(M3CoreDrops, AnIngredientFallsIntoTheExitAndLeavesTheTickAfter) {
    TestBoard b(R"(
        Drop
        -! )");
    Element* drop = b.top(0, 1);
    int ticks = 0;
    while (b.top(0, 0) != drop && ticks < 100) {
        b.tick();
        ++ticks;
    }
    ASSERT_EQ(b.top(0, 0), drop);
    EXPECT_EQ(drop->state, ElementState::Arrive);
    b.tick();
    EXPECT_EQ(b.top(0, 0), nullptr);
    EXPECT_EQ(b.ctx.score, 10000);
}

TEST(M3CoreChains, SlowChainHandlingIsReported) {
    TestBoard b("r r r");
    b.del.onRemove = [](Element*) { std::this_thread::sleep_for(std::chrono::milliseconds(40)); };
    log::Capture logs;
    b.core.addGridToCheck(b.cell(0, 0));
    b.tick();
    bool reported = false;
    for (const auto& line : logs.lines()) {
        reported |= line.level == log::Level::Error && line.text.rfind("omg ", 0) == 0 &&
                    std::stod(line.text.substr(4)) > 0.1;
    }
    EXPECT_TRUE(reported);
}

TEST(M3CoreRest, TheBoardIsNotAtRestWhileACoolDownRuns) {
    TestBoard b("r g b");
    EXPECT_TRUE(b.core.checkAllNormal());
    b.cell(1, 0)->slashCD = b.ctx.SlashCD;
    EXPECT_FALSE(b.core.checkAllNormal());
    for (int i = 0; i < 11; ++i) {
        b.tick();
    }
    EXPECT_FALSE(b.core.checkAllNormal());
    int ticks = 11;
    while (!b.core.checkAllNormal() && ticks < 20) {
        b.tick();
        ++ticks;
    }
    EXPECT_LE(ticks, 13);
    // A coconut queued, an effect running or a piece not idle keep it busy too.
    b.ctx.triggingSpec = 1;
    EXPECT_FALSE(b.core.checkAllNormal());
    b.ctx.triggingSpec = 0;
    b.ctx.triggingCoconut = true;
    EXPECT_FALSE(b.core.checkAllNormal());
    EXPECT_TRUE(b.core.checkAllNormal0());
    b.ctx.triggingCoconut = false;
    b.top(0, 0)->state = ElementState::Stoping;
    EXPECT_FALSE(b.core.checkAllNormal());
}

TEST(M3CoreRest, AGridIsQueuedOnce) {
    TestBoard b("r g b");
    b.core.addGridToCheck(b.cell(0, 0));
    b.core.addGridToCheck(b.cell(0, 0));
    EXPECT_EQ(b.ctx.gridsToCheck.size(), 1u);
}

TEST(M3CoreSwaps, TheSearchPrefersSpecialsThenLongerChains) {
    {
        TestBoard b(R"(
            g r g y
            r g r r )");
        std::vector<Element*> move;
        b.core.findPossibleSwap(move);
        // (1, 0) with (1, 1) makes four reds in the bottom row, the best ordinary move.
        ASSERT_EQ(move.size(), 4u);
        EXPECT_EQ(move[0]->color, 1);
    }
    {
        TestBoard b(R"(
            g y g y
            b g r:Row y:Col )");
        std::vector<Element*> move;
        b.core.findPossibleSwap(move);
        // Two line pieces side by side: a special swap, preferred to the earlier chain of
        // three made by moving (1, 0) up.
        ASSERT_EQ(move.size(), 2u);
        EXPECT_EQ(move[0]->type, ElementTypeCore::Row);
        EXPECT_EQ(move[1]->type, ElementTypeCore::Col);
    }
    {
        TestBoard b(R"(
            Block Block
            r     g )");
        std::vector<Element*> move;
        b.core.findPossibleSwap(move);
        EXPECT_TRUE(move.empty());
    }
}

TEST(M3CoreSwaps, WhichPairsAreSpecialSwaps) {
    TestBoard b("r:Delux g r:Row b:Wrap y:Fish y:Fish r:Pepper Coconut");
    auto at = [&](int col) { return b.top(col, 0); };
    EXPECT_TRUE(b.core.canSwitchSpec(at(0), at(1)));   // colour bomb and a coloured piece
    EXPECT_TRUE(b.core.canSwitchSpec(at(6), at(0)));   // even a pepper
    EXPECT_TRUE(b.core.canSwitchSpec(at(2), at(3)));   // line and wrapped
    EXPECT_FALSE(b.core.canSwitchSpec(at(1), at(2)));  // ordinary and line: wait for a match
    EXPECT_FALSE(b.core.canSwitchSpec(at(4), at(5)));  // two fish
    EXPECT_TRUE(b.core.canSwitchSpec(at(7), at(1)));   // a coconut with a piece
}

}  // namespace
}  // namespace bonbon
