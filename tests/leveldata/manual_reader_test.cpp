/*
 * Checks how a level document in the manual dialect is turned into a LevelMeta, and which message
 * comes back when it cannot be. Most tests merge a small JSON patch into a sound 3 x 3 base level,
 * run it through LevelMetaBuilderManual and inspect the cells, pools, limits or orders that
 * result. The read() helpers expect success, so tests of bad input call build() themselves and
 * look at the returned Status. The final test reads a shipped level from the source data folder
 * instead of the base.
 */
#include "leveldata/manual_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace bonbon {
namespace {

using nlohmann::json;

// A sound 3 x 3 score level with no cells; each test patches it (a null removes a key).
constexpr const char* kBase = R"({
    "colorNum": 5, "width": 3, "height": 3, "moveLimit": 10,
    "scoreTargets": [100, 200, 300], "gameMode": 0, "grids": []
})";

// merge_patch merges objects key by key but replaces an array whole, so a patch with "grids" swaps
// out the base's empty list. Nulls inside an array are kept, which is how the {"type": null} pool
// piece in the failure table still reaches the reader.
json levelWith(const char* patch) {
    json doc = json::parse(kBase);
    doc.merge_patch(json::parse(patch));
    return doc;
}

// Uses EXPECT because gtest's ASSERT macros cannot return from a function that yields a value.
// After a failed build the test therefore goes on with whatever build() left in meta.
LevelMeta read(const json& doc) {
    LevelMeta meta;
    LevelMetaBuilderManual reader;
    const Status s = reader.build(meta, doc);
    EXPECT_TRUE(s.ok()) << s.error();
    return meta;
}

// A string literal selects this overload, since it matches const char* more closely than json. The
// text is a patch on the base level, not a whole document: "{}" means the base unchanged.
LevelMeta read(const char* patch) {
    return read(levelWith(patch));
}

// The fields are colour, type and a third value that is 1 in the pieces expected here. Colour 0
// stands for a random colour and type 0 for an ordinary piece, so {"type": 9} reads as {0, 9, 1}
// and {"color": 3} as {3, 0, 1}.
const ElementMeta kRandomPiece{0, 0, 1};

