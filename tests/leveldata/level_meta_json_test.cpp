/*
 * Checks the JSON object that levelMetaToJson makes from a LevelMeta, by two routes. One test
 * reads a manual level through LevelMetaBuilderManual and compares the complete printed text, so
 * it covers reader and printer together. The other fills a LevelMeta by hand and looks up single
 * keys. Filling by hand has an order: the size first, then createGrids, then the slots, and only
 * then the cells through grid().
 */
#include "leveldata/level_meta_json.h"

#include <gtest/gtest.h>

#include "leveldata/manual_reader.h"

namespace bonbon {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// A 2 x 2 Order level read from the manual dialect: the whole printed object, key order
// included.
TEST(LevelMetaJson, ManualLevelPrintsEveryField) {
    const json doc = json::parse(R"({
        "colorNum": 3, "width": 2, "height": 2, "moveLimit": 12, "gameMode": 4,
        "scoreTargets": [10, 20, 30], "seed": 5, "orders": [[7, 2]],
        "grids": [{"col": 1, "row": 1, "isCannon": true, "elements": [{"type": 6}, {"color": 2}]},
                  {"col": 0, "row": 0}],
        "pools": [{"col": 1, "row": 1, "elements": [{"type": 12, "color": 1}]}]})");
    LevelMeta meta;
    const Status s = LevelMetaBuilderManual{}.build(meta, doc);
    ASSERT_TRUE(s.ok()) << s.error();
    // The source lists cell (1, 1) before (0, 0), yet the output has (0, 0) first, and the two
    // squares not listed stay out. The order pair [7, 2] is split into orderItem [7] and
    // orderQuantity [2]. Cell (0, 0) names no elements and still gets one with type 0, color 0 and
    // slashCount 1.
    const std::string expected =
        R"({"ingredientSpawnRate":0,"ingredientMax":0,"ingredientsType":[],"ingredientsCount":[],)"
        R"("licoSpawnRate":0,"licoMax":0,"pepperMax":0,"pepperSpawnRate":0,"pepperInitTurns":0,)"
        R"("mysteryCandyRate":0,"mysteryCandyMax":0,"chameleonRate":0,"chameleonMax":0,)"
        R"("mulockCandyRate":0,"mulockCandyMax":0,"isHard":false,"gameMode":4,"moveLimit":12,)"
        R"("timeLimit":0,"colorNum":3,"scoreTargets":[10,20,30],"randomSeeds":[5],"width":2,)"
        R"("height":2,"grids":[)"
        R"({"col":0,"row":0,"isCannon":false,"isExit":false,"cannonOutput":null,)"
        R"("elements":[{"type":0,"color":0,"slashCount":1}],"gate":null},)"
        R"({"col":1,"row":1,"isCannon":true,"isExit":false,"cannonOutput":null,)"
        R"("elements":[{"type":6,"color":0,"slashCount":1},{"type":0,"color":2,"slashCount":1}],)"
        R"("gate":null}],"portals":[],)"
        R"("pools":[{"col":1,"row":1,"elements":[{"type":12,"color":1,"slashCount":1}]}],)"
        R"("orderItem":[7],"orderQuantity":[2],"name":"","levelIndex":0})";
    // Comparing text rather than parsed objects is what makes key order count.
    EXPECT_EQ(levelMetaToJson(meta).dump(), expected);
}

// What only the cc1 dialect sets: gates, portals, exits, spawner outputs, ingredients.
TEST(LevelMetaJson, GatesPortalsAndOutputs) {
    LevelMeta meta;
    meta.width = 3;
    meta.height = 1;
    meta.ingredientsType = {1, 2};
    meta.ingredientsCount = {3, 4};
    meta.createGrids();
    for (int c = 0; c < 3; ++c) {
        GridMeta g;
        g.col = c;
        meta.slot(c, 0) = g;
    }
    meta.grid(0, 0)->pathNext_2 = Vector2Int{2, 0};
    meta.grid(0, 0)->pathDirection_2 = Vector2Int{1, 0};
    meta.grid(1, 0)->cannonOutput = std::vector<int>{0, 13};
    meta.grid(1, 0)->isCannon = true;
    meta.grid(2, 0)->isExit = true;
    meta.portals.push_back({{0, 0}, {2, 0}});
    meta.pools.clear();  // a dialect without pools

    const ordered_json out = levelMetaToJson(meta);
    EXPECT_EQ(out["ingredientsType"].dump(), "[1,2]");
    EXPECT_EQ(out["ingredientsCount"].dump(), "[3,4]");
    EXPECT_EQ(out["grids"][0]["gate"].dump(), R"({"to":[2,0],"dir":[1,0]})");
    EXPECT_EQ(out["grids"][1]["cannonOutput"].dump(), "[0,13]");
    EXPECT_TRUE(out["grids"][1]["isCannon"].get<bool>());
    EXPECT_TRUE(out["grids"][2]["isExit"].get<bool>());
    // A cell filled by hand has no element, while the manual reader above added a default one.
    EXPECT_TRUE(out["grids"][1]["elements"].empty());
    EXPECT_EQ(out["portals"].dump(), "[[[0,0],[2,0]]]");
    EXPECT_EQ(out["pools"].dump(), "[]");
    // Orders that were never set read back as null, whereas the cleared pools print as [].
    EXPECT_TRUE(out["orderItem"].is_null());
    EXPECT_TRUE(out["orderQuantity"].is_null());
}

}  // namespace
}  // namespace bonbon
