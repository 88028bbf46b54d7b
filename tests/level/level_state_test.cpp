// The level's state machine: start, swaps accepted and refused, once-per-move rules, the end
// of a level, continues and the pause.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "base/log.h"
#include "tests/level/level_harness.h"

namespace bonbon::test {
namespace {

// Swapping (2, 1) down with (2, 0) lines up three greens in row 1; (0, 4) with (1, 4) makes
// nothing. Spawners on the top row.

LevelMeta board(int mode = GameMode::ClassicMoves, int moves = 10) {
    LevelMeta m = boardFromText(kQuietBoard);
    m.gameMode = mode;
    m.moveLimit = moves;
    m.scoreTargets = {100000, 200000, 300000};
    return m;
}

TEST(LevelStateTest, InitHandsOverToTheCascadeAfterFourTenthsOfASecond) {
    LevelHarness h(board(), PresenterTiming::Timed);
    h.start();
    ASSERT_EQ(h.state(), LevelStateID::Init);
    ASSERT_FALSE(h.dele.inputs.empty());
    EXPECT_FALSE(h.dele.inputs.back());
    // The start belongs to the first frame; 0.4 s are the 24 frames after it.
    for (int i = 0; i < 24; ++i) {
        h.frame();
    }
    EXPECT_EQ(h.state(), LevelStateID::Init);
    h.frame();
    EXPECT_EQ(h.state(), LevelStateID::Slashing);
    EXPECT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_EQ(h.sub->starts, 1);
    EXPECT_EQ(h.sub->rounds, 0);  // not at level start
}

TEST(LevelStateTest, RefusedSwapPlaysForthAndBackAndCountsNoMove) {
    LevelHarness h(board(), PresenterTiming::Timed);
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    Element* a = h.top(0, 4);
    Element* b = h.top(1, 4);
    h.touchDown(h.centre(0, 4));
    h.frame();
    for (int i = 0; i < 4 && h.state() == LevelStateID::Idle; ++i) {
        h.input.moveTo(h.centre(0, 4, 0.25f * static_cast<float>(i + 1)), kLevelFrame);
        h.frame();
    }
    ASSERT_EQ(h.state(), LevelStateID::Swap);
    const auto swapFrame = h.scheduler.frame();
    h.touchUp();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    // 0.25 s forth and 0.25 s back, counted from the frame in which the swap began.
    EXPECT_GE(h.scheduler.frame() - swapFrame, 29u);
    EXPECT_LE(h.scheduler.frame() - swapFrame, 31u);
    EXPECT_EQ(h.logic.ctx.moveCount, 0);
    EXPECT_EQ(h.top(0, 4), a);
    EXPECT_EQ(h.top(1, 4), b);
    EXPECT_EQ(h.presenter.headlessSound().swaps, 1);
    EXPECT_EQ(h.presenter.headlessSound().swapBacks, 1);
    EXPECT_EQ(h.sub->moves, 0);
}

TEST(LevelStateTest, MatchingSwapCountsOneMoveAndRunsTheRoundRulesOnce) {
    LevelHarness h(board());
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    h.drag(2, 1, 2, 0);
    EXPECT_NE(h.state(), LevelStateID::Idle);
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_EQ(h.logic.ctx.moveCount, 1);
    EXPECT_EQ(h.sub->moves, 1);
    EXPECT_EQ(h.sub->rounds, 1);
    EXPECT_GT(h.logic.ctx.score, 0);
    EXPECT_EQ(h.logic.slashDone().lastBeginRound, 1);
}

TEST(LevelStateTest, FreeSwapIsAcceptedWithoutAMatchCountsNoMoveAndUsesTheProp) {
    LevelHarness h(board());
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    h.logic.UILevel_onSelectProp(Prop::FreeSwap);
    ASSERT_TRUE(h.logic.ctx.propSelect[Prop::FreeSwap]);
    Element* a = h.top(0, 4);
    Element* b = h.top(1, 4);
    h.drag(0, 4, 1, 4);
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_EQ(h.top(0, 4), b);
    EXPECT_EQ(h.top(1, 4), a);
    EXPECT_EQ(h.logic.ctx.moveCount, 0);
    EXPECT_FALSE(h.logic.ctx.propSelect[Prop::FreeSwap]);
    EXPECT_EQ(h.dele.propsDone, std::vector<int>{Prop::FreeSwap});
    EXPECT_EQ(h.logic.ctx.propCount[Prop::FreeSwap], 2);
}

TEST(LevelStateTest, WinWithNoMovesLeftAndNoSpecialEndsAtOnce) {
    LevelMeta m = board(GameMode::ClassicMoves, 1);
    m.scoreTargets = {1, 2, 3};
    LevelHarness h(std::move(m));
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    h.drag(2, 1, 2, 0);
    ASSERT_TRUE(h.runUntil(LevelStateID::None));
    EXPECT_EQ(h.dele.overs, std::vector<int>{OverCode::Win});
    EXPECT_EQ(h.logic.ctx.overCode, OverCode::Win);
    EXPECT_EQ(h.logic.getStar(), 3);
}

TEST(LevelStateTest, ScoreModeEndsOnlyAfterTheLastMoveSettles) {
    LevelMeta m = board(GameMode::ClassicMoves, 2);
    m.scoreTargets = {1, 2, 3};
    LevelHarness h(std::move(m));
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    h.drag(2, 1, 2, 0);
    // The first threshold is passed, but one move is left: play goes on.
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_GT(h.logic.ctx.score, 1);
    EXPECT_TRUE(h.dele.overs.empty());
}

void setCountdown(Element* pepper, int turns) {
    ASSERT_NE(pepper, nullptr);
    ASSERT_EQ(pepper->type, ElementType::Pepper);
    static_cast<Pepper&>(*pepper->behaviour).countdown = turns;
}

TEST(LevelStateTest, BurstPepperReportsOneSecondAfterTheBurst) {
    LevelMeta m = board();
    m.slot(4, 0)->elements = {{4, ElementType::Pepper, 1}};  // a yellow pepper
    LevelHarness h(std::move(m), PresenterTiming::Timed);
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    setCountdown(h.top(4, 0), 0);
    h.drag(2, 1, 2, 0);
    ASSERT_TRUE(h.runUntil(LevelStateID::Over));
    EXPECT_EQ(h.logic.ctx.overCode, OverCode::Bomb);
    int frames = 0;
    while (h.dele.overs.empty() && frames < 200) {
        h.frame();
        ++frames;
    }
    // 60 frames after the frame of the burst.
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(h.dele.overs, std::vector<int>{OverCode::Bomb});
    EXPECT_EQ(h.state(), LevelStateID::None);

    // The continue removes the burst pepper and plays on.
    h.logic.addExtraToContinue();
    EXPECT_EQ(h.state(), LevelStateID::Slashing);
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_EQ(h.logic.rule.elementCount(ElementType::Pepper), 0);
}

TEST(LevelStateTest, MoveThatCompletesTheGoalWinsOverABurstPepper) {
    LevelMeta m = board(GameMode::LightUp, 1);
    m.slot(4, 0)->elements = {{4, ElementType::Pepper, 1}};
    m.slot(0, 1)->elements = {{0, ElementType::Ice, 1}, {2, 0, 1}};  // ice under the green
    LevelHarness h(std::move(m));
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_EQ(h.logic.ctx.targetsTotal, std::vector<int>{1});
    setCountdown(h.top(4, 0), 0);
    h.drag(2, 1, 2, 0);
    ASSERT_TRUE(h.runUntil(LevelStateID::None));
    EXPECT_EQ(h.dele.overs, std::vector<int>{OverCode::Win});
    EXPECT_EQ(h.hud.now, std::vector<int>{1});
}

TEST(LevelStateTest, ContinueAfterMoveoutGivesFiveMovesAndKeepsTheRoundRules) {
    LevelHarness h(board(GameMode::ClassicMoves, 30));
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    h.logic.ctx.moveCount = 29;
    h.drag(2, 1, 2, 0);
    ASSERT_TRUE(h.runUntil(LevelStateID::None));
    ASSERT_EQ(h.dele.overs, std::vector<int>{OverCode::Moveout});
    const int rounds = h.sub->rounds;
    h.logic.addExtraToContinue();
    EXPECT_EQ(h.logic.ctx.moveCount, 25);
    EXPECT_EQ(h.logic.slashDone().lastBeginRound, 25);
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_EQ(h.sub->rounds, rounds);  // no move was made by the continue itself
}

TEST(LevelStateTest, ContinueAfterTimeoutGivesThirtySeconds) {
    LevelMeta m = board(GameMode::Classic, 0);
    m.timeLimit = 90;
    LevelHarness h(std::move(m));
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    h.logic.ctx.timePass = 89.99f;
    ASSERT_TRUE(h.runUntil(LevelStateID::None));
    ASSERT_EQ(h.dele.overs, std::vector<int>{OverCode::Timeout});
    h.logic.addExtraToContinue();
    EXPECT_FLOAT_EQ(h.logic.ctx.timePass, 60.0f);
    EXPECT_EQ(h.logic.ctx.timeLast, 30);
    EXPECT_TRUE(h.runUntil(LevelStateID::Idle));
}

TEST(LevelStateTest, PauseStopsTheClockButNotTheCascade) {
    LevelHarness h(board());
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    h.drag(2, 1, 2, 0);
    ASSERT_EQ(h.state(), LevelStateID::Slashing);
    h.logic.UILevel_onClickPause();
    EXPECT_EQ(h.dele.pauses, 1);
    const float clock = h.logic.ctx.timePass;
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_EQ(h.logic.ctx.timePass, clock);
    h.logic.resume();
    h.frame();
    EXPECT_GT(h.logic.ctx.timePass, clock);
}

TEST(LevelStateTest, TheClockStopsWhileTheGameControllerHoldsIt) {
    LevelHarness h(board());
    h.start();
    h.frame();
    const float clock = h.logic.ctx.timePass;
    EXPECT_GT(clock, 0.0f);
    h.dele.clockRuns = false;  // a dialog is open
    h.frame();
    EXPECT_EQ(h.logic.ctx.timePass, clock);
}

TEST(LevelStateTest, GatesCarryTheirPiecesOnceAfterEachMove) {
    LevelMeta m = board();
    // Two gates in a loop along the bottom right: (3, 0) to (4, 0) and back.
    m.slot(3, 0)->pathNext_2 = Vector2Int{4, 0};
    m.slot(3, 0)->pathDirection_2 = Vector2Int{1, 0};
    m.slot(4, 0)->pathNext_2 = Vector2Int{3, 0};
    m.slot(4, 0)->pathDirection_2 = Vector2Int{-1, 0};
    LevelHarness h(std::move(m), PresenterTiming::Timed);
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    Element* left = h.top(3, 0);
    Element* right = h.top(4, 0);
    h.drag(2, 1, 2, 0);
    ASSERT_TRUE(h.runUntil(LevelStateID::SlashDone));
    // The carried pieces are out of their cells for the 0.6 s of the slide.
    ASSERT_TRUE(h.runUntil(LevelStateID::Slashing));
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_EQ(h.top(3, 0), right);
    EXPECT_EQ(h.top(4, 0), left);
    EXPECT_EQ(h.sub->rounds, 1);
}

TEST(LevelStateTest, ACakeBlowsUpOnceAllFourPartsAreClearedAndHitsEveryCell) {
    LevelMeta m = board();
    for (const Vector2Int p :
         {Vector2Int{0, 3}, Vector2Int{1, 3}, Vector2Int{0, 2}, Vector2Int{1, 2}}) {
        m.slot(p.x, p.y)->elements = {{0, ElementType::Cakebomb, 1}};
    }
    LevelHarness h(std::move(m), PresenterTiming::Timed);
    h.dele.propMax = 4;
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    const auto& cake = static_cast<Cakebomb&>(*h.top(0, 3)->behaviour);
    EXPECT_EQ(cake.part, 1);
    EXPECT_EQ(cake.parts[2], h.top(1, 2));
    EXPECT_EQ(static_cast<Cakebomb&>(*h.top(0, 2)->behaviour).part, 4);
    const Vector2Int parts[] = {{0, 3}, {1, 3}, {0, 2}, {1, 2}};
    for (int i = 0; i < 3; ++i) {
        h.logic.UILevel_onSelectProp(Prop::Hammer);
        h.touchDown(h.centre(parts[i].x, parts[i].y));
        ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
        EXPECT_EQ(h.logic.rule.elementCount(ElementType::Cakebomb), 4) << "a partly hit cake stays";
    }
    const int score = h.logic.ctx.score;
    h.logic.UILevel_onSelectProp(Prop::Hammer);
    h.touchDown(h.centre(1, 2));
    EXPECT_EQ(h.logic.ctx.triggingSpec, 1);
    // The cake's sequence takes 1 s; the board is not calm meanwhile.
    for (int i = 0; i < 55; ++i) {
        h.frame();
    }
    EXPECT_EQ(h.state(), LevelStateID::Slashing);
    EXPECT_EQ(h.logic.rule.elementCount(ElementType::Cakebomb), 4);
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_EQ(h.logic.rule.elementCount(ElementType::Cakebomb), 0);
    EXPECT_EQ(h.logic.ctx.triggingSpec, 0);
    // Every other cell took a hit: 21 ordinary pieces at 60 points and more.
    EXPECT_GE(h.logic.ctx.score - score, 21 * 60);
}

// The cells of the board that stand in a run of three.
int cellsInRuns(LevelHarness& h) {
    int cells = 0;
    std::vector<Element*> run;
    for (Grid* g : h.logic.ctx.gridSequence) {
        h.logic.rule.checkMatch(g, run);
        cells += run.empty() ? 0 : 1;
    }
    return cells;
}

// With two colours a random piece can have a pair of each colour beside it: whatever colour the
// start's recolouring gives it, it stands in a run. Such a run goes to the match check with the
// whole board and is cleared and scored in the start's cascade, before the player's first move;
// a start that broke every run scores nothing.
TEST(LevelStateTest, ARunNoRecolouringCanBreakIsClearedBeforeTheFirstMove) {
    constexpr std::string_view kRandomTwoColours = R"(
        ?^ ?^ ?^ ?^
        ?  ?  ?  ?
        ?  ?  ?  ?
        ?  ?  ?  ? )";
    int unbroken = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        LevelMeta m = boardFromText(kRandomTwoColours);
        m.colorNum = 2;
        m.moveLimit = 10;
        m.scoreTargets = {100000, 200000, 300000};
        m.randomSeeds = {seed};
        LevelHarness h(std::move(m));
        log::Capture quiet;
        h.start();
        const bool runLeft = cellsInRuns(h) > 0;
        unbroken += runLeft ? 1 : 0;
        ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
        EXPECT_EQ(h.logic.ctx.moveCount, 0);
        EXPECT_EQ(cellsInRuns(h), 0) << "a run stands at the first calm board";
        EXPECT_EQ(h.logic.ctx.score > 0, runLeft) << "score " << h.logic.ctx.score;
    }
    // The board gives some starts such a run (and most none), so both ways are seen.
    EXPECT_GE(unbroken, 3);
    EXPECT_LE(unbroken, 37);
}