TEST(ManualReader, TopLevelFields) {
    const LevelMeta m = read(R"({"colorNum": 4, "width": 2, "height": 5, "moveLimit": 25,
        "scoreTargets": [10, 20, 30, 40], "gameMode": 2, "seed": 77,
        "src": 0, "isHard": true, "unknownKey": [1, 2]})");
    EXPECT_EQ(m.colorNum, 4);
    EXPECT_EQ(m.width, 2);
    EXPECT_EQ(m.height, 5);
    EXPECT_EQ(m.moveLimit, 25);
    // Neither the base nor the patch has a "timeLimit", and an absent one reads as 0.
    EXPECT_EQ(m.timeLimit, 0);
    EXPECT_EQ(m.scoreTargets, (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(m.gameMode, GameMode::DropDown);
    // The document holds a single number, but the level keeps a list, so one seed becomes a list
    // of one.
    EXPECT_EQ(m.randomSeeds, std::vector<int>{77});
    EXPECT_FALSE(m.isHard);  // this dialect is never hard
    EXPECT_FALSE(m.orderItem);
    // One slot per board position, 2 x 5 = 10, although "grids" is empty; the pools are sized the
    // same way.
    EXPECT_EQ(m.grids.size(), 10u);
    EXPECT_EQ(m.pools.size(), 10u);
    EXPECT_TRUE(m.portals.empty());
    EXPECT_TRUE(m.ingredientsType.empty());
}

TEST(ManualReader, TimeLimitWinsOverMoveLimit) {
    const LevelMeta both = read(R"({"timeLimit": 60, "moveLimit": 30, "gameMode": 3})");
    EXPECT_EQ(both.timeLimit, 60);
    EXPECT_EQ(both.moveLimit, 0);
    // The move limit is not even read, so its kind does not matter.
    const LevelMeta odd = read(R"({"timeLimit": 45, "moveLimit": "many"})");
    // This document keeps the base's mode 0, while the one above uses mode 3, so it is the
    // presence of "timeLimit" that decides and not the game mode.
    EXPECT_EQ(odd.timeLimit, 45);
    EXPECT_EQ(odd.moveLimit, 0);
}

TEST(ManualReader, EveryGameModeAndTwoToSixColoursRead) {
    const std::pair<int, int> cases[] = {{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}};
    for (auto [mode, colours] : cases) {
        // Mode 4 fails without "orders", so they are supplied for the whole loop; the other modes
        // ignore them.
        json doc = levelWith(R"({"orders": [[1, 5]]})");
        doc["gameMode"] = mode;
        doc["colorNum"] = colours;
        const LevelMeta m = read(doc);
        EXPECT_EQ(m.gameMode, mode);
        EXPECT_EQ(m.colorNum, colours);
    }
}

TEST(ManualReader, NoSeedLeavesSeedsEmpty) {
    EXPECT_TRUE(read("{}").randomSeeds.empty());
    // A negative seed is kept as it is, so no number is set aside to mean "no seed"; the empty
    // list says that.
    EXPECT_EQ(read(R"({"seed": -5})").randomSeeds, std::vector<int>{-5});
}

TEST(ManualReader, ListedCellsLeaveHolesElsewhere) {
    // An absent mode, 0 and 2 behave alike: a position that "grids" does not list stays a hole.
    // Mode 1 fills the rectangle instead, as a later test shows.
    for (const char* mode : {"{}", R"({"mode": 0})", R"({"mode": 2})"}) {
        json doc = levelWith(mode);
        doc["grids"] = json::parse(R"([{"col": 0, "row": 0}, {"col": 2, "row": 1,
            "elements": [{"type": 9}, {"color": 3}]}])");
        const LevelMeta m = read(doc);
        int cells = 0;
        // Counts the filled slots, so a stray cell anywhere among the nine positions would show
        // up, not just at the positions looked at below.
        for (const auto& slot : m.grids) {
            cells += slot ? 1 : 0;
        }
        EXPECT_EQ(cells, 2) << mode;
        ASSERT_NE(m.grid(0, 0), nullptr);
        EXPECT_EQ(m.grid(0, 0)->elements, std::vector<ElementMeta>{kRandomPiece});
        ASSERT_NE(m.grid(2, 1), nullptr);
        EXPECT_EQ(m.grid(2, 1)->col, 2);
        EXPECT_EQ(m.grid(2, 1)->row, 1);
        EXPECT_EQ(m.grid(2, 1)->elements, (std::vector<ElementMeta>{{0, 9, 1}, {3, 0, 1}}));
        // grid() gives a null pointer for a hole, so callers have to test the result before using
        // it.
        EXPECT_EQ(m.grid(1, 1), nullptr);
    }
}

// Without the full rectangle a repeated cell is replaced, not merged. At (1, 1) both the pieces
// and the cannon flag of the first entry are gone. At (2, 2) the second entry lists no pieces, so
// the cell gets the random piece and does not keep colour 1.
TEST(ManualReader, ListedCellNamedTwiceKeepsTheLaterEntry) {
    const LevelMeta m = read(R"({"grids": [
        {"col": 1, "row": 1, "isCannon": 1, "elements": [{"type": 6}, {"color": 2}]},
        {"col": 1, "row": 1, "elements": [{"color": 4}]},
        {"col": 2, "row": 2, "elements": [{"color": 1}]},
        {"col": 2, "row": 2, "isCannon": true}]})");
    EXPECT_EQ(m.grid(1, 1)->elements, (std::vector<ElementMeta>{{4, 0, 1}}));
    EXPECT_FALSE(m.grid(1, 1)->isCannon);
    EXPECT_EQ(m.grid(2, 2)->elements, std::vector<ElementMeta>{kRandomPiece});
    EXPECT_TRUE(m.grid(2, 2)->isCannon);
}

