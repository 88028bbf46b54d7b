// Goals, order items, stars, goal texts, props, time pieces and the piece factory.
#include <gtest/gtest.h>

#include "tests/level/level_harness.h"

namespace bonbon::test {
namespace {

// The star and goal tests rely on these three targets. LevelHarness fills in 0, 0, 0 when none are
// given, and any score would then reach every threshold. Timed levels pass 0 moves and set
// timeLimit themselves.
LevelMeta board(int mode, int moves = 10) {
    LevelMeta m = boardFromText(kQuietBoard);
    m.gameMode = mode;
    m.moveLimit = moves;
    m.scoreTargets = {100, 1000, 10000};
    return m;
}

// Brings the level to Idle before the test body runs, so pieces, counters and the clock can be
// edited on a calm board. The wait is checked with EXPECT because gtest's ASSERT macros return
// from the function and cannot be used in a constructor.
struct Started : LevelHarness {
    explicit Started(LevelMeta m) : LevelHarness(std::move(m)) {
        start();
        EXPECT_TRUE(runUntil(LevelStateID::Idle));
    }
};

TEST(GoalsTest, OrderItemsKeepCountingAndScoringPastTheirTotal) {
    LevelMeta m = board(GameMode::Order);
    m.orderItem = std::vector<int>{OrderItem::Color1, OrderItem::Wrap};
    m.orderQuantity = std::vector<int>{10, 5};
    Started h(std::move(m));
    Element* red = h.top(2, 1);
    ASSERT_EQ(red->color, 1);
    // One more than the total of 10: the eleventh call must still return true and still pay. At
    // 100 points a call, the cell gathers 11 * 100 = 1100.
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(h.logic.checkTarget(OrderItem::Color1, red, OrderScore::Colour));
    }
    EXPECT_EQ(h.logic.ctx.targetsNow, (std::vector<int>{11, 0}));
    EXPECT_EQ(h.cell(2, 1)->slashScore, 1100);
    EXPECT_EQ(h.cell(2, 1)->slashColor, 1);
    EXPECT_EQ(h.hud.now, (std::vector<int>{11, 0}));
    // Line is not among this level's orders, so the call is refused. The score sum at the end of
    // the test also shows that it added nothing to the cell.
    EXPECT_FALSE(h.logic.checkTarget(OrderItem::Line, red, OrderScore::Special));

