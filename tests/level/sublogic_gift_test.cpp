// Gift contents (the two weighted tables, gate cells, multi-layer blocks, chocolate) and
// lucky pieces serving the open order lines.
#include <gtest/gtest.h>

#include <set>

#include "level/choco_logic.h"
#include "level/gift_logic.h"
#include "level/lucky_logic.h"
#include "tests/level/sublogic_harness.h"

namespace bonbon::test {
namespace {

// The gift stands in the middle of five rows, so (2, 2) names it whether rows are counted from the
// top or from the bottom.
constexpr std::string_view kGiftBoard = R"(
    b^ y^ o^ p^ b^
    y  o  p  b  y
    o  p  r:Gift y  o
    g  g  r  b  p
    y  b  g  b  y )";

// The mode is a parameter because the contents of both gift tables depend on it.
LevelMeta giftLevel(int mode = GameMode::ClassicMoves) {
    LevelMeta m = boardFromText(kGiftBoard);
    m.gameMode = mode;
    m.moveLimit = 20;
    if (mode == GameMode::LightUp) {
        // Elements are stored bottom to top, so inserting at begin() slides this piece under the
        // cell's ordinary one instead of covering it. The three numbers are colour 0, type 6 and
        // one layer.
        m.slot(0, 0)->elements.insert(m.slot(0, 0)->elements.begin(), ElementMeta{0, 6, 1});
    }
    return m;
}

// The second mode grows the full table by two entries and 4.6 of weight (60.2 to 64.8), and the
// gate table by one entry and 2.3 (22.7 to 25.0). Changing a weight or adding an entry means
// updating these numbers and the frequencies in the next test.
TEST(GiftLogicTest, TablesAndTheirTotalsByMode) {
    struct Case {
        int mode;
        std::size_t entries, gateEntries;
        float total, gateTotal;
    };
    for (const Case& c : {Case{GameMode::ClassicMoves, 13, 6, 60.2f, 22.7f},
                          Case{GameMode::LightUp, 15, 7, 64.8f, 25.0f}}) {
        StartedLevel h(giftLevel(c.mode));
        auto& gift = h.subLogic<GiftLogic>();
        EXPECT_EQ(gift.types.size(), c.entries);
        EXPECT_EQ(gift.types_Belt.size(), c.gateEntries);
        // The weights are decimal fractions held as floats, so their sum is compared within a
        // tolerance and not for equality.
        EXPECT_NEAR(gift.probTotal, c.total, 1e-4);
        EXPECT_NEAR(gift.probTotal_Belt, c.gateTotal, 1e-4);
        // Entry 1 releases two pieces, which is why its second code may be read. The order of the
        // entries matters to this check.
        EXPECT_EQ(gift.types[1].count, 2);
        EXPECT_EQ(gift.types[1].codes[1], ElementType::Marm);
    }
}

// Draw frequencies follow the weights: 4.6 of 64.8 release a fish in the ice mode.
TEST(GiftLogicTest, DrawsFollowTheWeights) {
    StartedLevel h(giftLevel(GameMode::LightUp));
    auto& gift = h.subLogic<GiftLogic>();
    // A fixed seed makes the 20000 draws the same on every run, so the tolerances below cannot
    // fail now and then by chance.
    h.logic.ctx.randOther.setSeed(11);
    constexpr int kDraws = 20000;
    int fish = 0, multi = 0;
    for (int i = 0; i < kDraws; ++i) {
        // This cell has no pathNext_2 set, so the draw uses the full table and not the one for
        // gates.
        const GiftContent& c = gift.randomSpawn(h.cell(0, 1));
        fish += c.codes[0] == ElementTypeCore::Fish ? 1 : 0;
        multi += c.codes[0] == ElementType::MultiBlock ? 1 : 0;
    }
    // About 1420 fish are expected in 20000 draws. The standard deviation of the share is near
    // 0.002, so 0.01 leaves more than five of them; the wider bound for the multi-layer block does
    // the same for its larger share.
    EXPECT_NEAR(static_cast<double>(fish) / kDraws, 4.6 / 64.8, 0.01);
    EXPECT_NEAR(static_cast<double>(multi) / kDraws, 11.5 / 64.8, 0.015);
}

TEST(GiftLogicTest, AGiftOnAGateNeverReleasesMarmaladeOrBlockers) {
    StartedLevel h(giftLevel());
    auto& gift = h.subLogic<GiftLogic>();
    Grid* gate = h.cell(2, 2);
    // A second path out of the cell is what makes randomSpawn treat it as a gate. The link is set
    // by hand because the board text has none.
    gate->pathNext_2 = h.cell(2, 1);
    const std::set<int> allowed{ElementTypeCore::Delux, ElementTypeCore::Col,
                                ElementTypeCore::Row,   ElementTypeCore::Wrap,
                                ElementType::Pepper,    ElementType::Licorice};
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const GiftContent& c = gift.randomSpawn(gate);
        ASSERT_EQ(c.count, 1);
        EXPECT_TRUE(allowed.count(c.codes[0])) << c.codes[0];
        seen.insert(c.codes[0]);
    }
    // Equality checks both directions: nothing outside the six codes came up, and each of the six
    // came up at least once in 2000 draws. Six is also the size of the gate table in this mode.
    EXPECT_EQ(seen, allowed);
    gate->pathNext_2 = nullptr;
}

