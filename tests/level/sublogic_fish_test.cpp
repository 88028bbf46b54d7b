// Fish targets: the weights of the pieces, the short list of the heaviest cells, the
// ingredients' way down, and the targets of a fish swapped with a special.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/fish_logic.h"
#include "tests/level/sublogic_harness.h"

namespace bonbon::test {
namespace {

bool has(const std::vector<Grid*>& cells, const Grid* g) {
    return std::find(cells.begin(), cells.end(), g) != cells.end();
}

TEST(FishLogicTest, CellWeightsByWhatTheyHold) {
    LevelMeta m = boardFromText(R"(
        b^ y^ o^ p^ b^
        Choco+Lock Choco r+Lock Ice*2+g Ice+b
        MultiBlock*3 MultiBlock r:Pepper r:Row Licorice
        y  b  g  b  y )");
    m.pepperInitTurns = 5;
    StartedLevel h(std::move(m));
    auto& fish = h.subLogic<FishLogic>();
    const std::pair<Vector2Int, int> cases[] = {
        {{0, 2}, 0},  {{1, 2}, 16}, {{2, 2}, 14 + 2}, {{3, 2}, 24 + 2}, {{4, 2}, 23 + 2},
        {{0, 1}, 18}, {{1, 1}, 13}, {{2, 1}, 102},    {{3, 1}, 4},      {{4, 1}, 11},
    };
    for (auto [at, weight] : cases) {
        EXPECT_EQ(fish.getGridWeight(h.cell(at.x, at.y)), weight) << at.x << "," << at.y;
    }
    Element* pepper = h.top(2, 1);
    dynamic_cast<Pepper*>(pepper->behaviour.get())->countdown = 0;
    EXPECT_EQ(fish.getGridWeight(h.cell(2, 1)), 612);
    pepper->trigging = true;
    EXPECT_EQ(fish.getGridWeight(h.cell(2, 1)), 0) << "a firing piece weighs nothing";
}

// A pepper weighs 102 for each move it has counted down from its start, plus one. The start is
// the one a new pepper gets: the level's pepperInitTurns, or 5 when that is 0 or less; a
// countdown above the start weighs 102, never less.
TEST(FishLogicTest, APepperWeighsByTheMovesCountedFromItsStart) {
    struct Case {
        int initTurns;
        int countdown;
        int weight;
    };
    const Case cases[] = {
        {5, 5, 102}, {5, 1, 510}, {5, 0, 612},   // the usual start
        {8, 2, 714}, {8, 8, 102}, {2, 1, 204},   // the level's own start, not 5
        {0, 0, 612}, {0, 3, 306}, {-4, 2, 408},  // no start of its own: 5
        {3, 7, 102}, {0, 9, 102}, {1, 40, 102},  // above the start
    };
    for (const Case& c : cases) {
        LevelMeta m = boardFromText(R"(
            b^ y^       o^ p^
            y  r:Pepper g  b
            g  g        b  g
            o  b        y  o )");
        m.pepperInitTurns = c.initTurns;
        StartedLevel h(std::move(m));
        ASSERT_EQ(h.state(), LevelStateID::Idle);
        auto* pepper = dynamic_cast<Pepper*>(h.top(1, 2)->behaviour.get());
        ASSERT_NE(pepper, nullptr);
        pepper->countdown = c.countdown;
        EXPECT_EQ(h.subLogic<FishLogic>().getGridWeight(h.cell(1, 2)), c.weight)
            << "pepperInitTurns " << c.initTurns << ", countdown " << c.countdown;
    }
}

// The pepper about to burst is always among the targets, whatever the draw.
TEST(FishLogicTest, AFishAlwaysHitsThePepperAboutToBurst) {
    LevelMeta m = boardFromText(R"(
        b^ y^ o^ p^ b^
        y  o  p  b  y
        o  p  r:Pepper y  o
        g  g  r  b  p
        y  b  g  b  y )");
    m.pepperInitTurns = 5;
    StartedLevel h(std::move(m));
    dynamic_cast<Pepper*>(h.top(2, 2)->behaviour.get())->countdown = 1;
    std::vector<Grid*> ret;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        h.logic.ctx.randOther.setSeed(seed);
        h.logic.M3_fishTarget(ret);
        ASSERT_EQ(ret.size(), 3u);
        EXPECT_TRUE(has(ret, h.cell(2, 2))) << "seed " << seed;
    }
}

TEST(FishLogicTest, TheShortListHoldsTheTopWeightFilledUpToThree) {
    // Two time pieces tie at the top; the first licorice comes next. Mulocks weigh nothing.
    LevelMeta m = boardFromText(R"(
        Mulock Mulock Mulock Mulock Mulock
        Mulock r:TimeFill Mulock g:TimeFill Mulock
        Licorice Mulock Licorice Mulock Licorice
        Mulock Mulock Mulock Mulock Mulock )");
    StartedLevel h(std::move(m));
    std::vector<Grid*> ret;
    h.logic.M3_fishTarget(ret);
    std::sort(ret.begin(), ret.end());
    std::vector<Grid*> expected{h.cell(1, 2), h.cell(3, 2), h.cell(0, 1)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ret, expected);

    // Five cells tie: three distinct ones of the five.
    for (Grid* g : {h.cell(0, 1), h.cell(2, 1), h.cell(4, 1)}) {
        g->top()->type = ElementType::TimeFill;
    }
    std::vector<Grid*> seen;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        h.logic.ctx.randOther.setSeed(seed);
        h.logic.M3_fishTarget(ret);
        ASSERT_EQ(ret.size(), 3u);
        std::vector<Grid*> sorted = ret;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
        for (Grid* g : ret) {
            EXPECT_EQ(g->fishWeight, 101);
            if (!has(seen, g)) {
                seen.push_back(g);
            }
        }
    }
    EXPECT_EQ(seen.size(), 5u) << "every tied cell can be drawn";
}