TEST(LevelStateTest, RestartStartsLikeTheFirstStart) {
    LevelHarness h(board());
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    h.drag(2, 1, 2, 0);
    for (int i = 0; i < 3; ++i) {
        h.frame();  // in the middle of the cascade
    }
    h.start();
    EXPECT_EQ(h.logic.ctx.moveCount, 0);
    EXPECT_EQ(h.logic.ctx.triggingSpec, 0);
    EXPECT_EQ(h.scheduler.running(), 1u);  // only the new start's announcement
    // The pieces of the last run are back in the pool: only the new board's are out.
    EXPECT_EQ(h.logic.creator.livePieces(), 25);
    EXPECT_EQ(h.presenter.liveVisuals(), 25);
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_EQ(h.logic.slashDone().lastBeginRound, 0);
}

TEST(LevelStateTest, BoostersGoOntoPiecesAndOnlyThosePlacedAreReported) {
    LevelHarness h(board());
    h.start({true, true, true});
    ASSERT_EQ(h.dele.specsDone.size(), 1u);
    EXPECT_EQ(h.dele.specsDone[0], (std::vector<int>{0, 1, 2}));
    int lines = 0, wraps = 0, bombs = 0;
    for (Grid* g : h.logic.ctx.gridSequence) {
        const int t = g->top()->type;
        lines += t == ElementTypeCore::Row || t == ElementTypeCore::Col;
        wraps += t == ElementTypeCore::Wrap;
        bombs += t == ElementTypeCore::Delux && g->top()->color == 0;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(wraps, 1);
    EXPECT_EQ(bombs, 1);

    LevelHarness none(board());
    none.start();
    EXPECT_TRUE(none.dele.specsDone.empty());
}

TEST(LevelStateTest, BadDescriptionIsRefusedAndTheLevelStaysInert) {
    LevelMeta m = board();
    m.width = 20;
    LevelHarness h(std::move(m));
    log::Capture capture;
    EXPECT_FALSE(h.logic.startLevel(&h.meta, {}));
    EXPECT_EQ(h.state(), LevelStateID::None);
    h.frame();
    EXPECT_EQ(h.state(), LevelStateID::None);
}

}  // namespace
}  // namespace bonbon::test
