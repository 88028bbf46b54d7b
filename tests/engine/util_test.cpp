/*
 * Pins down which random numbers the list helpers of Util consume and what they do with them. A
 * helper runs on one generator while a second one with the same seed replays the draws by hand, so
 * the result and the number of draws can both be compared. An extra draw would shift what later
 * users of the same generator get.
 */
#include "engine/util.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/element.h"
#include "engine/grid.h"

namespace bonbon {
namespace {

// Replays the raw outputs of a generator to tell how many draws a helper took.
int drawsTaken(MTRandom used, std::uint32_t seed) {
    MTRandom fresh(seed);
    // `used` is a copy, so this probe does not advance the caller's generator. After two draws its
    // next output is the third of the sequence, which `fresh` yields at n = 2.
    const std::uint32_t next = used.genrand_int32();
    for (int n = 0; n < 100; ++n) {
        if (fresh.genrand_int32() == next) {
            return n;
        }
    }
    return -1;
}

TEST(Util, RandWholeListDrawsTwicePerExchange) {
    struct Case {
        std::vector<int> list;
        int draws;
    };
    // Draws are twice the size halved and rounded down: 5 items give 2 exchanges and 4 draws, 3
    // items give 1 and 2.
    const Case cases[] = {{{}, 0}, {{1}, 0}, {{1, 2}, 2}, {{1, 2, 3}, 2}, {{1, 2, 3, 4, 5}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.size());
        MTRandom r(99);
        std::vector<int> list = c.list;
        Util::randWholeList(list, r);
        EXPECT_EQ(drawsTaken(r, 99), c.draws);
    }
}

TEST(Util, RandWholeListExchangesTheDrawnPositions) {
    const std::vector<int> source = {10, 11, 12, 13, 14, 15, 16};
    std::vector<int> expected = source;
    MTRandom mirror(3);
    // Seven items make 7 / 2 = 3 rounds. Both positions come from the whole list, so they may be
    // equal, and a later round can move an item again.
    for (int round = 0; round < 3; ++round) {
        const int i = mirror.nextInt(7);
        const int j = mirror.nextInt(7);
        std::swap(expected[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(j)]);
    }
    std::vector<int> list = source;
    MTRandom r(3);
    Util::randWholeList(list, r);
    EXPECT_EQ(list, expected);
}

class UtilPick : public testing::Test {
  protected:
    UtilPick() {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            cells[i].col = static_cast<int>(i);
            source.push_back(&cells[i]);
        }
    }
    std::array<Grid, 5> cells;
    std::vector<Grid*> source;
    Util util;
};

TEST_F(UtilPick, EnoughRequestedReturnsAllInOrderWithoutDrawing) {
    for (int count : {5, 6, 100}) {
        MTRandom r(11);
        EXPECT_EQ(util.randFromList(source, count, r), source);
        EXPECT_EQ(drawsTaken(r, 11), 0);
    }
}

TEST_F(UtilPick, DrawsOneIndexPerItemAmongThoseLeft) {
    // Mirror of the draws: k from the items left, taken out, the rest keep their order.
    MTRandom mirror(2024);
    std::vector<Grid*> left = source;
    std::vector<Grid*> expected;
    for (int i = 0; i < 3; ++i) {
        // The bound shrinks with the list: 5, then 4, then 3.
        const auto k = mirror.nextUint(static_cast<std::uint32_t>(left.size()));
        expected.push_back(left[k]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
    }
    MTRandom r(2024);
    const std::vector<Grid*> picked = util.randFromList(source, 3, r);
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(drawsTaken(r, 2024), 3);

    // Known draws for seed 5489: raw & 0x7FFFFFFF = 1351727964, 581869302, 1742863086.
    MTRandom known(5489);
    const std::vector<Grid*>& first = util.randFromList(source, 3, known);
    // 1351727964 % 5 = 4 -> col 4; 581869302 % 4 = 2 -> col 2; 1742863086 % 3 = 0 -> col 0.
    ASSERT_EQ(first.size(), 3u);
    // Taking col 4 leaves 0, 1, 2, 3, where index 2 is col 2; that leaves 0, 1, 3, where index 0
    // is col 0.
    EXPECT_EQ(first[0]->col, 4);
    EXPECT_EQ(first[1]->col, 2);
    EXPECT_EQ(first[2]->col, 0);
}

TEST_F(UtilPick, PiecesAreDrawnTheSameWay) {
    std::array<Element, 4> pieces;
    std::vector<Element*> list;
    for (auto& p : pieces) {
        list.push_back(&p);
    }
    MTRandom a(8);
    MTRandom b(8);
    const std::vector<Element*> picked = util.randElement(list, 2, a);
    const std::vector<Grid*>& cellsPicked = util.randFromList(source, 2, b);
    ASSERT_EQ(picked.size(), 2u);
    ASSERT_EQ(cellsPicked.size(), 2u);
    EXPECT_NE(picked[0], picked[1]);
    // The same draws over lists of different sizes; check the first index directly.
    MTRandom mirror(8);
    EXPECT_EQ(picked[0], list[mirror.nextUint(4)]);
    EXPECT_TRUE(util.randElement(list, 0, a).empty());
    // A count equal to the size returns the list in order, so it does not matter that `a` has
    // already been used.
    EXPECT_EQ(util.randElement(list, 4, a), list);
}

}  // namespace
}  // namespace bonbon
