/*
 * Drives small text boards tick by tick and checks where falling pieces, their trains and their
 * visuals stand. The last text row is row 0, so pieces fall towards lower rows, passing through
 * Moving, Arrive and Stoping before they are Idle again. Fixed tick counts stop a board while a
 * piece is between two cells; settle() then runs it on, and the tests compare the final cells or
 * picture. Cell flags and the spawner script are set before the first tick that should see them,
 * because that tick can already start a train.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/test_board.h"

namespace bonbon {
namespace {

using test::kFrame;
using test::TestBoard;

// Walks the queueNext links from the head to the last follower and counts the head too, so a lone
// piece gives 1 and null gives 0. The links must end in null or the walk would not stop.
int trainLength(const Element* head) {
    int n = 0;
    for (const Element* e = head; e != nullptr; e = e->queueNext) {
        ++n;
    }
    return n;
}

TEST(M3MoveTiming, AHeadAcceleratesFromRestAndTakesAQuarterSecondForTheFirstCell) {
    TestBoard b(R"(
        r
        - )");
    Element* piece = b.top(0, 1);
    b.tick();
    ASSERT_EQ(b.ctx.movingHead.size(), 1u);
    EXPECT_EQ(b.ctx.movingHead[0], piece);
    EXPECT_EQ(piece->state, ElementState::Moving);
    // After one tick the offset is already acceleration times the tick squared, 31.25 / 3600, so
    // the speed has to be raised before the piece is moved within the same tick.
    EXPECT_NEAR(piece->offset, 31.25f / 3600.0f, 1e-7f);
    // The visual is placed between the two cell centres.
    const Vector3 at = HeadlessPresenter::positionOf(piece->visual);
    // The offset is a distance from the cell being left; divided by the cell width it becomes the
    // fraction of the way to the next centre.
    const float t = piece->offset / b.ctx.CellWidth;
    EXPECT_FLOAT_EQ(at.y, b.cell(0, 1)->pos.y + (b.cell(0, 0)->pos.y - b.cell(0, 1)->pos.y) * t);
    // One tick has run above, so this loop ends after the 14th, the last one that still finds the
    // piece on its way.
    for (int i = 2; i <= 14; ++i) {
        b.tick();
    }
    EXPECT_EQ(piece->state, ElementState::Moving);
    b.tick();  // the 15th tick: 0.25 s
    EXPECT_EQ(piece->state, ElementState::Arrive);
    EXPECT_EQ(b.top(0, 0), piece);
    EXPECT_EQ(HeadlessPresenter::positionOf(piece->visual), b.cell(0, 0)->pos);
    EXPECT_TRUE(b.ctx.movingHead.empty());
    EXPECT_EQ(b.presenter.headlessSound().baseFalls, 1);
    EXPECT_EQ(b.presenter.stops, 1);
    // Next tick the landing cool-down starts; when it runs out the piece is idle.
    b.tick();
    EXPECT_EQ(piece->state, ElementState::Stoping);
    EXPECT_FLOAT_EQ(b.cell(0, 0)->stopCD, b.ctx.StopCD);
    EXPECT_LT(b.settle(), 20);
    EXPECT_EQ(piece->state, ElementState::Idle);
}

TEST(M3MoveTiming, NoTrainAdvancesMoreThanTheCapInOneTick) {
    TestBoard b(R"(
        r
        -
        -
        - )");
    Element* piece = b.top(0, 3);
    b.tick(0.2f);  // 31.25 * 0.2 * 0.2 = 1.25 units uncapped
    EXPECT_FLOAT_EQ(piece->offset, b.ctx.MoveMax);
    // The second tick is capped as well, so the piece has gone 2 * MoveMax in total. That is more
    // than one cell: it is past (0, 2) and heads for (0, 1), and the distance beyond the cell
    // width is kept rather than reset.
    b.tick(0.2f);
    // One cell passed: the offset carries over past the cell width.
    EXPECT_EQ(piece->moveTarget, b.cell(0, 1));
    EXPECT_FLOAT_EQ(piece->offset, 2 * b.ctx.MoveMax - b.ctx.CellWidth);
}

TEST(M3MoveTrains, AColumnFallsAsOneTrainAndTheSpawnerAppendsBehindIt) {
    TestBoard b(R"(
        o^
        p
        o
        p
        o
        -
        - )");
    b.del.script = "gb";
    b.tick();
    ASSERT_EQ(b.ctx.movingHead.size(), 1u);
    // The five pieces and a new one entering the spawner.
    EXPECT_EQ(trainLength(b.ctx.movingHead[0]), 6);
    // The script is used from the front: g has entered behind the five pieces, and b waits until
    // the train has moved on far enough to free the spawner again.
    EXPECT_EQ(b.del.script, "b");
    for (int i = 2; i <= 15; ++i) {
        b.tick();
    }
    ASSERT_EQ(b.ctx.movingHead.size(), 1u);
    EXPECT_EQ(trainLength(b.ctx.movingHead[0]), 7);
    EXPECT_LT(b.settle(), 200);
    // Seven pieces came to rest, but they were one train, so the stop is reported once.
    EXPECT_EQ(b.del.moveStops, 1);
    EXPECT_EQ(b.picture(), test::normalisePicture(R"(
        b^
        g
        o
        p
        o
        p
        o )"));
}

TEST(M3MoveTrains, SpawnersFillAnEmptyBoardColumnByColumn) {
    TestBoard b(R"(
        -^ -^
        -  - )");
    b.del.script = "rgby";
    // Each round of spawning goes from left to right: r and g enter first and fall to the bottom,
    // then b and y fill the spawner cells.
    EXPECT_LT(b.settle(), 200);
    EXPECT_EQ(b.picture(), test::normalisePicture(R"(
        b^ y^
        r  g )"));
    EXPECT_TRUE(b.ctx.newCandyCreate);
    EXPECT_EQ(b.presenter.liveVisuals(), 4);
}

TEST(M3MoveTrains, APieceThatLandsInARunIsMatchedAfterItsCoolDown) {
    TestBoard b(R"(
        g r g
        r - r
        b y b )");
    // The red lands at (1, 1) between two reds and clears row 1 for 60 points. The greens at both
    // ends of the top row then fall one cell, and the middle column keeps only its yellow.
    EXPECT_LT(b.settle(), 200);
    EXPECT_EQ(b.ctx.score, 60);
    EXPECT_EQ(b.picture(), test::normalisePicture(R"(
        - - -
        g - g
        b y b )"));
}

TEST(M3MoveDiagonal, APieceSlidesIntoCellsNothingAboveCanFillTakingTurns) {
    TestBoard b(R"(
        - r -
        - Block - )");
    Element* first = b.top(1, 1);
    // Eight ticks are fewer than the 15 a straight cell takes, so the piece is still between two
    // cells and its direction can be read.
    for (int i = 0; i < 8; ++i) {
        b.tick();
    }
    // Below-right first, moving diagonally.
    EXPECT_EQ(first->moveTarget, b.cell(2, 0));
    const Vector3 at = HeadlessPresenter::positionOf(first->visual);
    EXPECT_GT(at.x, b.cell(1, 1)->pos.x);
    EXPECT_LT(at.y, b.cell(1, 1)->pos.y);
    EXPECT_LT(b.settle(), 200);
    EXPECT_EQ(b.top(2, 0), first);

    // Both diagonals free again: the other one this time.
    b.core.removeElement(first);
    // A new piece stands in the same cell, yet it slides the other way, so the turn must be
    // remembered outside the piece that used it.
    Element* second = b.del.newPiece(ElementTypeCore::Base, 2);
    b.rule.addElement(b.cell(1, 1), second);
    EXPECT_LT(b.settle(), 200);
    EXPECT_EQ(b.top(0, 0), second);
}

TEST(M3MoveDiagonal, TwoFeedersOfOneCellTakeTurns) {
    TestBoard b(R"(
        r     Block g
        Block -     Block )");
    Element* red = b.top(0, 1);
    Element* green = b.top(2, 1);
    EXPECT_LT(b.settle(), 200);
    EXPECT_EQ(b.top(1, 0), red);
    EXPECT_EQ(b.top(2, 1), green);
    // The red leaves and a new piece takes its old place: the green's turn now.
    b.core.removeElement(red);
    // With a piece back at (0, 1) both feeders compete again. Without it the green would slide in
    // merely for lack of a rival, and the test would say nothing about turns.
    b.rule.addElement(b.cell(0, 1), b.del.newPiece(ElementTypeCore::Base, 3));
    EXPECT_LT(b.settle(), 200);
    EXPECT_EQ(b.top(1, 0), green);
}

TEST(M3MoveDiagonal, APieceWaitsForItsCoolingWayDownInsteadOfSliding) {
    TestBoard b(R"(
        r Block
        - - )");
    // The empty cell at (1, 0) lies under a stone and is open to a diagonal slide at once. The
    // piece must still wait, since its own way down is closed only for a moment.
    b.cell(0, 0)->slashCD = 0.1f;
    EXPECT_LT(b.settle(), 200);
    EXPECT_EQ(b.picture(), test::normalisePicture(R"(
        - Block
        r - )"));
}

TEST(M3MovePortal, APieceShowsOnBothSidesWhilePassingAPortal) {
    LevelMeta meta = test::boardFromText(R"(
        r -
        - - )");
    meta.portals.push_back({{0, 1}, {1, 0}});
    TestBoard b(std::move(meta));
    Element* piece = b.top(0, 1);
    for (int i = 0; i < 8; ++i) {
        b.tick();
    }
    // The target is the portal's exit at (1, 0), not the empty cell (0, 0) directly below the
    // entrance.
    ASSERT_EQ(piece->moveTarget, b.cell(1, 0));
    ASSERT_TRUE(piece->shadow);
    const Vector3 at = HeadlessPresenter::positionOf(piece->visual);
    const Vector3 shadow = HeadlessPresenter::positionOf(piece->shadow);
    // The piece comes down into the exit, its shadow goes down out of the entrance.
    EXPECT_FLOAT_EQ(at.x, b.cell(1, 0)->pos.x);
    EXPECT_GT(at.y, b.cell(1, 0)->pos.y);
    EXPECT_FLOAT_EQ(shadow.x, b.cell(0, 1)->pos.x);
    EXPECT_LT(shadow.y, b.cell(0, 1)->pos.y);
    // The board holds a single piece, so the second visual is its shadow; it must be released on
    // arrival or the count would not return to 1.
    EXPECT_EQ(b.presenter.liveVisuals(), 2);
    EXPECT_LT(b.settle(), 200);
    EXPECT_EQ(b.top(1, 0), piece);
    EXPECT_FALSE(piece->shadow);
    EXPECT_EQ(b.presenter.liveVisuals(), 1);
}

TEST(M3MoveBlocked, NothingFallsIntoLockedCoolingOrSweptCellsNorOutOfASweptRow) {
    // Each case sets one obstacle on a fresh board. The function is a plain pointer, so the
    // lambdas cannot capture anything and get the board as an argument.
    struct Case {
        const char* name;
        void (*apply)(TestBoard&);
    };
    const Case cases[] = {
        {"locked cell", [](TestBoard& b) { b.cell(0, 0)->locking = true; }},
        {"hit cool-down", [](TestBoard& b) { b.cell(0, 0)->slashCD = 1.0f; }},
        {"column being swept", [](TestBoard& b) { b.ctx.slashingCol[0] = true; }},
        {"the piece's row being swept", [](TestBoard& b) { b.ctx.slashingRow[1] = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard b(R"(
            r
            - )");
        c.apply(b);
        EXPECT_FALSE(b.core.move.movable());
        // Three ticks take about 0.05 s, well within the 1 s cool-down of the second case, so the
        // obstacle is still there when the state is checked.
        for (int i = 0; i < 3; ++i) {
            b.tick();
        }
        EXPECT_TRUE(b.ctx.movingHead.empty());
        EXPECT_EQ(b.top(0, 1)->state, ElementState::Idle);
    }
    // The same board without an obstacle can move, which shows that the refusals above come from
    // the flags and not from the layout.
    TestBoard free(R"(
        r
        - )");
    EXPECT_TRUE(free.core.move.movable());
}

}  // namespace
}  // namespace bonbon