    // A coloured wrapped piece counts for its colour and for its kind when removed.
    red->type = ElementTypeCore::Wrap;
    // One removal moves both counters: colour from 11 to 12 for 100 points, and kind from 0 to 1
    // for 1000, on top of the 1100 already on the cell.
    h.logic.M3_onRemoveElement(red);
    EXPECT_EQ(h.logic.ctx.targetsNow, (std::vector<int>{12, 1}));
    EXPECT_EQ(h.cell(2, 1)->slashScore, 1100 + 100 + 1000);
}

TEST(GoalsTest, SpecialPairSwapCountsItsOrderCodeOnTheFirstPiece) {
    struct Case {
        int t1, t2, code;
    };
    // Row and Col both count as the line half of a pair. Several cases put the Wrap or Delux piece
    // first, so the code must not depend on the line piece being the first argument.
    const Case cases[] = {
        {ElementTypeCore::Row, ElementTypeCore::Col, OrderItem::LineLine},
        {ElementTypeCore::Wrap, ElementTypeCore::Col, OrderItem::LineWrap},
        {ElementTypeCore::Delux, ElementTypeCore::Row, OrderItem::LineDelux},
        {ElementTypeCore::Wrap, ElementTypeCore::Wrap, OrderItem::WrapWrap},
        {ElementTypeCore::Delux, ElementTypeCore::Wrap, OrderItem::WrapDelux},
        {ElementTypeCore::Delux, ElementTypeCore::Delux, OrderItem::DeluxDelux},
    };
    for (const Case& c : cases) {
        LevelMeta m = board(GameMode::Order);
        m.orderItem = std::vector<int>{c.code};
        m.orderQuantity = std::vector<int>{3};
        // A new level for each case, so the count starts at zero and an expected 1 can only come
        // from this pair.
        Started h(std::move(m));
        Element* a = h.top(0, 0);
        Element* b = h.top(1, 0);
        a->type = c.t1;
        b->type = c.t2;
        // Called directly, without a drag, so the order counting is tested apart from the swap and
        // what it clears. The score is expected on the cell of the first argument, (0, 0).
        h.logic.onSwitchSpec(a, b);
        EXPECT_EQ(h.logic.ctx.targetsNow, std::vector<int>{1}) << c.code;
        EXPECT_EQ(h.cell(0, 0)->slashScore, OrderScore::SpecialPair) << c.code;
    }
}

TEST(GoalsTest, SpecialPairSwapCountsOneMoveWithoutARun) {
    LevelMeta m = board(GameMode::Order, 5);
    // Row 4 is the top row, as board text is drawn with row 0 at the bottom. Just the pieces of
    // the two neighbouring slots are replaced; the rest of each slot stays as drawn.
    m.slot(0, 4)->elements = {{2, ElementTypeCore::Row, 1}};
    m.slot(1, 4)->elements = {{4, ElementTypeCore::Wrap, 1}};
    m.orderItem = std::vector<int>{OrderItem::LineWrap, OrderItem::Color6};
    // The 500 of Color6 keep the level unwon after the pair is counted, so it comes back to Idle
    // instead of ending.
    m.orderQuantity = std::vector<int>{1, 500};
    LevelHarness h(std::move(m));
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    h.drag(0, 4, 1, 4);
    // runUntil returns at once if the level is already Idle, so the drag must have started the
    // swap by the time it ends. The move count below would stay 0 otherwise.
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_EQ(h.logic.ctx.moveCount, 1);
    EXPECT_EQ(h.logic.ctx.targetsNow[0], 1);
    EXPECT_GT(h.logic.ctx.score, 5000);
}

TEST(GoalsTest, StarsByTheThreeThresholds) {
    Started h(board(GameMode::ClassicMoves));
    // A score equal to a threshold already earns its star: 99 gives none and 100 gives one, 999
    // gives one and 1000 gives two.
    const std::pair<int, int> cases[] = {{0, 0},   {99, 0},   {100, 1},
                                         {999, 1}, {1000, 2}, {10000, 3}};
    for (auto [score, stars] : cases) {
        h.logic.ctx.score = score;
        EXPECT_EQ(h.logic.getStar(), stars) << score;
    }
}

TEST(GoalsTest, GoalTextsByModeAndLanguage) {
    // Never initialised or started: the text depends on the mode passed in and the language flag,
    // not on a running level.
    LevelLogic logic;
    const std::tuple<int, const char*, const char*> cases[] = {
        {GameMode::ClassicMoves, "Get scores", "获得分数"},
        {GameMode::LightUp, "Clear ice", "清除冰块"},
        {GameMode::DropDown, "Collect cakes", "收集蛋糕"},
        {GameMode::Classic, "Get scores", "获得分数"},
        {GameMode::Order, "Collect elements", "收集元素"},
        {9, "I don't know", "I don't know"},
    };
    for (auto [mode, english, chinese] : cases) {
        logic.chineseText = false;
        EXPECT_EQ(logic.targetTxt(mode), english);
        logic.chineseText = true;
        EXPECT_EQ(logic.targetTxt(mode), chinese);
    }
}

TEST(GoalsTest, LightUpWithoutIceIsWonAtTheFirstCalmBoard) {
    // Uses LevelHarness directly because the level runs to its end without a touch, so the test
    // waits for None rather than Idle. With no ice on the board the goal is 0 of 0, which is
    // already met.
    LevelHarness h(board(GameMode::LightUp, 0));
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::None));
    EXPECT_EQ(h.logic.ctx.targetsTotal, std::vector<int>{0});
    EXPECT_EQ(h.dele.overs, std::vector<int>{OverCode::Win});
    EXPECT_EQ(h.logic.getStar(), 0);  // won with no score
}