// In mode 1 entries for the same cell add up their pieces, but the cannon flag comes from the last
// entry alone. Compare the test above, where the later entry also throws away the earlier pieces.
TEST(ManualReader, FullRectangleMergesEntriesOfOneCell) {
    const LevelMeta m = read(R"({"mode": 1, "grids": [
        {"col": 1, "row": 1, "isCannon": true, "elements": [{"type": 6}]},
        {"col": 1, "row": 1, "elements": [{"color": 2}]},
        {"col": 0, "row": 2, "elements": [{"type": 10}]},
        {"col": 0, "row": 2, "isCannon": false},
        {"col": 2, "row": 0, "elements": []}]})");
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            ASSERT_NE(m.grid(c, r), nullptr) << c << "," << r;
            // The cell's own position must agree with the slot it sits in, also for cells that the
            // reader made by itself.
            EXPECT_EQ(m.grid(c, r)->col, c);
            EXPECT_EQ(m.grid(c, r)->row, r);
        }
    }
    // Pieces of both entries in file order; the later entry has no "isCannon".
    EXPECT_EQ(m.grid(1, 1)->elements, (std::vector<ElementMeta>{{0, 6, 1}, {2, 0, 1}}));
    EXPECT_FALSE(m.grid(1, 1)->isCannon);
    // The second entry for (0, 2) has no "elements" and adds nothing, so no random piece joins the
    // type 10 piece.
    EXPECT_EQ(m.grid(0, 2)->elements, (std::vector<ElementMeta>{{0, 10, 1}}));
    // The entry says "isCannon": false, yet the key being there is enough to set the flag.
    EXPECT_TRUE(m.grid(0, 2)->isCannon);
    // Unnamed cells and cells named without pieces hold one piece of random colour.
    EXPECT_EQ(m.grid(2, 2)->elements, std::vector<ElementMeta>{kRandomPiece});
    EXPECT_EQ(m.grid(2, 0)->elements, std::vector<ElementMeta>{kRandomPiece});
    EXPECT_FALSE(m.grid(2, 2)->isCannon);
}

TEST(ManualReader, AnyIsCannonValueMakesASpawner) {
    // Only the presence of the key counts, so false, 0 and null make a spawner just as true does.
    // To turn a spawner off, a level file must leave the key out.
    for (const char* value : {"true", "false", "0", "null", "\"no\"", "{}"}) {
        json doc = levelWith("{}");
        // The inner lists become JSON objects because their items are pairs that start with a
        // string. The second cell lacks the key and serves as the contrast.
        doc["grids"] = json::array(
            {{{"col", 0}, {"row", 2}, {"isCannon", json::parse(value)}}, {{"col", 1}, {"row", 2}}});
        const LevelMeta m = read(doc);
        EXPECT_TRUE(m.grid(0, 2)->isCannon) << value;
        EXPECT_FALSE(m.grid(1, 2)->isCannon) << value;
        EXPECT_FALSE(m.grid(0, 2)->isExit);
        EXPECT_FALSE(m.grid(0, 2)->cannonOutput);
        EXPECT_FALSE(m.grid(0, 2)->pathNext_2);
    }
}

TEST(ManualReader, EmptyOrAbsentElementsGiveOneRandomPiece) {
    // Three ways to name no piece: no "elements" key, an empty list, and one piece that gives
    // neither type nor colour. They lead to the same single random piece.
    const LevelMeta m = read(R"({"grids": [{"col": 0, "row": 0}, {"col": 1, "row": 0,
        "elements": []}, {"col": 2, "row": 0, "elements": [{}]}]})");
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(m.grid(c, 0)->elements, std::vector<ElementMeta>{kRandomPiece}) << c;
    }
}

TEST(ManualReader, OrdersOnlyInOrderLevels) {
    const char* orders = R"({"orders": [[1, 20], [9, 2], [13, 1]]})";
    json score = levelWith(orders);
    // The base has game mode 0, so the orders in the file are ignored and both lists stay unset.
    const LevelMeta notOrder = read(score);
    EXPECT_FALSE(notOrder.orderItem);
    EXPECT_FALSE(notOrder.orderQuantity);

    json order = levelWith(orders);
    order["gameMode"] = GameMode::Order;
    const LevelMeta m = read(order);
    ASSERT_TRUE(m.orderItem && m.orderQuantity);
    // Each [item, quantity] pair is split over two lists that share an index: [9, 2] puts 9 into
    // the items and 2 into the quantities, both at index 1.
    EXPECT_EQ(*m.orderItem, (std::vector<int>{1, 9, 13}));
    EXPECT_EQ(*m.orderQuantity, (std::vector<int>{20, 2, 1}));

    // An empty list of orders is accepted and gives a list that is set but empty, unlike the unset
    // one of a level in another mode.
    json none = levelWith(R"({"gameMode": 4, "orders": []})");
    const LevelMeta empty = read(none);
    ASSERT_TRUE(empty.orderItem);
    EXPECT_TRUE(empty.orderItem->empty());
}

