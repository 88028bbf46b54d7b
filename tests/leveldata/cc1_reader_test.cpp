/*
 * Checks how LevelMetaBuilderCC1 turns a cc1 level in JSON into a LevelMeta, and what it says when
 * it refuses one. Most tests take the small valid level from level() or portalLevel(), change a
 * few keys and pass it to read(), which yields either the meta or the error text. readOk() and
 * oneCell() sit on top of read() for input that should succeed. The tile map counts rows downward
 * while the board counts them upward, so many expected positions are flipped. The last test reads
 * level files from disk instead.
 */
#include "leveldata/cc1_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/log.h"

namespace bonbon {
namespace {

using nlohmann::json;

// A small valid cc1 level; tests change what they need.
json level(json tileMap = json::array({json::array({"002", "002", "002"}),
                                       json::array({"002", "000", "005"})})) {
    // The default map is three wide and two high, with a hole in the middle of its lower row and a
    // cannon at the end of it. "isHard" has to be there because the reader rejects a level without
    // it.
    return json{
        {"isHard", false},      {"scoreTargets", {1000, 2000, 3000}},
        {"moveLimit", 20},      {"gameModeName", "Classic moves"},
        {"numberOfColours", 5}, {"tileMap", tileMap},
    };
}

// Each call uses a new reader and a new meta, so nothing carries over between levels. On failure
// only the error is returned and the partly filled meta is dropped.
Result<LevelMeta> read(const json& js) {
    LevelMeta meta;
    LevelMetaBuilderCC1 reader;
    if (auto s = reader.build(meta, js); !s) {
        return Error{s.error()};
    }
    return meta;
}

LevelMeta readOk(const json& js) {
    auto r = read(js);
    // The streamed text is evaluated only when the check fails, so error() is not called on a
    // successful result.
    EXPECT_TRUE(r.ok()) << r.error();
    // A failed read gives an empty meta, so the test is marked as failed but goes on. Callers that
    // go on to use a cell's pointer should therefore assert first that it is not null.
    return r.ok() ? r.value() : LevelMeta{};
}

// The single cell of a one-cell level made of `cell`.
GridMeta oneCell(const std::string& cell) {
    // The map is one by one, so the cell lands at (0, 0) whatever it holds. A plain "000" cannot
    // be used here, because a map without any cell is an error.
    LevelMeta meta = readOk(level(json::array({json::array({cell})})));
    const GridMeta* g = meta.grid(0, 0);
    EXPECT_NE(g, nullptr) << cell;
    // The cell is returned by value since the meta that owns it ends with this function.
    return g ? *g : GridMeta{};
}

TEST(Cc1Reader, TrimsTheTileMapAndTurnsItsRows) {
    // 11 rows of 9 entries; the first and last rows and entries are holes.
    json map = json::array();
    for (int y = 0; y < 11; ++y) {
        json row = json::array();
        for (int x = 0; x < 9; ++x) {
            // The holes form a closed frame, so trimming must take one row or column off each
            // side: 11 by 9 entries become 9 rows of 7.
            const bool edge = y == 0 || y == 10 || x == 0 || x == 8;
            row.push_back(edge ? "000" : "002");
        }
        map.push_back(row);
    }
    // Rows 1 to 9 and entries 1 to 7 survive, so entry x goes to column x - 1 and map row y to
    // board row 9 - y. This cell becomes (0, 8), and the one below, in row 9, entry 7, becomes (6,
    // 0).
    map[1][1] = "002057";  // second row, entry 1: top-left cell
    map[9][7] = "002058";  // tenth row, entry 7: bottom-right cell
    // The capture has to exist before the level is read, or the two lines checked at the end would
    // be missed.
    log::Capture capture;
    LevelMeta meta = readOk(level(map));
    EXPECT_EQ(meta.width, 7);
    EXPECT_EQ(meta.height, 9);
    ASSERT_NE(meta.grid(0, 8), nullptr);
    EXPECT_EQ(meta.grid(0, 8)->elements[0].color, 1);
    ASSERT_NE(meta.grid(6, 0), nullptr);
    EXPECT_EQ(meta.grid(6, 0)->elements[0].color, 2);
    for (int c = 0; c < 7; ++c) {
        for (int r = 0; r < 9; ++r) {
            ASSERT_NE(meta.grid(c, r), nullptr);
            // Each cell also stores its own position, which must agree with the place it is found
            // under.
            EXPECT_EQ(meta.grid(c, r)->col, c);
            EXPECT_EQ(meta.grid(c, r)->row, r);
        }
    }
    // The log gives the size before trimming, then the first and last kept index of rows and
    // entries, both inclusive.
    EXPECT_TRUE(capture.has("row:11, col:9"));
    EXPECT_TRUE(capture.has("valid row:1,9, valid col:1,7"));
}

TEST(Cc1Reader, HolesInsideTheBoardStayHoles) {
    LevelMeta meta = readOk(level());
    EXPECT_EQ(meta.width, 3);
    EXPECT_EQ(meta.height, 2);
    // A hole in the middle cannot be trimmed away, so it remains as a position without a grid and
    // width and height still count it.
    EXPECT_EQ(meta.grid(1, 0), nullptr);  // map row 1 is board row 0
    ASSERT_NE(meta.grid(2, 0), nullptr);
    // The code "005" makes a cannon and puts no piece into the cell.
    EXPECT_TRUE(meta.grid(2, 0)->isCannon);
    EXPECT_TRUE(meta.grid(2, 0)->elements.empty());
}

struct CellCase {
    const char* cell;
    std::vector<ElementMeta> elements;  // bottom to top: {color, type, slashCount}
};

// Each row traces one cell string to its stack. "003002060008" gives three layers from bottom to
// top: type 6, then an ordinary piece of colour 4 taken from "060", then type 9. Colour 0 in the
// results means that no colour was taken from the string.
TEST(Cc1Reader, CellStringsGivePiecesByLayer) {
    // Where two codes compete for the same layer, a fixed ranking decides and not their place in
    // the string: "004003" gives one layer of type 6, although "004" alone gives two. The
    // commented rows pin such rankings, so reordering the reader's checks shows up here.
    const CellCase cases[] = {
        {"002057", {{1, 0, 1}}},
        {"002991055", {{5, 1, 1}}},
        {"045", {{0, 1, 1}}},
        {"002045058", {{2, 1, 1}}},  // "045" outranks "002"
        {"003002060008", {{0, 6, 1}, {4, 0, 1}, {0, 9, 1}}},
        {"004003", {{0, 6, 1}}},
        {"004", {{0, 6, 2}}},
        {"002992056", {{6, 2, 1}}},
        {"002993", {{0, 3, 1}}},
        {"002991992", {{0, 1, 1}}},  // 991 before 992
        {"056055002", {{5, 0, 1}}},  // colours by priority, not by place
        {"060059002", {{3, 0, 1}}},
        {"044057", {{0, 4, 1}}},  // colour bombs take no colour
        {"049058", {{2, 5, 1}}},
        {"043", {{0, 19, 1}}},
        {"061", {{0, 19, 1}}},
        {"033055", {{0, 20, 1}}},
        {"036057", {{0, 0, 1}}},  // a random-colour piece even with a colour code
        {"053", {{0, 7, 1}}},
        {"032059", {{3, 18, 1}}},
        {"017007", {{0, 10, 1}}},  // stone outranks licorice
        {"019", {{0, 15, 1}}},
        {"020", {{0, 15, 2}}},
        {"021", {{0, 15, 3}}},
        {"022", {{0, 15, 4}}},
        {"023", {{0, 15, 5}}},
        {"054", {{0, 22, 3}}},
        {"009", {{0, 7, 1}}},
        {"018060", {{4, 12, 1}}},
        {"024", {{0, 16, 1}}},
        {"052056", {{6, 23, 1}}},
        {"051048", {{0, 13, 1}}},  // ingredient outranks key
        {"051057", {{1, 25, 1}}},
        {"002025008", {{0, 0, 1}, {0, 9, 1}}},  // lock outranks marmalade
        {"025", {{0, 8, 1}}},
        {"042038", {{0, 24, 5}}},
        {"041", {{0, 24, 4}}},
        {"040", {{0, 24, 3}}},
        {"039", {{0, 24, 2}}},
        {"038", {{0, 24, 1}}},
        {"000000", {}},  // a cell without pieces, not a hole
        {"100200", {}},  // "002" straddling groups does not count
        {"0a2", {}},     // unknown codes are ignored
        {"", {}},
    };
    for (const auto& c : cases) {
        const GridMeta g = oneCell(c.cell);
        // Comparing the whole list pins the order of the layers and also catches a piece too many.
        EXPECT_EQ(g.elements, c.elements) << c.cell;
        // No string above contains "005" or "010" as a group, so neither role may be set.
        EXPECT_FALSE(g.isCannon) << c.cell;
        EXPECT_FALSE(g.isExit) << c.cell;
    }
}

TEST(Cc1Reader, CakesTakeFourCells) {
    // All four entries of the square carry the cake code, and the column of "002" beside it shows
    // that the cake stops at two cells.
    LevelMeta m = readOk(level(
        json::array({json::array({"035", "035", "002"}), json::array({"035", "035", "002"})})));
    for (Vector2Int p : {Vector2Int{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        ASSERT_NE(m.grid(p.x, p.y), nullptr);
        // All four cells hold the same cake piece with two layers, not just the one where the cake
        // starts. A cake lacking one of its cells is an error, tested further down.
        EXPECT_EQ(m.grid(p.x, p.y)->elements, (std::vector<ElementMeta>{{0, 21, 2}}));
    }
}

TEST(Cc1Reader, CellRoles) {
    struct Case {
        const char* cell;
        bool cannon;
        std::vector<int> outputs;
        bool exit;
    };
    // Output codes count only next to "005": "026" alone gives nothing. Their order in the string
    // does not matter, as "026" and "027" yield 0 and 13 first even where the string lists them
    // backwards. One cell may be both cannon and exit.
    const Case cases[] = {
        {"005", true, {}, false},
        {"005026027", true, {0, 13}, false},
        {"030029028027026005", true, {0, 13, 11, 12, 25}, false},
        {"026", false, {}, false},
        {"010", false, {}, true},
        {"005010002", true, {}, true},
    };
    for (const auto& c : cases) {
        const GridMeta g = oneCell(c.cell);
        EXPECT_EQ(g.isCannon, c.cannon) << c.cell;
        // A cannon without output codes has an empty list, while any other cell has no list at
        // all. Code that reads the outputs can rely on that difference.
        EXPECT_EQ(g.cannonOutput.has_value(), c.cannon) << c.cell;
        // Reading an empty optional is undefined behaviour, so the contents are compared only when
        // a list is there.
        if (g.cannonOutput) {
            EXPECT_EQ(*g.cannonOutput, c.outputs) << c.cell;
        }
        EXPECT_EQ(g.isExit, c.exit) << c.cell;
    }
}

TEST(Cc1Reader, GroupTestAndColours) {
    EXPECT_TRUE(LevelMetaBuilderCC1::hasElement("002057", "057"));
    // "002" does occur in this text, starting at the second character, but codes count only at
    // multiples of three.
    EXPECT_FALSE(LevelMetaBuilderCC1::hasElement("100200", "002"));
    // Exactly "000" is a hole and gives no grid, whereas "000000" in the table above is a cell
    // without pieces.
    EXPECT_FALSE(LevelMetaBuilderCC1::readGrid("000").has_value());
    EXPECT_EQ(LevelMetaBuilderCC1::getColor(LevelMetaBuilderCC1::codesOf("057")), 1);
    // Colour 0 is the answer when none of the codes names a colour.
    EXPECT_EQ(LevelMetaBuilderCC1::getColor(LevelMetaBuilderCC1::codesOf("002")), 0);
}

TEST(Cc1Reader, SpawnKeysAndPepperTurns) {
    json js = level();
    // Every value is different, so two keys swapped in the reader would be noticed. Each "Spawn"
    // key goes to a rate and each "Max" key to a maximum.
    js["licoriceSpawn"] = 1;
    js["licoriceMax"] = 2;
    js["pepperCandyMax"] = 3;
    js["pepperCandySpawn"] = 4;
    js["mysteryCandySpawn"] = 6;
    js["mysteryCandyMax"] = 7;
    js["chameleonCandySpawn"] = 8;
    js["chameleonCandyMax"] = 9;
    js["mulockCandySpawn"] = 10;
    js["mulockCandyMax"] = 11;
    // Zero turns is replaced by 5, and the replacement is logged.
    js["pepperCandyExplosionTurns"] = 0;
    js["isHard"] = true;
    log::Capture capture;
    LevelMeta m = readOk(js);
    EXPECT_EQ(m.licoSpawnRate, 1);
    EXPECT_EQ(m.licoMax, 2);
    EXPECT_EQ(m.pepperMax, 3);
    EXPECT_EQ(m.pepperSpawnRate, 4);
    EXPECT_EQ(m.pepperInitTurns, 5);
    EXPECT_TRUE(capture.has("pepper Turns 0"));
    EXPECT_EQ(m.mysteryCandyRate, 6);
    EXPECT_EQ(m.mysteryCandyMax, 7);
    EXPECT_EQ(m.chameleonRate, 8);
    EXPECT_EQ(m.chameleonMax, 9);
    EXPECT_EQ(m.mulockCandyRate, 10);
    EXPECT_EQ(m.mulockCandyMax, 11);
    EXPECT_TRUE(m.isHard);
    EXPECT_EQ(m.moveLimit, 20);
    EXPECT_EQ(m.colorNum, 5);
    EXPECT_EQ(m.scoreTargets, (std::vector<int>{1000, 2000, 3000}));

    js["pepperCandyExplosionTurns"] = 3;
    // Turns above zero are taken as they are.
    EXPECT_EQ(readOk(js).pepperInitTurns, 3);
    js.erase("pepperCandyExplosionTurns");
    // The warning from the first read is still held by the capture and has to be cleared, or the
    // check two lines on would find it.
    capture.clear();
    // A missing key is not the same as a written zero: the turns stay 0 and nothing is logged.
    EXPECT_EQ(readOk(js).pepperInitTurns, 0);
    EXPECT_FALSE(capture.has("pepper Turns 0"));
    EXPECT_EQ(readOk(level()).gameMode, GameMode::ClassicMoves);
}

TEST(Cc1Reader, RandomConfigInBothShapes) {
    // For these two modes the seed pool is a flat list of numbers.
    for (const char* mode : {"Seed Pool", "Numbers Pool"}) {
        json js = level();
        js["randomConfig"] = {{"mode", mode}, {"seedPool", {7, 8}}};
        EXPECT_EQ(readOk(js).randomSeeds, (std::vector<int>{7, 8})) << mode;
    }
    json js = level();
    // With another mode the pool holds entries of the form [number, [seeds]], and only the first
    // entry's seeds are used, so 9 is left out. The inner braces become JSON arrays and not
    // objects because they begin with numbers and not with strings.
    js["randomConfig"] = {{"mode", "Level Seed"}, {"seedPool", {{0, {7, 8}}, {1, {9}}}}};
    EXPECT_EQ(readOk(js).randomSeeds, (std::vector<int>{7, 8}));
    // Without "randomConfig" there are no seeds, and that is not an error.
    EXPECT_TRUE(readOk(level()).randomSeeds.empty());
}

TEST(Cc1Reader, GameModesAndTheirKeys) {
    json classic = level();
    classic["gameModeName"] = "Classic";
    classic["timeLimit"] = 90;
    LevelMeta c = readOk(classic);
    EXPECT_EQ(c.gameMode, GameMode::Classic);
    EXPECT_EQ(c.timeLimit, 90);
    EXPECT_EQ(c.moveLimit, 0);      // even with "moveLimit": 20 in the file
    EXPECT_EQ(c.timeBonusMax, -1);  // no bound on the time pieces unless the file sets one
    // The same level is read again with one more key, so the change from -1 to 22 comes from that
    // key alone.
    classic["timeBonusMax"] = 22;
    EXPECT_EQ(readOk(classic).timeBonusMax, 22);

    json drop = level();
    drop["gameModeName"] = "Drop down";
    drop["ingredientSpawnDensity"] = 4;
    drop["numIngredientsOnScreen"] = 2;
    // The index is the ingredient's type and the value its count. Zeros are dropped, so {0, 3, 0,
    // 2} gives types 1 and 3 with counts 3 and 2, again as two parallel lists.
    drop["ingredients"] = {0, 3, 0, 2};
    LevelMeta d = readOk(drop);
    EXPECT_EQ(d.gameMode, GameMode::DropDown);
    EXPECT_EQ(d.ingredientSpawnRate, 4);
    EXPECT_EQ(d.ingredientMax, 2);
    EXPECT_EQ(d.ingredientsType, (std::vector<int>{1, 3}));
    EXPECT_EQ(d.ingredientsCount, (std::vector<int>{3, 2}));

    json light = level();
    light["gameModeName"] = "Light up";
    EXPECT_EQ(readOk(light).gameMode, GameMode::LightUp);

    json order = level();
    order["gameModeName"] = "Order";
    order["_itemsToOrder"] = json::array();
    for (int item = 1; item <= 9; ++item) {
        // The quantity is the item plus 10, so each pair can still be recognised after its item
        // has been translated.
        order["_itemsToOrder"].push_back({{"item", item}, {"quantity", 10 + item}});
    }
    LevelMeta o = readOk(order);
    EXPECT_EQ(o.gameMode, GameMode::Order);
    // Both lists are dereferenced below, so the test stops here if either one is missing.
    ASSERT_TRUE(o.orderItem && o.orderQuantity);
    // Items 1 to 6 are colours in the file's own numbering and are translated, 1 becoming 5 and 2
    // becoming 1. Items 7 to 9 pass through unchanged, and the lines keep the order of the file.
    EXPECT_EQ(*o.orderItem, (std::vector<int>{5, 1, 6, 3, 4, 2, 7, 8, 9}));
    EXPECT_EQ(*o.orderQuantity, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19}));

    // A null name and an unknown one both fall back to the mode with a move limit and do not fail.
    for (json name : {json(nullptr), json("Sugar rush")}) {
        json other = level();
        other["gameModeName"] = name;
        // The value has the wrong kind on purpose: were it read outside the order mode, this level
        // would be refused.
        other["_itemsToOrder"] = 5;  // not read
        LevelMeta m = readOk(other);
        EXPECT_EQ(m.gameMode, GameMode::ClassicMoves);
        EXPECT_FALSE(m.orderItem.has_value());
    }
    EXPECT_FALSE(readOk(level()).orderItem.has_value());
}

TEST(Cc1Reader, OrderColourTable) {
    // Entry 0 only fills the place before the first item, so that the index equals the item
    // number.
    const int expected[] = {0, 5, 1, 6, 3, 4, 2};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(LevelMetaBuilderCC1::orderToColor(i), expected[i]);
    }
    // Anything outside 1 to 6 comes back as it went in, negative numbers included.
    for (int code : {0, 7, 9, 15, -1, 99}) {
        EXPECT_EQ(LevelMetaBuilderCC1::orderToColor(code), code);
    }
}

// Map (y down):   row 0: 000 002 002
//                 row 1: 002 002 000
//                 row 2: 002 002 002
// Board: width 3, height 3; map (x, y) is cell (x, 2 - y).
json portalLevel() {
    // Every row and column has at least one cell, so nothing is trimmed and map positions differ
    // from board positions only by the flipped y.
    return level(
        json::array({json::array({"000", "002", "002"}), json::array({"002", "002", "000"}),
                     json::array({"002", "002", "002"})}));
}

TEST(Cc1Reader, PortalsAndGatesUseBoardPositions) {
    json js = portalLevel();
    // Map (1, 0) lies in the top row and becomes cell (1, 2), and (0, 2) becomes (0, 0). Each pair
    // keeps its order, entrance first and exit second.
    js["portals"] = {{{1, 0}, {0, 2}}, {{2, 0}, {2, 2}}};
    // A gate is a start, a target and a direction in a list of its own. The middle row is mirrored
    // onto itself, since 2 - 1 = 1, so these positions look the same on both sides.
    js["gates"] = {{{0, 1}, {1, 1}, {1}}};
    LevelMeta m = readOk(js);
    ASSERT_EQ(m.portals.size(), 2u);
    EXPECT_EQ(m.portals[0], (PortalMeta{{1, 2}, {0, 0}}));
    EXPECT_EQ(m.portals[1], (PortalMeta{{2, 2}, {2, 0}}));
    const GridMeta* g = m.grid(0, 1);
    ASSERT_NE(g, nullptr);
    // The gate is stored in its starting cell as a second path, with the target and the direction
    // side by side.
    EXPECT_EQ(g->pathNext_2, (Vector2Int{1, 1}));
    EXPECT_EQ(g->pathDirection_2, (Vector2Int{1, 0}));

    // One portal's exit may be the next one's entrance.
    json chain = portalLevel();
    chain["portals"] = {{{1, 0}, {0, 2}}, {{0, 2}, {2, 2}}};
    // Sharing a cell is refused only when two portals have the same entrance or the same exit, as
    // the failure table shows.
    EXPECT_EQ(readOk(chain).portals.size(), 2u);

    // Directions 0 to 3 are up, right, down and left. Up is +1 because board rows grow upward.
    const Vector2Int dirs[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (int d = 0; d < 4; ++d) {
        json gate = portalLevel();
        // The start and target are the same in all four rounds, so the stored direction must come
        // from the number in the file and not from the two positions. Map (1, 2) is cell (1, 0).
        gate["gates"] = {{{1, 2}, {1, 1}, {d}}};
        EXPECT_EQ(readOk(gate).grid(1, 0)->pathDirection_2, dirs[d]) << d;
    }
}

// Each row breaks a level in one respect and gives the complete message expected. The reader stops
// at the first problem it meets, so rows for later checks supply what earlier ones need: the row
// about the ingredient list sets the density and the number on screen first.
TEST(Cc1Reader, EveryFailureNamesWhatIsWrong) {
    struct Case {
        const char* what;
        json js;
        std::string message;
    };
    // The base level is taken by value, so changes made for one row do not reach the next. Rows
    // about portals and gates pass portalLevel() as the base, because they need its holes and its
    // third row.
    auto with = [](std::initializer_list<std::pair<const char*, json>> changes,
                   json base = level()) {
        for (const auto& [k, v] : changes) {
            base[k] = v;
        }
        return base;
    };
    // This takes a key away, where the helper above adds or replaces keys.
    auto without = [](const char* key, json base = level()) {
        base.erase(key);
        return base;
    };
    auto map = [](json rows) { return level(rows); };
    // One row of ten entries is one more than the widest board allowed, and the thirteen rows
    // below are one more than the tallest. Both maps are made only of valid cells, so size is
    // their only problem.
    json tooWide = json::array({json::array()});
    for (int x = 0; x < 10; ++x) {
        tooWide[0].push_back("002");
    }
    json tooTall = json::array();
    for (int y = 0; y < 13; ++y) {
        tooTall.push_back(json::array({"002"}));
    }
    // Messages name the place in the file first and then, where there is one, the board cell in
    // parentheses. The two can differ: in the row on four characters, entry [0][1] is cell (0, 0),
    // because the empty column before it is trimmed.
    const Case cases[] = {
        {"not an object", json::array(), "the level must be a JSON object, not an array"},
        {"no isHard", without("isHard"), "\"isHard\" is missing (the loader sets it)"},
        {"isHard kind", with({{"isHard", 1}}), "\"isHard\" must be true or false, not 1"},
        {"spawn kind", with({{"licoriceMax", "3"}}),
         "\"licoriceMax\" must be an integer, not \"3\""},
        {"spawn decimal", with({{"pepperCandySpawn", 2.5}}),
         "\"pepperCandySpawn\" must be an integer, not 2.5"},
        {"spawn range", with({{"mulockCandyMax", 3000000000u}}),
         "\"mulockCandyMax\" 3000000000 is out of range"},
        {"no targets", without("scoreTargets"), "\"scoreTargets\" is missing"},
        {"targets kind", with({{"scoreTargets", json::object()}}),
         "\"scoreTargets\" must be an array, not an object"},
        {"target kind", with({{"scoreTargets", {1, "x"}}}),
         "\"scoreTargets\"[1] must be an integer, not \"x\""},
        {"random kind", with({{"randomConfig", 5}}), "\"randomConfig\" must be an object, not 5"},
        {"random mode", with({{"randomConfig", {{"seedPool", {1}}}}}),
         "\"randomConfig\": \"mode\" is missing"},
        {"random mode kind", with({{"randomConfig", {{"mode", 1}, {"seedPool", {1}}}}}),
         "\"randomConfig\": \"mode\" must be a string, not 1"},
        {"random pool", with({{"randomConfig", {{"mode", "Seed Pool"}}}}),
         "\"randomConfig\": \"seedPool\" is missing"},
        {"flat pool entry", with({{"randomConfig", {{"mode", "Seed Pool"}, {"seedPool", {{1}}}}}}),
         "\"randomConfig\": \"seedPool\"[0] must be an integer, not an array"},
        {"nested pool empty",
         with({{"randomConfig", {{"mode", "Other"}, {"seedPool", json::array()}}}}),
         "\"randomConfig\": \"seedPool\" must be an array holding [_, [seeds]], not an array "
         "of 0"},
        {"nested pool short", with({{"randomConfig", {{"mode", "Other"}, {"seedPool", {{0}}}}}}),
         "\"randomConfig\": \"seedPool\"[0] must be an array [_, [seeds]], not an array of 1"},
        {"nested seeds kind", with({{"randomConfig", {{"mode", "Other"}, {"seedPool", {{0, 5}}}}}}),
         "\"randomConfig\": \"seedPool\"[0][1] must be an array, not 5"},
        {"move kind", with({{"moveLimit", nullptr}}), "\"moveLimit\" must be an integer, not null"},
        {"no mode", without("gameModeName"), "\"gameModeName\" is missing"},
        {"mode kind", with({{"gameModeName", 3}}),
         "\"gameModeName\" must be a string or null, not 3"},
        {"classic time", with({{"gameModeName", "Classic"}}),
         "\"timeLimit\" is missing (a \"Classic\" level needs it)"},
        {"time bonus kind",
         with({{"gameModeName", "Classic"}, {"timeLimit", 60}, {"timeBonusMax", "lots"}}),
         "\"timeBonusMax\" must be an integer, not \"lots\""},
        {"drop density", with({{"gameModeName", "Drop down"}}),
         "\"ingredientSpawnDensity\" is missing (a \"Drop down\" level needs it)"},
        {"drop list",
         with({{"gameModeName", "Drop down"},
               {"ingredientSpawnDensity", 1},
               {"numIngredientsOnScreen", 1}}),
         "\"ingredients\" is missing (a \"Drop down\" level needs it)"},
        {"drop count",
         with({{"gameModeName", "Drop down"},
               {"ingredientSpawnDensity", 1},
               {"numIngredientsOnScreen", 1},
               {"ingredients", {1, true}}}),
         "\"ingredients\"[1] must be an integer, not true"},
        {"order list", with({{"gameModeName", "Order"}}),
         "\"_itemsToOrder\" is missing (an \"Order\" level needs it)"},
        {"order entry", with({{"gameModeName", "Order"}, {"_itemsToOrder", {5}}}),
         "\"_itemsToOrder\"[0] must be an object, not 5"},
        {"order quantity", with({{"gameModeName", "Order"}, {"_itemsToOrder", {{{"item", 1}}}}}),
         "\"_itemsToOrder\"[0]: \"quantity\" is missing"},
        {"order item kind",
         with({{"gameModeName", "Order"}, {"_itemsToOrder", {{{"item", "red"}, {"quantity", 1}}}}}),
         "\"_itemsToOrder\"[0]: \"item\" must be an integer, not \"red\""},
        {"no colours", without("numberOfColours"), "\"numberOfColours\" is missing"},
        {"no map", without("tileMap"), "\"tileMap\" is missing"},
        {"map kind", with({{"tileMap", "x"}}), "\"tileMap\" must be an array, not \"x\""},
        {"row kind", map({{"002"}, 5}), "\"tileMap\"[1] must be an array of cell strings, not 5"},
        {"entry kind", map(json::array({json::array({"002", 7})})),
         "\"tileMap\"[0][1] must be a cell string, not 7"},
        {"no cell", map({{"000", "000"}, json::array()}),
         "\"tileMap\" has no cell: every entry is \"000\""},
        {"empty map", map(json::array()), "\"tileMap\" has no cell: every entry is \"000\""},
        {"four characters", map(json::array({json::array({"000", "0000"})})),
         "\"tileMap\"[0][1] (cell (0, 0)): cell string \"0000\" is not made of three-digit "
         "codes (length 4)"},
        {"five characters",
         map(json::array({json::array({"002", "002"}), json::array({"00205", "002"})})),
         "\"tileMap\"[1][0] (cell (0, 0)): cell string \"00205\" is not made of three-digit "
         "codes (length 5)"},
        {"short row", map({{"002", "002", "002"}, {"002"}}),
         "\"tileMap\"[1] holds 1 of the 3 entries the board needs"},
        {"too wide", map(tooWide), "\"tileMap\": the board is 10 x 1: larger than 9 x 12"},
        {"too tall", map(tooTall), "\"tileMap\": the board is 1 x 13: larger than 9 x 12"},
        {"portals kind", with({{"portals", 5}}, portalLevel()),
         "\"portals\" must be an array, not 5"},
        {"portal shape", with({{"portals", {{{1, 0}}}}}, portalLevel()),
         "\"portals\"[0] must be a pair [[x1, y1], [x2, y2]], not an array of 1"},
        {"portal position", with({{"portals", {{{1, 0}, {1}}}}}, portalLevel()),
         "\"portals\"[0][1] must be a tile-map position [x, y], not an array of 1"},
        {"portal coordinate", with({{"portals", {{{"a", 0}, {1, 1}}}}}, portalLevel()),
         "\"portals\"[0][0][0] must be an integer, not \"a\""},
        {"portal outside", with({{"portals", {{{9, 9}, {1, 1}}}}}, portalLevel()),
         "\"portals\"[0][0] [9, 9] is outside the board (tile-map x 0 to 2, y 0 to 2)"},
        {"portal hole", with({{"portals", {{{1, 1}, {0, 0}}}}}, portalLevel()),
         "\"portals\"[0][1] [0, 0] (cell (0, 2)) names a hole \"000\", not a cell"},
        {"portal to itself", with({{"portals", {{{1, 1}, {1, 1}}}}}, portalLevel()),
         "portal 0: entrance and exit are the same cell (1, 1)"},
        {"portals with one entrance",
         with({{"portals", {{{1, 0}, {0, 2}}, {{1, 0}, {2, 2}}}}}, portalLevel()),
         "portal 1: entrance (1, 2) is already the entrance of portal 0"},
        {"portals with one exit",
         with({{"portals", {{{1, 0}, {0, 2}}, {{2, 2}, {1, 1}}, {{2, 0}, {0, 2}}}}}, portalLevel()),
         "portal 2: exit (0, 0) is already the exit of portal 0"},
        {"gates kind", with({{"gates", {1}}}, portalLevel()),
         "\"gates\"[0] must be a triple [[x1, y1], [x2, y2], [d]], not 1"},
        {"gate from hole", with({{"gates", {{{2, 1}, {1, 1}, {0}}}}}, portalLevel()),
         "\"gates\"[0][0] [2, 1] (cell (2, 1)) names a hole \"000\", not a cell"},
        {"gate to hole", with({{"gates", {{{1, 1}, {2, 1}, {0}}}}}, portalLevel()),
         "\"gates\"[0][1] [2, 1] (cell (2, 1)) names a hole \"000\", not a cell"},
        {"gate direction kind", with({{"gates", {{{1, 1}, {1, 2}, 2}}}}, portalLevel()),
         "\"gates\"[0][2] must be a direction [d], not 2"},
        {"gate direction range", with({{"gates", {{{1, 1}, {1, 2}, {4}}}}}, portalLevel()),
         "\"gates\"[0][2]: direction 4 is not 0 to 3 (up, right, down, left)"},
        {"colour count", with({{"numberOfColours", 7}}),
         "\"numberOfColours\" 7 is outside 2-6 colours"},
        {"one colour", with({{"numberOfColours", 1}}),
         "\"numberOfColours\" 1 is outside 2-6 colours"},
        {"no colour", with({{"numberOfColours", 0}}),
         "\"numberOfColours\" 0 is outside 2-6 colours"},
        {"two targets", with({{"scoreTargets", {1, 2}}}),
         "scoreTargets holds 2 of the 3 targets for one, two and three stars"},
        {"lone cake", map(json::array({json::array({"035", "002"})})),
         "cell (0, 0): the cake starting here needs a cake piece at (1, 0)"},
        {"gate direction negative", with({{"gates", {{{1, 1}, {1, 2}, {-1}}}}}, portalLevel()),
         "\"gates\"[0][2]: direction -1 is not 0 to 3 (up, right, down, left)"},
    };
    for (const auto& c : cases) {
        auto r = read(c.js);
        // The check stops the test at the first level that is wrongly accepted, since there is no
        // error to compare then.
        ASSERT_FALSE(r.ok()) << c.what;
        // The text is compared in full, so rewording a message in the reader means changing its
        // row here.
        EXPECT_EQ(r.error(), c.message) << c.what;
    }
}

TEST(Cc1Reader, LongCellStringsAreShortenedInMessages) {
    // 3001 is not a multiple of three, so the string is refused for its length and the reader has
    // reason to quote it.
    const std::string cell(3001, '0');
    auto r = read(level(json::array({json::array({"002", cell})})));
    ASSERT_FALSE(r.ok());
    // The message stays below 160 characters, so the string cannot be quoted whole, yet the true
    // length must still be reported.
    EXPECT_LT(r.error().size(), 160u) << r.error();
    EXPECT_NE(r.error().find("(length 3001)"), std::string::npos) << r.error();
}

}  // namespace
}  // namespace bonbon