TEST(FishLogicTest, OnlyTwoWeightedCellsAreBothHitAndLockedCellsAreSkipped) {
    StartedLevel h(boardFromText(R"(
        Mulock Mulock Mulock
        Mulock r      Mulock
        g      Mulock Mulock )"));
    std::vector<Grid*> ret;
    h.logic.M3_fishTarget(ret);
    EXPECT_EQ(ret, (std::vector<Grid*>{h.cell(1, 1), h.cell(0, 0)}));
    h.cell(1, 1)->locking = true;
    h.logic.M3_fishTarget(ret);
    EXPECT_EQ(ret, std::vector<Grid*>{h.cell(0, 0)});
    h.cell(1, 1)->locking = false;
}

TEST(FishLogicTest, InTheIngredientsModeTheCellBelowAnIngredientWeighsMore) {
    LevelMeta m = boardFromText(R"(
        b^ y^ o^ p^ b^
        y  o  Drop  b  y
        o  p  b  y  o
        g  g  r  b  p
        y  b  g  b  y! )");
    m.gameMode = GameMode::DropDown;
    m.ingredientsType = {0};
    m.ingredientsCount = {1};
    StartedLevel h(std::move(m));
    std::vector<Grid*> ret;
    h.logic.M3_fishTarget(ret);
    EXPECT_EQ(h.cell(2, 2)->fishWeight, 2 + 26);
    EXPECT_EQ(h.cell(2, 3)->fishWeight, 0);
    EXPECT_TRUE(has(ret, h.cell(2, 2)));
}

TEST(FishLogicTest, ASwappedFishTargetsOrdinaryPiecesOnly) {
    LevelMeta m = boardFromText(R"(
        r:Row  g   b:Wrap
        Block  y   Licorice
        Block  Block o )");
    StartedLevel h(std::move(m));
    std::vector<Grid*> ret;
    h.logic.M3_fishTargetSpec(ret);
    EXPECT_EQ(ret, (std::vector<Grid*>{h.cell(1, 2), h.cell(1, 1), h.cell(2, 0)}));
}

}  // namespace
}  // namespace bonbon::test