TEST(ManualReader, PoolsByCellLaterReplacingEarlier) {
    const LevelMeta m = read(R"({"grids": [{"col": 1, "row": 2, "isCannon": true}],
        "pools": [{"col": 1, "row": 2, "elements": [{"color": 1}]},
                  {"col": 0, "row": 0, "elements": []},
                  {"col": 1, "row": 2, "elements": [{"type": 12, "color": 3}, {"color": 2}]}]})");
    ASSERT_EQ(m.pools.size(), 9u);
    // Pools are stored column after column, so (1, 2) sits at index 1 * 3 + 2 = 5. The later entry
    // for that cell replaced the earlier one, whose colour 1 piece is gone.
    EXPECT_EQ(m.pools[1 * 3 + 2], (std::vector<ElementMeta>{{3, 12, 1}, {2, 0, 1}}));
    for (std::size_t i = 0; i < m.pools.size(); ++i) {
        if (i != 1 * 3 + 2) {
            EXPECT_TRUE(m.pools[i].empty()) << i;
        }
    }
    // Without a "pools" key there is still one empty pool per position, so code may index the list
    // without asking whether the key was present.
    const LevelMeta none = read("{}");
    ASSERT_EQ(none.pools.size(), 9u);
    for (const auto& pool : none.pools) {
        EXPECT_TRUE(pool.empty());
    }
}