namespace bonbon {
namespace {

// The fuzzers' seed levels: the realistic ones read, the broken one fails.
nlohmann::json seedLevel(const std::string& name) {
    // The path starts from a directory supplied by the build, so the test does not depend on where
    // it is run from.
    std::ifstream in(std::string(BONBON_TEST_DIR) + "/../../fuzz/corpus/cc1_reader/" + name);
    // With exceptions switched off, unreadable text gives a discarded value instead of a throw,
    // and the check below then reports the file by name.
    auto js = nlohmann::json::parse(in, nullptr, false);
    EXPECT_TRUE(js.is_object()) << name;
    // The key is set here because the reader insists on it and expects its caller to supply it.
    js["isHard"] = false;
    return js;
}

TEST(Cc1Reader, SeedLevelsOfTheFuzzers) {
    LevelMeta order = readOk(seedLevel("order_level.json"));
    EXPECT_EQ(order.width, 9);
    EXPECT_EQ(order.height, 10);
    EXPECT_EQ(order.gameMode, GameMode::Order);
    // The first item has gone through the colour translation, while 7 and 10 lie outside 1 to 6
    // and stay as they are.
    EXPECT_EQ(*order.orderItem, (std::vector<int>{5, 7, 10}));
    EXPECT_EQ(order.randomSeeds, (std::vector<int>{12345, 67890, 424242}));
    // Positions here are board cells with rows counted from the bottom, so they do not match the y
    // values written in the file.
    EXPECT_EQ(order.portals, (std::vector<PortalMeta>{{{3, 4}, {3, 1}}}));
    ASSERT_NE(order.grid(2, 2), nullptr);
    EXPECT_EQ(order.grid(2, 2)->pathNext_2, (Vector2Int{6, 2}));
    EXPECT_EQ(order.pepperInitTurns, 5);

    LevelMeta drop = readOk(seedLevel("drop_down.json"));
    EXPECT_EQ(drop.randomSeeds, (std::vector<int>{99, 100}));
    EXPECT_EQ(drop.ingredientsType, (std::vector<int>{1, 2}));
    // Cell (0, 0) is the bottom left corner of the board, which comes from the last kept row of
    // the map.
    EXPECT_TRUE(drop.grid(0, 0)->isExit);

    EXPECT_EQ(readOk(seedLevel("timed.json")).timeLimit, 90);
    // Only the refusal is pinned for this file, not its message; the failure table covers the
    // wording.
    EXPECT_FALSE(read(seedLevel("light_up_bad.json")).ok());
}

}  // namespace
}  // namespace bonbon