// Peeks at the content the next gift opened in `cell` would release, leaving the generator
// as it was.
GiftContent peekContent(StartedLevel& h, Grid* cell) {
    // The generator is copied by value before the draw and put back after it, so the next real
    // draw repeats this one. The forecast holds only while nothing else draws from randOther
    // before the gift opens.
    const MTRandom saved = h.logic.ctx.randOther;
    GiftContent c = h.subLogic<GiftLogic>().randomSpawn(cell);
    h.logic.ctx.randOther = saved;
    return c;
}

// Reseeds `randOther` with the first seed from `from` on with which the gift in `cell` would
// release `code` first; returns that seed.
std::uint32_t seedFor(StartedLevel& h, Grid* cell, int code, std::uint32_t from = 1) {
    // Because peekContent restores the generator, it is left freshly seeded with the returned
    // seed, ready for the real opening. After 5000 seeds without success the test is marked as
    // failed, but the caller still runs on.
    for (std::uint32_t seed = from; seed < from + 5000; ++seed) {
        h.logic.ctx.randOther.setSeed(seed);
        if (peekContent(h, cell).codes[0] == code) {
            return seed;
        }
    }
    ADD_FAILURE() << "no seed releases " << code;
    return from;
}

TEST(GiftLogicTest, AnOpenedGiftPutsItsContentIntoItsCell) {
    StartedLevel h(giftLevel());
    Grid* cell = h.cell(2, 2);
    Element* gift = cell->top();
    ASSERT_EQ(gift->type, ElementType::Gift);
    const GiftContent c = peekContent(h, cell);
    h.move([&] {
        h.logic.m3.removeElement(gift);
        // The checks run inside the move, straight after the removal, before the cascade can shift
        // or clear anything. An equal size shows that the gift itself is gone and only its content
        // fills the cell.
        ASSERT_EQ(cell->elements.size(), static_cast<std::size_t>(c.count));
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(cell->elements[static_cast<std::size_t>(i)]->type, c.codes[i]);
        }
    });
}

TEST(GiftLogicTest, AReleasedMultiBlockHasOneToFiveLayers) {
    std::set<int> layers;
    std::uint32_t seed = 1;
    for (int round = 0; round < 16; ++round) {
        StartedLevel h(giftLevel());
        Grid* cell = h.cell(2, 2);
        // Adding 1 starts the next round behind the seed just used. Without it each round would
        // find the same seed again, open the same gift and see the same number of layers.
        seed = seedFor(h, cell, ElementType::MultiBlock, seed) + 1;
        h.logic.m3.removeElement(cell->top());
        Element* block = h.logic.rule.findElement(cell, ElementType::MultiBlock);
        ASSERT_NE(block, nullptr);
        EXPECT_GE(block->slashCount, 1);
        EXPECT_LE(block->slashCount, 5);
        layers.insert(block->slashCount);
    }
    // Two different counts are enough to show that the layers are drawn and not fixed.
    EXPECT_GT(layers.size(), 1u);
}