// Every fault is one line naming the key or value; `patch` spoils the sound base level.
TEST(ManualReader, FailuresNameTheKeyOrValue) {
    struct Case {
        const char* patch;
        // Looked for anywhere in the error, so a case may give only the telling part of a longer
        // line.
        const char* message;
    };
    // Integers are judged by how the JSON writes them, so 7.0 is refused although its value is
    // whole. A number must also fit an int: 3000000000 and 4294967296 do not. 2000000000 does fit
    // and so gets as far as the board size check, which refuses it. List positions count from 0,
    // and nested ones are chained, as in "grids"[0]."elements"[1]. In the cake case mode 1 fills
    // (2, 1) with an ordinary piece, so the block that starts at (1, 1) lacks its right half.
    const std::vector<Case> cases = {
        {R"({"colorNum": null})", R"("colorNum" is missing)"},
        {R"({"width": 7.5})", R"("width" must be an integer, not 7.5)"},
        {R"({"width": 7.0})", R"("width" must be an integer, not 7.0)"},
        {R"({"height": "3"})", R"("height" must be an integer, not "3")"},
        {R"({"height": true})", R"("height" must be an integer, not true)"},
        {R"({"width": 3000000000})", R"("width" 3000000000 is out of range)"},
        {R"({"width": -3000000000})", R"("width" -3000000000 is out of range)"},
        {R"({"moveLimit": null})", R"("moveLimit" is missing)"},
        {R"({"moveLimit": [10]})", R"("moveLimit" must be an integer, not an array)"},
        {R"({"timeLimit": 30.5})", R"("timeLimit" must be an integer, not 30.5)"},
        {R"({"scoreTargets": null})", R"("scoreTargets" is missing)"},
        {R"({"scoreTargets": {"a": 1}})", R"("scoreTargets" must be an array, not an object)"},
        {R"({"scoreTargets": [1, "2", 3]})", R"("scoreTargets"[1] must be an integer, not "2")"},
        {R"({"gameMode": null})", R"("gameMode" is missing)"},
        {R"({"gameMode": 0.0})", R"("gameMode" must be an integer, not 0.0)"},
        {R"({"grids": null})", R"("grids" is missing)"},
        {R"({"grids": {}})", R"("grids" must be an array, not an object)"},
        {R"({"mode": "1"})", R"("mode" must be an integer, not "1")"},
        {R"({"grids": [5]})", R"("grids"[0] must be an object, not 5)"},
        {R"({"grids": [{"row": 0}]})", R"("grids"[0]: "col" is missing)"},
        {R"({"grids": [{"col": 0, "row": 0}, {"col": 1}]})", R"("grids"[1]: "row" is missing)"},
        {R"({"grids": [{"col": 0, "row": 1.5}]})",
         R"("grids"[0]: "row" must be an integer, not 1.5)"},
        {R"({"grids": [{"col": 3, "row": 0}]})",
         R"("grids"[0]: "col" 3 is outside the 3 x 3 board)"},
        {R"({"grids": [{"col": -1, "row": 0}]})",
         R"("grids"[0]: "col" -1 is outside the 3 x 3 board)"},
        {R"({"mode": 1, "grids": [{"col": 0, "row": 3}]})",
         R"("grids"[0]: "row" 3 is outside the 3 x 3 board)"},
        {R"({"grids": [{"col": 0, "row": 0, "elements": {"type": 1}}]})",
         R"("grids"[0]: "elements" must be an array, not an object)"},
        {R"({"grids": [{"col": 0, "row": 0, "elements": [{}, {"type": 1.5}]}]})",
         R"("grids"[0]."elements"[1]: "type" must be an integer, not 1.5)"},
        {R"({"grids": [{"col": 0, "row": 0, "elements": [3]}]})",
         R"("grids"[0]."elements"[0] must be an object, not 3)"},
        {R"({"mode": 1, "grids": [{"col": 0, "row": 0, "elements": [{"color": "red"}]}]})",
         R"("grids"[0]."elements"[0]: "color" must be an integer, not "red")"},
        {R"({"pools": 3})", R"("pools" must be an array, not 3)"},
        {R"({"pools": [[]]})", R"("pools"[0] must be an object, not an array)"},
        {R"({"pools": [{"col": 0, "row": 0}]})", R"("pools"[0]: "elements" is missing)"},
        {R"({"pools": [{"col": 0, "row": 9, "elements": []}]})",
         R"("pools"[0]: "row" 9 is outside the 3 x 3 board)"},
        {R"({"pools": [{"col": 0, "row": 0, "elements": [{"type": null}]}]})",
         R"("pools"[0]."elements"[0]: "type" must be an integer, not null)"},
        {R"({"seed": 1.5})", R"("seed" must be an integer, not 1.5)"},
        {R"({"seed": 4294967296})", R"("seed" 4294967296 is out of range)"},
        {R"({"gameMode": 4})", R"("orders" is missing)"},
        {R"({"gameMode": 4, "orders": {}})", R"("orders" must be an array, not an object)"},
        {R"({"gameMode": 4, "orders": [[1, 2], [3]]})",
         R"("orders"[1] must be [item, quantity], not an array)"},
        {R"({"gameMode": 4, "orders": [[1, 2, 3]]})", R"("orders"[0] must be [item, quantity])"},
        {R"({"gameMode": 4, "orders": [7]})", R"("orders"[0] must be [item, quantity], not 7)"},
        {R"({"gameMode": 4, "orders": [[1, "x"]]})",
         R"("orders"[0] quantity must be an integer, not "x")"},
        {R"({"gameMode": 4, "orders": [[2.0, 1]]})",
         R"("orders"[0] item must be an integer, not 2.0)"},
        // The board must fit the engine, checked before any cell is made.
        {R"({"width": 0})", "the board is 0 x 3"},
        {R"({"height": 13})", "the board is 3 x 13: larger than 9 x 12"},
        {R"({"width": 2000000000, "height": 2000000000})", "larger than 9 x 12"},
        // What the game could not play.
        {R"({"colorNum": 7})", R"("colorNum" 7 is outside 2-6 colours)"},
        // One colour refills into matches for ever; an unknown mode would be won at once.
        {R"({"colorNum": 1})", R"("colorNum" 1 is outside 2-6 colours)"},
        {R"({"colorNum": 0})", R"("colorNum" 0 is outside 2-6 colours)"},
        {R"({"gameMode": 9})", R"("gameMode" 9 is not a game mode: 0 classic moves)"},
        {R"({"gameMode": 5})", R"("gameMode" 5 is not a game mode)"},
        {R"({"gameMode": -1})", R"("gameMode" -1 is not a game mode)"},
        {R"({"scoreTargets": [500]})", "scoreTargets holds 1 of the 3 targets"},
        {R"({"grids": [{"col": 1, "row": 1, "elements": [{"type": 17}]}]})",
         "cell (1, 1) piece 0: piece type 17 (Wrap2) only arises in play"},
        {R"({"grids": [{"col": 1, "row": 1, "elements": [{"type": 6}, {"color": 8}]}]})",
         "cell (1, 1) piece 1: colour 8 is outside 0-6"},
        {R"({"mode": 1, "grids": [{"col": 1, "row": 1, "elements": [{"type": 21}]}]})",
         "cell (1, 1): the cake starting here needs a cake piece at (2, 1)"},
        {R"({"pools": [{"col": 0, "row": 0, "elements": [{"type": 99}]}]})",
         "pool (0, 0) piece 0: piece type 99 is outside 0-25"},
    };
    for (const auto& c : cases) {
        // A new level and a new reader for each case keep a half-built result from leaking into
        // the next one.
        LevelMeta meta;
        LevelMetaBuilderManual reader;
        const Status s = reader.build(meta, levelWith(c.patch));
        // A document that is wrongly accepted ends the test here, because there is no error text
        // to compare; a wrong message only counts as a failure and lets the other cases run.
        ASSERT_FALSE(s.ok()) << c.patch;
        EXPECT_NE(s.error().find(c.message), std::string::npos)
            << c.patch << "\n  got: " << s.error() << "\n  want: " << c.message;
        EXPECT_EQ(s.error().find('\n'), std::string::npos) << c.patch;
    }
}

