// Touches in the idle state: drags and their geometry, flicks, taps, the hint timer, the
// hammer and the timed mode's end during a drag.
#include <gtest/gtest.h>

#include "base/log.h"
#include "tests/level/level_harness.h"

namespace bonbon::test {
namespace {

// The quiet board, with a timed swap animation, so a swap started by a touch is seen in the
// `Swap` state.
struct IdleLevel : LevelHarness {
    explicit IdleLevel(int mode = GameMode::ClassicMoves)
        : LevelHarness(
              [mode] {
                  LevelMeta m = boardFromText(kQuietBoard);
                  m.gameMode = mode;
                  m.moveLimit = 10;
                  m.timeLimit = mode == GameMode::Classic ? 60 : 0;
                  m.scoreTargets = {1000, 2000, 3000};
                  return m;
              }(),
              PresenterTiming::Timed) {
        start();
        EXPECT_TRUE(runUntil(LevelStateID::Idle));
    }
    // Down on the centre of (c, r), one frame moving by (dx, dy) cells, no lift.
    void dragOneFrame(int c, int r, float dx, float dy) {
        touchDown(centre(c, r));
        frame();
        input.moveTo(centre(c, r, dx, dy), kLevelFrame);
        frame();
    }
    // A flick: down on (c, r), one frame moving at (vx, vy) world units per second, lifted
    // inside the cell.
    void flick(int c, int r, float vx, float vy) {
        touchDown(centre(c, r));
        frame();
        const float w = logic.ctx.CellWidth;
        input.moveTo(centre(c, r, vx * kLevelFrame / w, vy * kLevelFrame / w), kLevelFrame);
        frame();
        touchUp();
    }
};

TEST(LevelIdleTest, DiagonalDragKeepsTheAxisOfTheLongerTravel) {
    struct Case {
        float dx, dy;
        Vector2Int neighbour;
    };
    const Case cases[] = {
        {1.0f, 0.7f, {3, 2}},    // up-right, more across: the right neighbour
        {0.7f, 1.0f, {2, 3}},    // up-right, more up: the upper neighbour
        {-0.8f, -0.8f, {1, 2}},  // a tie goes across
        {2.1f, 0.0f, {3, 2}},    // first sampled two cells away: still the neighbour
        {0.0f, -2.2f, {2, 1}},
    };
    for (const Case& c : cases) {
        IdleLevel h;
        Element* mine = h.top(2, 2);
        Element* other = h.top(c.neighbour.x, c.neighbour.y);
        h.dragOneFrame(2, 2, c.dx, c.dy);
        EXPECT_EQ(h.state(), LevelStateID::Swap) << c.dx << ", " << c.dy;
        EXPECT_EQ(h.logic.ctx.swap1, mine);
        EXPECT_EQ(h.logic.ctx.swap2, other) << c.dx << ", " << c.dy;
    }
}

TEST(LevelIdleTest, FlickReleasedInsideTheCellSwapsByItsSpeed) {
    struct Case {
        float vx, vy;
        bool swaps;
        Vector2Int neighbour;
    };
    const Case cases[] = {
        {-2.5f, 0.0f, true, {1, 2}},  // left at 2.5 units per second
        {-1.5f, 0.0f, false, {}},     // too slow: a tap
        {2.5f, 2.5f, true, {2, 3}},   // equal speeds: vertical
        {0.5f, -2.0f, true, {2, 1}},  // at the threshold
    };
    for (const Case& c : cases) {
        IdleLevel h;
        Element* other = c.swaps ? h.top(c.neighbour.x, c.neighbour.y) : nullptr;
        h.flick(2, 2, c.vx, c.vy);
        EXPECT_NEAR(h.idle().touchMoveSpeed.x, c.vx, 1e-3);
        EXPECT_NEAR(h.idle().touchMoveSpeed.y, c.vy, 1e-3);
        if (c.swaps) {
            EXPECT_EQ(h.state(), LevelStateID::Swap) << c.vx << ", " << c.vy;
            EXPECT_EQ(h.logic.ctx.swap2, other);
        } else {
            EXPECT_EQ(h.state(), LevelStateID::Idle);
            EXPECT_FALSE(h.idle().checkSwitchGrid);
        }
    }
}

TEST(LevelIdleTest, AFingerThatStopsStillFlicksWithItsLastSpeed) {
    IdleLevel h;
    h.touchDown(h.centre(2, 2));
    h.frame();
    h.input.moveTo(h.centre(2, 2, 3.0f * kLevelFrame / h.logic.ctx.CellWidth, 0), kLevelFrame);
    h.frame();
    h.input.hold(kLevelFrame);
    h.frame();
    h.touchUp();
    EXPECT_EQ(h.state(), LevelStateID::Swap);
    EXPECT_EQ(h.logic.ctx.swap2->grid, h.cell(3, 2));
}

TEST(LevelIdleTest, DragOntoAHoleOrAwayFromTheBoardIsDropped) {
    LevelMeta m = boardFromText(kQuietBoard);
    m.slot(1, 1).reset();  // a hole
    m.moveLimit = 10;
    LevelHarness h(std::move(m));
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    h.touchDown(h.centre(0, 1));
    h.frame();
    h.input.moveTo(h.centre(1, 1), kLevelFrame);
    h.frame();
    EXPECT_EQ(h.state(), LevelStateID::Idle);
    EXPECT_FALSE(h.idle().checkSwitchGrid);
    h.touchUp();

    // A touch on the hole does nothing; a touch that leaves the board ends the drag.
    h.touchDown(h.centre(1, 1));
    EXPECT_FALSE(h.idle().checkSwitchGrid);
    h.touchUp();
    h.touchDown(h.centre(0, 0));
    EXPECT_TRUE(h.idle().checkSwitchGrid);
    h.idle().onTouchLeave();
    EXPECT_FALSE(h.idle().checkSwitchGrid);
}

TEST(LevelIdleTest, TouchesOutsideIdleAreIgnored) {
    LevelMeta m = boardFromText(kQuietBoard);
    m.moveLimit = 10;
    LevelHarness h(std::move(m));
    h.start();
    ASSERT_EQ(h.state(), LevelStateID::Init);
    h.touchDown(h.centre(2, 2));
    EXPECT_FALSE(h.idle().checkSwitchGrid);
}

TEST(LevelIdleTest, HintAppearsAfterASecondAndRepeatsAboutEverySecond) {
    IdleLevel h;
    for (int i = 0; i < 59; ++i) {
        h.frame();
    }
    EXPECT_EQ(h.presenter.hints, 0);
    h.frame();
    h.frame();
    EXPECT_EQ(h.presenter.hints, 1);
    // Then again about a second later (a second plus a frame or two).
    for (int i = 0; i < 58; ++i) {
        h.frame();
    }
    EXPECT_EQ(h.presenter.hints, 1);
    for (int i = 0; i < 5; ++i) {
        h.frame();
    }
    EXPECT_EQ(h.presenter.hints, 2);
    EXPECT_TRUE(h.gate.open);
    // A touch restarts the wait.
    h.touchDown(h.centre(2, 2));
    h.touchUp();
    for (int i = 0; i < 30; ++i) {
        h.frame();
    }
    EXPECT_EQ(h.presenter.hints, 2);
}

// A cascade's end asks only whether a swap is left; the hint searches the best one when it
// shows, on the board the player sees.
TEST(LevelIdleTest, TheHintAfterACascadeIsTheBestSwapOfTheBoard) {
    IdleLevel h;
    h.drag(2, 0, 2, 1);
    ASSERT_TRUE(h.runUntil(LevelStateID::Slashing));
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_TRUE(h.logic.ctx.possibleMove.empty());
    for (int i = 0; i < 61 && h.presenter.hints == 0; ++i) {
        h.frame();
    }
    ASSERT_EQ(h.presenter.hints, 1);
    std::vector<Element*> best;
    h.logic.m3.findPossibleSwap(best);
    ASSERT_FALSE(best.empty());
    EXPECT_EQ(h.presenter.lastHint, best);
    EXPECT_EQ(h.logic.ctx.possibleMove, best);
}

TEST(LevelIdleTest, TimedModeEndsFromIdleEvenWhileDragging) {
    IdleLevel h(GameMode::Classic);
    h.touchDown(h.centre(2, 2));
    ASSERT_TRUE(h.idle().checkSwitchGrid);
    h.logic.ctx.timePass = 60.0f;
    h.frame();
    EXPECT_EQ(h.state(), LevelStateID::None);
    EXPECT_EQ(h.dele.overs, std::vector<int>{OverCode::Timeout});
}

TEST(LevelIdleTest, HammerHitsTheTouchedCellOnceAndGoesStraightToTheCascade) {
    LevelMeta m = boardFromText(kQuietBoard);
    m.slot(1, 1)->elements = {{0, ElementType::MultiBlock, 3}};
    m.moveLimit = 10;
    LevelHarness h(std::move(m));
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    h.logic.UILevel_onSelectProp(Prop::Hammer);
    log::Capture capture;
    h.touchDown(h.centre(1, 1));
    EXPECT_EQ(h.state(), LevelStateID::Slashing);
    EXPECT_FALSE(capture.has("change state to Slashing"));  // stored directly
    EXPECT_EQ(h.top(1, 1)->slashCount, 2);
    EXPECT_EQ(h.dele.propsDone, std::vector<int>{Prop::Hammer});
    EXPECT_EQ(h.logic.ctx.propCount[Prop::Hammer], 2);
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_EQ(h.logic.ctx.moveCount, 0);

    // On an ordinary piece: one hit, 60 points for its cell.
    h.logic.UILevel_onSelectProp(Prop::Hammer);
    const int score = h.logic.ctx.score;
    h.touchDown(h.centre(0, 0));
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_GE(h.logic.ctx.score, score + 60);
}

}  // namespace
}  // namespace bonbon::test

namespace bonbon::test {
namespace {

TEST(LevelIdleTest, WorldPointsFallIntoCellsByTheCellWidth) {
    LevelContext ctx;
    Scheduler scheduler;
    HeadlessPresenter p(PresenterTiming::Instant, &ctx, &scheduler);
    const float w = ctx.CellWidth;
    const std::pair<Vector3, Vector2Int> cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0, 0}},
        {{w * 0.99f, w * 2.5f, 0.0f}, {0, 2}},
        {{w * 3.0f, w * 1.01f, 0.0f}, {3, 1}},
        {{-0.01f, 0.5f, 0.0f}, {-1, 0}},  // left of the board: no cell
    };
    for (const auto& [point, cell] : cases) {
        EXPECT_EQ(p.worldPointToGrid(point), cell) << point.x << ", " << point.y;
    }
}

}  // namespace
}  // namespace bonbon::test
