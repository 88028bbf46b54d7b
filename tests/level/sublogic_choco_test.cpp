// Chocolate: growth after quiet moves only, next to chocolate (and fountains after one quiet
// move), never into gate cells; what it swallows counts for nothing.
#include <gtest/gtest.h>

#include "level/choco_logic.h"
#include "tests/level/sublogic_harness.h"

namespace bonbon::test {
namespace {

// Swapping (2, 1) with (2, 0) clears row 1's three greens, next to the chocolate at (0, 0).
constexpr std::string_view kChocoBoard = R"(
    b^ y^ o^ p^ b^
    y  o  p  b  Choco
    o  p  b  y  o
    g  g  r  b  p
    Choco b  g  b  y )";

TEST(ChocoLogicTest, AMoveThatClearsChocolateGrowsNoneTheNextQuietMoveGrowsOne) {
    StartedLevel h(boardFromText(kChocoBoard));
    ASSERT_EQ(h.state(), LevelStateID::Idle);
    ASSERT_EQ(h.cellsWith(ElementType::Choco), 2);
    h.drag(2, 1, 2, 0);
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    ASSERT_EQ(h.logic.ctx.moveCount, 1);
    EXPECT_EQ(h.logic.rule.findElement(h.cell(0, 0), ElementType::Choco), nullptr);
    // The chocolate at (4, 3) touches none of the three cells of the cleared run, so it is the one
    // that remains.
    EXPECT_EQ(h.cellsWith(ElementType::Choco), 1) << "no growth after a move that cleared one";

    // Growth puts one new chocolate where one piece was, so the number of live pieces must not
    // change; a swallowed piece that was never destroyed would raise it by one.
    const int live = h.logic.creator.livePieces();
    h.quietMove();
    EXPECT_EQ(h.cellsWith(ElementType::Choco), 2);
    EXPECT_EQ(h.logic.creator.livePieces(), live) << "the swallowed piece is given back";
    h.quietMove();
    EXPECT_EQ(h.cellsWith(ElementType::Choco), 3);
}

// Two chocolates on either side of a free cell: it is listed once per side.
TEST(ChocoLogicTest, ACellBetweenTwoChocolatesIsTwiceAsLikely) {
    // The blocks fence in row 2, so the only free cells beside a chocolate are (1, 2), between the
    // two, and (3, 2), to the right of the second.
    StartedLevel h(boardFromText(R"(
        r^ g^ b^ y^ o^
        Block Block Block Block Block
        Choco r Choco g Block
        Block Block Block Block Block
        r  r  g  r  y )"));
    ASSERT_EQ(h.state(), LevelStateID::Idle);
    auto& choco = h.subLogic<ChocoLogic>();
    // Emptied first, so that the comparison sees only what this one call lists.
    choco.addChocoGrids.clear();
    choco.checkSide(ElementType::Choco);
    // (1, 2) comes up once from (0, 2) and once from (2, 2), (3, 2) only from (2, 2), which gives
    // (1, 2) two chances in three.
    EXPECT_EQ(choco.addChocoGrids, (std::vector<Grid*>{h.cell(1, 2), h.cell(1, 2), h.cell(3, 2)}));

    // The draw is one `randOther` pick among the listed sides.
    MTRandom peek = h.logic.ctx.randOther;
    // The pick is made on a copy of the generator, so the game's own one does not advance and
    // draws the same index during the move. This holds only while nothing else in a quiet move
    // draws from `randOther` before the growth.
    Grid* expected = choco.addChocoGrids[peek.nextUint(3)];
    h.quietMove();
    EXPECT_NE(h.logic.rule.findElement(expected, ElementType::Choco), nullptr);
    EXPECT_EQ(h.cellsWith(ElementType::Choco), 3);
}

TEST(ChocoLogicTest, ChocolateDoesNotGrowIntoAGateCell) {
    StartedLevel h(boardFromText(R"(
        r^ g^ b^ y^ o^
        Block Block Block Block Block
        Block r Choco g Block
        Block Block Block Block Block
        y  o  p  b  r )"));
    // A second path exit makes (1, 2) a gate cell. Without it the cell would be listed just like
    // (3, 2), as both hold an ordinary piece beside the chocolate.
    h.cell(1, 2)->pathNext_2 = h.cell(1, 0);
    auto& choco = h.subLogic<ChocoLogic>();
    choco.addChocoGrids.clear();
    choco.checkSide(ElementType::Choco);
    EXPECT_EQ(choco.addChocoGrids, std::vector<Grid*>{h.cell(3, 2)});
}

// After a chocolate removal a fountain needs two quiet moves: one to count down, one to
// spread.
TEST(ChocoLogicTest, AFountainSpreadsFromTheSecondQuietMoveAfterARemoval) {
    StartedLevel h(boardFromText(R"(
        r^ g^ b^ y^ o^
        y  o  p  b  r
        o  p  ChocoCreator y  o
        g  y  r  b  p
        y  b  g  o  y )"));
    auto& choco = h.subLogic<ChocoLogic>();
    // The fountain alone makes this a chocolate level, although no chocolate is on the board yet.
    ASSERT_TRUE(choco.chocoLevel);
    // This piece is never on the board; it only serves to report a removal, so the board itself
    // stays as it was.
    Element gone(ElementType::Choco);
    h.move([&] { choco.onRemoveElement(&gone); });
    EXPECT_EQ(h.cellsWith(ElementType::Choco), 0);
    EXPECT_EQ(choco.createrCountDown, 1);
    h.quietMove();
    EXPECT_EQ(h.cellsWith(ElementType::Choco), 0);
    EXPECT_EQ(choco.createrCountDown, 0);
    h.quietMove();
    ASSERT_EQ(h.cellsWith(ElementType::Choco), 1);
    const Grid* fountain = h.cell(2, 2);
    // The side is drawn at random, so chocolate on any neighbour of the fountain will do.
    bool besideFountain = false;
    for (const auto& [dx, dy] : h.logic.m3.around) {
        const Grid* n = h.cell(fountain->col + dx, fountain->row + dy);
        besideFountain |= h.logic.rule.findElement(n, ElementType::Choco) != nullptr;
    }
    EXPECT_TRUE(besideFountain);
}

TEST(ChocoLogicTest, ASwallowedPieceCountsForNoOrderAndScoresNothing) {
    LevelMeta m = boardFromText(R"(
        r^ g^ r^ g^ r^
        g  r  g  r  g
        r  g  Choco g  r
        g  r  g  r  g
        r  g  r  g  r )");
    // All four pieces beside the chocolate are green and both colours of the level are ordered, so
    // a swallowed piece that counted would show in `targetsNow` whichever side is drawn.
    m.gameMode = GameMode::Order;
    m.moveLimit = 20;
    m.colorNum = 2;
    m.orderItem = std::vector<int>{OrderItem::Color1, OrderItem::Color2};
    m.orderQuantity = std::vector<int>{50, 50};
    StartedLevel h(std::move(m));
    const int score = h.logic.ctx.score;
    h.quietMove();
    EXPECT_EQ(h.cellsWith(ElementType::Choco), 2);
    EXPECT_EQ(h.logic.ctx.targetsNow, (std::vector<int>{0, 0}));
    EXPECT_EQ(h.logic.ctx.score, score);
}

TEST(ChocoLogicTest, ALevelWithoutChocolateNeverGrowsIt) {
    StartedLevel h(boardFromText(R"(
        r^ g^ b^
        y  o  p
        o  p  b )"));
    auto& choco = h.subLogic<ChocoLogic>();
    EXPECT_FALSE(choco.chocoLevel);
    h.quietMove();
    EXPECT_EQ(h.cellsWith(ElementType::Choco), 0);
}

}  // namespace
}  // namespace bonbon::test