TEST(ManualReader, RefusesADocumentThatIsNoObject) {
    // Covers an array, a number, a string, null and a boolean. The root has to be an object before
    // any key can be looked up, so the error speaks of the level as a whole and not of a missing
    // key.
    for (const char* text : {"[1, 2]", "3", "\"level\"", "null", "true"}) {
        LevelMeta meta;
        LevelMetaBuilderManual reader;
        const Status s = reader.build(meta, json::parse(text));
        ASSERT_FALSE(s.ok()) << text;
        EXPECT_EQ(s.error().rfind("the level must be a JSON object, not ", 0), 0u) << s.error();
    }
}

TEST(ManualReader, TheExampleMessageReadsAsWritten) {
    json doc = levelWith(R"({"width": 9, "height": 9})");
    // Three good entries come first, so the bad one is at index 3 and the message has to show its
    // position in the list. Rows on this board run from 0 to 8, which puts 12 outside.
    for (int i = 0; i < 3; ++i) {
        doc["grids"].push_back({{"col", i}, {"row", 0}});
    }
    doc["grids"].push_back({{"col", 4}, {"row", 12}});
    LevelMeta meta;
    const Status s = LevelMetaBuilderManual{}.build(meta, doc);
    ASSERT_FALSE(s.ok());
    // Compares the whole line, where the table of failures above only searches for a part.
    EXPECT_EQ(s.error(), R"("grids"[3]: "row" 12 is outside the 9 x 9 board)");
}

TEST(ManualReader, CakeOfFourCellsReads) {
    // The four pieces form one 2 x 2 block whose upper left corner is (0, 2), because rows count
    // from the bottom up. Mode 1 fills the other five cells with ordinary pieces.
    const LevelMeta m = read(R"({"mode": 1, "grids": [
        {"col": 0, "row": 2, "elements": [{"type": 21}]}, {"col": 1, "row": 2, "elements": [{"type": 21}]},
        {"col": 0, "row": 1, "elements": [{"type": 21}]}, {"col": 1, "row": 1, "elements": [{"type": 21}]}]})");
    // The lower right cell still holds its own cake piece: the reader checks that the block is
    // whole but does not fold it into one cell.
    EXPECT_EQ(m.grid(1, 1)->elements, (std::vector<ElementMeta>{{0, 21, 1}}));
}

TEST(ManualReader, ShippedFirstLevelReads) {
    std::ifstream in(std::string(BONBON_SOURCE_DATA_DIR) + "/levels/manual/g_1.json");
    // Stops here when the file cannot be opened, before the parser is given an unusable stream.
    ASSERT_TRUE(in) << "data/levels/manual/g_1.json";
    const LevelMeta m = read(json::parse(in));
    EXPECT_EQ(m.gameMode, GameMode::ClassicMoves);
    // A value above 0 also shows that the level has no "timeLimit", which would have forced the
    // move limit to 0.
    EXPECT_GT(m.moveLimit, 0);
    EXPECT_EQ(m.randomSeeds.size(), 1u);
    ASSERT_EQ(m.scoreTargets.size(), 3u);
    // The targets have to rise strictly, so two equal ones would fail too.
    EXPECT_LT(m.scoreTargets[0], m.scoreTargets[1]);
    EXPECT_LT(m.scoreTargets[1], m.scoreTargets[2]);
    // Row height - 1 is the top row, and each of its cells must exist and be a spawner. The null
    // check comes first because a hole there could not be dereferenced.
    for (int c = 0; c < m.width; ++c) {
        ASSERT_NE(m.grid(c, m.height - 1), nullptr);
        EXPECT_TRUE(m.grid(c, m.height - 1)->isCannon) << c;
    }
}

}  // namespace
}  // namespace bonbon