TEST(GoalsTest, PropsArmDisarmAndSwitch) {
    Started h(board(GameMode::ClassicMoves));
    // Each prop starts with 3 uses, taken from the delegate's propMax. Arming takes one at once, 3
    // to 2, before the prop is used on the board, and disarming by a second press gives it back.
    auto& c = h.logic.ctx;
    // Armed, then pressed again: the use comes back and is refunded.
    h.logic.UILevel_onSelectProp(Prop::Hammer);
    EXPECT_TRUE(c.propSelect[Prop::Hammer]);
    EXPECT_EQ(c.propCount[Prop::Hammer], 2);
    EXPECT_EQ(h.hud.tip, Prop::Hammer);
    h.logic.UILevel_onSelectProp(Prop::Hammer);
    EXPECT_FALSE(c.propSelect[Prop::Hammer]);
    EXPECT_EQ(c.propCount[Prop::Hammer], 3);
    EXPECT_EQ(h.dele.propsCanceled, std::vector<int>{Prop::Hammer});
    EXPECT_EQ(h.hud.tip, -1);
    // Hammer, then cross: the hammer's use is lost without a refund.
    h.logic.UILevel_onSelectProp(Prop::Hammer);
    h.logic.UILevel_onSelectProp(Prop::Cross);
    EXPECT_FALSE(c.propSelect[Prop::Hammer]);
    EXPECT_TRUE(c.propSelect[Prop::Cross]);
    EXPECT_EQ(c.propCount[Prop::Hammer], 2);
    EXPECT_EQ(c.propCount[Prop::Cross], 2);
    // Still the single cancel from the first part, which proves that switching props did not
    // report a second one.
    EXPECT_EQ(h.dele.propsCanceled.size(), 1u);
    // A refused charge leaves the prop unarmed with its count.
    h.dele.grantProps = false;
    h.logic.UILevel_onSelectProp(Prop::FreeSwap);
    EXPECT_FALSE(c.propSelect[Prop::FreeSwap]);
    EXPECT_EQ(c.propCount[Prop::FreeSwap], 3);
    // No uses left: the button is ignored, the charge not even asked.
    h.dele.grantProps = true;
    c.propCount[Prop::FreeSwap] = 0;
    // The delegate records a request before it answers, even one it refuses, so an unchanged size
    // proves that it was not asked.
    const auto asked = h.dele.requests.size();
    h.logic.UILevel_onSelectProp(Prop::FreeSwap);
    EXPECT_EQ(h.dele.requests.size(), asked);
}

TEST(GoalsTest, CrossSweepsTheRowAndColumnOfTheTouchedCell) {
    Started h(board(GameMode::ClassicMoves));
    h.logic.UILevel_onSelectProp(Prop::Cross);
    // The press alone fires the prop: the state is checked before any frame has run and before the
    // finger is lifted.
    h.touchDown(h.centre(2, 2));
    EXPECT_EQ(h.state(), LevelStateID::Slashing);
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_EQ(h.dele.propsDone, std::vector<int>{Prop::Cross});
    // A prop does not use up a move.
    EXPECT_EQ(h.logic.ctx.moveCount, 0);
    // Nine cells of the cross at the least.
    EXPECT_GE(h.logic.ctx.score, 9 * 60);
}

TEST(GoalsTest, TimePiecesGiveTimeBackButNeverBelowZero) {
    LevelMeta m = board(GameMode::Classic, 0);
    m.timeLimit = 60;
    Started h(std::move(m));
    // A time piece that has just left the board.
    Element* piece = h.logic.creator.createWithType(ElementType::TimeFill);
    // timePass is time already spent, so giving time back lowers it: 12 - 5 = 7. From 3 the same 5
    // seconds would lead to -2, and the result is held at 0.
    h.logic.ctx.timePass = 12.0f;
    h.logic.M3_onRemoveElement(piece);
    EXPECT_FLOAT_EQ(h.logic.ctx.timePass, 7.0f);
    h.logic.ctx.timePass = 3.0f;
    // The piece was never placed on the board and the test owns it, so the same one can be
    // reported removed repeatedly until it is destroyed at the end.
    h.logic.M3_onRemoveElement(piece);
    EXPECT_FLOAT_EQ(h.logic.ctx.timePass, 0.0f);
    // Once the level is over the clock is left alone.
    h.logic.ctx.overCode = OverCode::Win;
    h.logic.ctx.timePass = 12.0f;
    h.logic.M3_onRemoveElement(piece);
    EXPECT_FLOAT_EQ(h.logic.ctx.timePass, 12.0f);
    h.logic.creator.destroy(piece);
}

// A level that bounds what its time pieces give: 12 s in all here, so the third piece gives
// 2 s, the fourth nothing, and no time piece is queued once the 12 s are given.
TEST(GoalsTest, TimePiecesGiveNoMoreThanTheLevelsBound) {
    LevelMeta m = board(GameMode::Classic, 0);
    m.timeLimit = 60;
    m.timeBonusMax = 12;
    Started h(std::move(m));
    Element* piece = h.logic.creator.createWithType(ElementType::TimeFill);
    h.logic.ctx.timePass = 40.0f;
    // The steps are 5, 5, 2 and 0 seconds, which add up to the bound of 12 that timeGiven must
    // show.
    for (const float left : {35.0f, 30.0f, 28.0f, 28.0f}) {
        h.logic.M3_onRemoveElement(piece);
        EXPECT_FLOAT_EQ(h.logic.ctx.timePass, left);
    }
    EXPECT_FLOAT_EQ(h.logic.ctx.timeGiven, 12.0f);
    h.logic.ctx.spwanRequestQueue.clear();
    Element* plain = h.logic.creator.createWithType(ElementTypeCore::Base);
    // At the usual 8 % rate, 500 removals would queue about 40 time pieces, so a count of zero
    // cannot be put down to luck.
    for (int i = 0; i < 500; ++i) {
        h.logic.M3_onRemoveElement(plain);
    }
    EXPECT_EQ(h.logic.ctx.spawnRequestCountInQueue(ElementType::TimeFill), 0);
    h.logic.creator.destroy(plain);
    h.logic.creator.destroy(piece);
}

