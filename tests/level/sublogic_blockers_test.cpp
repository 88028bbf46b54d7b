// Licorice coming back, pepper countdowns and bursts, chameleon colour changes, key shots.
#include <gtest/gtest.h>

#include "level/key_logic.h"
#include "level/pepper_logic.h"
#include "tests/level/sublogic_harness.h"

namespace bonbon::test {
namespace {

constexpr std::string_view kLicoBoard = R"(
    b^ y^ o^ p^ b^
    y  o  p  b  y
    o  p  b  y  o
    g  g  r  Licorice p
    y  b  g  b  y )";

// A licorice removed during a move: the queued one and its replacement wait for the next
// move, so the refill of this move brings ordinary pieces only.
TEST(LicoLogicTest, ARemovedLicoriceComesBackNoEarlierThanTheNextMove) {
    LevelMeta m = boardFromText(kLicoBoard);
    m.licoMax = 2;
    m.moveLimit = 20;
    StartedLevel h(std::move(m));
    ASSERT_EQ(h.queued(ElementType::Licorice), 1) << "licoMax less the one on the board, once";

    Element* lico = h.top(3, 1);
    ASSERT_EQ(lico->type, ElementType::Licorice);
    h.move([&] { h.logic.m3.removeElement(lico); });
    const auto& queue = h.logic.ctx.spwanRequestQueue;
    ASSERT_EQ(h.queued(ElementType::Licorice), 2);
    for (const SpawnRequest& r : queue) {
        EXPECT_EQ(r.moveCountExcept, 1);
    }
    EXPECT_EQ(h.cellsWith(ElementType::Licorice), 0) << "refilled with ordinary pieces";

    h.logic.addMoveCount();
    Element* next = h.logic.M3_spawnElement(h.cell(0, 4));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->type, ElementType::Licorice);
    h.logic.creator.destroy(next);
}

struct PepperCase {
    int moveLimit;
    int over;
};

class PepperBurstTest : public ::testing::TestWithParam<PepperCase> {};

// A pepper at 1 that the next move does not clear bursts, unless that move was the last.
TEST_P(PepperBurstTest, APepperAtOneBurstsAfterTheNextMove) {
    LevelMeta m = boardFromText(R"(
        b^ y^ o^ p^ b^
        y  o  p  b  y
        o  p  r:Pepper y  o
        g  g  r  b  p
        y  b  g  b  y )");
    m.pepperInitTurns = 1;
    m.moveLimit = GetParam().moveLimit;
    m.scoreTargets = {1000000, 2000000, 3000000};
    StartedLevel h(std::move(m));
    Element* pepper = h.top(2, 2);
    ASSERT_EQ(pepper->type, ElementType::Pepper);
    EXPECT_EQ(dynamic_cast<Pepper*>(pepper->behaviour.get())->countdown, 1);
    h.quietMove();
    h.runUntil(LevelStateID::None);
    EXPECT_EQ(h.dele.overs, std::vector<int>{GetParam().over});
}

INSTANTIATE_TEST_SUITE_P(PepperLogicTest, PepperBurstTest,
                         ::testing::Values(PepperCase{10, OverCode::Bomb},
                                           PepperCase{1, OverCode::Moveout}));

TEST(PepperLogicTest, CountdownsStopAtZeroAndCountThePeppers) {
    LevelMeta m = boardFromText(R"(
        b^ y^ o^
        r:Pepper o  g:Pepper
        o  p  b )");
    m.pepperInitTurns = 2;
    StartedLevel h(std::move(m));
    auto& peppers = h.subLogic<PepperLogic>();
    EXPECT_EQ(peppers.decreasePepperLeftCount(), 2);
    EXPECT_EQ(peppers.decreasePepperLeftCount(), 2);
    EXPECT_EQ(peppers.decreasePepperLeftCount(), 2);
    for (const Element* p : {h.top(0, 1), h.top(2, 1)}) {
        EXPECT_EQ(dynamic_cast<const Pepper*>(p->behaviour.get())->countdown, 0);
    }
}

constexpr std::string_view kChameleonBoard = R"(
    b^ y^ o^ p^ b^
    y  o  p  b  y
    o  p  b  y  o
    r  r  Chameleon  b  p
    y  b  g  o  y )";