TEST(GiftLogicTest, ReleasedChocolateGrowsFromTheNextMoveOn) {
    StartedLevel h(giftLevel());
    Grid* cell = h.cell(2, 2);
    auto& choco = h.subLogic<ChocoLogic>();
    ASSERT_FALSE(choco.chocoLevel);
    h.move([&] {
        // Seeding happens after the move was counted and directly before the removal, so that no
        // other draw comes between them.
        seedFor(h, cell, ElementType::Choco);
        h.logic.m3.removeElement(cell->top());
    });
    EXPECT_TRUE(choco.chocoLevel);
    EXPECT_EQ(h.cellsWith(ElementType::Choco), 1) << "no growth after the move that released it";
    // The second move touches nothing, so the step from one chocolate to two can only be growth.
    h.quietMove();
    EXPECT_EQ(h.cellsWith(ElementType::Choco), 2);
}

LevelMeta luckyLevel(std::vector<int> items, std::vector<int> quantities) {
    LevelMeta m = boardFromText(R"(
        b^ y^ o^ p^ b^
        y  o  p  b  y
        o  p  y:Lucky y  o
        g  g  r  b  p
        y  b  g  b  y )");
    m.gameMode = GameMode::Order;
    m.moveLimit = 20;
    // The two lists run in parallel: line i asks for quantity i of item i. Empty lists still leave
    // both optionals set, which differs from a level without order lines.
    m.orderItem = std::move(items);
    m.orderQuantity = std::move(quantities);
    return m;
}

// Opens the lucky piece at (2, 2) and returns what took its place.
Element* openLucky(StartedLevel& h) {
    Grid* cell = h.cell(2, 2);
    Element* lucky = cell->top();
    EXPECT_EQ(lucky->type, ElementType::Lucky);
    h.logic.m3.removeElement(lucky);
    // The top is read again after the removal, and is null when nothing took the place of the
    // piece.
    return cell->top();
}

TEST(LuckyLogicTest, ALuckyPieceServesTheOpenColourLine) {
    StartedLevel h(luckyLevel({OrderItem::Color1, OrderItem::Color2}, {5, 5}));
    h.logic.ctx.targetsNow[0] = 5;  // the first line is complete
    Element* piece = openLucky(h);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->type, ElementTypeCore::Base);
    EXPECT_EQ(piece->color, 2);
}

// A special line pushes the ordinary candidates out: a line or wrapped piece of the lucky
// piece's own colour, evenly, whichever line comes first.
TEST(LuckyLogicTest, AnOpenSpecialLineTurnsItIntoThatSpecialOfItsOwnColour) {
    for (auto items : {std::vector<int>{OrderItem::Color2, OrderItem::LineWrap},
                       std::vector<int>{OrderItem::LineWrap, OrderItem::Color2}}) {
        int line = 0, wrap = 0;
        // Each seed gets a new level, as opening the piece uses it up. Of 200 even draws about 100
        // should go each way, with a standard deviation near 7, so 25 is a wide margin.
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            StartedLevel h(luckyLevel(items, {5, 5}));
            h.logic.ctx.randOther.setSeed(seed);
            const Element* piece = openLucky(h);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->color, 4);
            if (piece->type == ElementTypeCore::Wrap) {
                ++wrap;
            } else {
                EXPECT_TRUE(M3Rule::isSlashLine(piece)) << piece->type;
                ++line;
            }
        }
        EXPECT_NEAR(line, 100, 25);
        EXPECT_NEAR(wrap, 100, 25);
    }
}

TEST(LuckyLogicTest, EveryLineCompleteGivesAnOrdinaryPieceAndAColourBombHasNoColour) {
    {
        StartedLevel h(luckyLevel({OrderItem::Color1}, {3}));
        h.logic.ctx.targetsNow[0] = 3;
        const Element* piece = openLucky(h);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->type, ElementTypeCore::Base);
        // Only a real colour is asked for, since no open line decides which one it is.
        EXPECT_GE(piece->color, 1);
    }
    {
        StartedLevel h(luckyLevel({OrderItem::Delux}, {3}));
        const Element* piece = openLucky(h);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->type, ElementTypeCore::Delux);
        EXPECT_EQ(piece->color, 0);
    }
}

TEST(LuckyLogicTest, WithoutOrderLinesALuckyPieceJustLeaves) {
    LevelMeta m = luckyLevel({}, {});
    m.gameMode = GameMode::ClassicMoves;
    // Resetting removes the lists altogether, where luckyLevel had stored empty ones.
    m.orderItem.reset();
    m.orderQuantity.reset();
    StartedLevel h(std::move(m));
    EXPECT_EQ(openLucky(h), nullptr);
}

}  // namespace
}  // namespace bonbon::test