TEST(GoalsTest, TimedModeQueuesTimePiecesAtTheirRate) {
    LevelMeta m = board(GameMode::Classic, 0);
    m.timeLimit = 60;
    Started h(std::move(m));
    Element* piece = h.logic.creator.createWithType(ElementTypeCore::Base);
    // Requests queued while the level started would otherwise be counted with those of the loop.
    h.logic.ctx.spwanRequestQueue.clear();
    // With 2500 draws at 8 % the standard deviation is about 14, so limits 50 away from the mean
    // of 200 leave more than three deviations on each side. The harness seeds its source with 1,
    // so runs repeat.
    constexpr int kRemovals = 2500;
    for (int i = 0; i < kRemovals; ++i) {
        h.logic.M3_onRemoveElement(piece);
    }
    const int queued = h.logic.ctx.spawnRequestCountInQueue(ElementType::TimeFill);
    // 8 % of 2500 is 200; the seeded platform source stays well within 150..250.
    EXPECT_GT(queued, 150);
    EXPECT_LT(queued, 250);
    h.logic.creator.destroy(piece);
}

TEST(ElementCreatorTest, PiecesFromTheDescriptionRequestsAndTypes) {
    LevelContext ctx;
    LevelMeta meta;
    // Zero means that the level sets no countdown of its own, which sends peppers to
    // DefaultPepperTurns.
    meta.pepperInitTurns = 0;
    ctx.meta = &meta;
    ctx.colorNum = 2;
    // Two colours are the tightest choice for a chameleon, which needs two different ones.
    // Independent draws would match about half the time, so the 20 repeats below would expose
    // them.
    ctx.colorForRandom = {1, 2};
    ElementCreator creator(&ctx);

    // Colour 3 is outside the random set {1, 2}, so a colour given in the description must be
    // taken as it is and also kept as presetColor.
    Element* preset = creator.createWithMeta({3, ElementTypeCore::Base, 1}, nullptr);
    EXPECT_EQ(preset->color, 3);
    EXPECT_EQ(preset->presetColor, 3);
    Element* bomb = creator.createWithMeta({0, ElementTypeCore::Delux, 1}, nullptr);
    EXPECT_EQ(bomb->color, 0);
    // The third value of the description becomes the block's slashCount.
    Element* block = creator.createWithMeta({0, ElementType::MultiBlock, 3}, nullptr);
    EXPECT_EQ(block->slashCount, 3);
    EXPECT_EQ(block->behaviour->kind(), BehaviourKind::MultiBlock);
    // A pepper of a level without its own countdown starts at 5.
    Element* pepper = creator.createWithType(ElementType::Pepper);
    EXPECT_EQ(static_cast<Pepper&>(*pepper->behaviour).countdown, DefaultPepperTurns);
    for (int i = 0; i < 20; ++i) {
        Element* cham = creator.createWithType(ElementType::Chameleon);
        EXPECT_NE(cham->color, cham->color2);
        creator.destroy(cham);
    }
    SpawnRequest r(ElementType::Drop);
    r.subType = 2;
    Element* drop = creator.createWithRequest(r);
    EXPECT_EQ(drop->subType, 2);
    EXPECT_EQ(drop->color, 0);

    // Pieces come back and are handed out again with fresh fields.
    EXPECT_EQ(creator.livePieces(), 5);
    creator.destroy(pepper);
    Element* again = creator.createWithType(ElementTypeCore::Base);
    // The same address comes back, so pepper now points to the new piece. Its behaviour must have
    // been replaced too, or a plain piece would still act as a pepper.
    EXPECT_EQ(again, pepper);
    EXPECT_EQ(again->behaviour->kind(), BehaviourKind::Colour);
    EXPECT_EQ(creator.livePieces(), 5);
    // Converts the piece in place, and type and behaviour must change together.
    creator.changeToDrop(again);
    EXPECT_EQ(again->type, ElementType::Drop);
    EXPECT_EQ(again->behaviour->kind(), BehaviourKind::Drop);
}

}  // namespace
}  // namespace bonbon::test