// Once per move, at the first calm board; the new colour can make a run that clears at
// once.
TEST(ChameleonLogicTest, ColoursChangeOncePerMoveAndCanStartACascade) {
    LevelMeta m = boardFromText(kChameleonBoard);
    m.moveLimit = 20;
    StartedLevel h(std::move(m));
    Element* cham = h.top(2, 1);
    ASSERT_EQ(cham->type, ElementType::Chameleon);
    cham->color = 3;
    cham->color2 = 4;
    h.quietMove();
    EXPECT_EQ(cham->color, 4);
    EXPECT_EQ(cham->color2, 3);
    h.logic.toState(LevelStateID::SlashDone);
    h.runUntil(LevelStateID::Idle);
    EXPECT_EQ(cham->color, 4) << "a second calm board in the same move changes nothing";

    cham->color = 3;
    cham->color2 = 1;  // the colour of the two pieces beside it
    const int score = h.logic.ctx.score;
    h.quietMove();
    EXPECT_GT(h.logic.ctx.score, score);
    EXPECT_NE(h.top(2, 1), cham) << "the run of the new colour was cleared";
}

constexpr std::string_view kKeyBoard = R"(
    b^ y^ o^ p^ b^
    y  o  Mulock*2  b  y
    o  p  b  y  o
    g  y  r:Key  b  p
    y  b  g  Mulock*2  y )";

// Every cleared key takes one layer off every mulock; the board stays busy while a shot is
// in the air.
TEST(KeyLogicTest, EachClearedKeyTakesOneLayerOffEveryMulock) {
    LevelMeta m = boardFromText(kKeyBoard);
    m.moveLimit = 20;
    StartedLevel h(std::move(m));
    Element* a = h.top(2, 3);
    Element* b = h.top(3, 0);
    ASSERT_EQ(a->type, ElementType::Mulock);
    const int sounds = h.presenter.headlessSound().fishes;
    h.move([&] {
        h.logic.m3.removeElement(h.top(2, 1));
        EXPECT_EQ(h.logic.ctx.triggingSpec, 2);
    });
    EXPECT_EQ(h.presenter.headlessSound().fishes, sounds + 1);
    EXPECT_EQ(a->slashCount, 1);
    EXPECT_EQ(b->slashCount, 1);
    EXPECT_EQ(h.logic.ctx.triggingSpec, 0);

    // A second key opens both.
    Element* key = h.logic.creator.createWithType(ElementType::Key);
    Grid* spot = h.cell(0, 2);
    Element* old = spot->top();
    h.logic.rule.removeElement(old);
    h.presenter.removeElement(old);
    h.logic.M3_destroyElement(old);
    ASSERT_TRUE(h.logic.rule.addElement(spot, key));
    h.move([&] { h.logic.m3.removeElement(key); });
    EXPECT_EQ(h.cellsWith(ElementType::Mulock), 0);
}

// A shot whose mulock has left its cell by the time it lands does nothing.
TEST(KeyLogicTest, AShotAtAMulockNoLongerInItsCellDoesNothing) {
    StartedLevel h(boardFromText(kKeyBoard), PresenterTiming::Timed);
    Element* a = h.top(2, 3);
    Element* b = h.top(3, 0);
    h.move([&] {
        h.logic.m3.removeElement(h.top(2, 1));
        ASSERT_TRUE(h.logic.rule.removeElement(a));  // taken out while the shots fly
    });
    EXPECT_EQ(a->slashCount, 2) << "the shot at it did not land on it";
    EXPECT_EQ(b->slashCount, 1);
    EXPECT_EQ(h.logic.ctx.triggingSpec, 0);
    h.presenter.removeElement(a);
    h.logic.M3_destroyElement(a);
}

TEST(KeyLogicTest, KeysStartAtTheSmallerOfTheLargestMulockAndTheMaximum) {
    LevelMeta m = boardFromText(R"(
        b^ y^ o^ p^ b^
        y  o  Mulock*3  b  y
        o  p  b  y  o
        g  y  r  b  p
        y  b  g  Mulock  y )");
    m.mulockCandyMax = 2;
    StartedLevel h(std::move(m));
    EXPECT_EQ(h.queued(ElementType::Key), 2);
}

}  // namespace
}  // namespace bonbon::test
