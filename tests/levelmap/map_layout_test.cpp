// Where levels stand on the map, before any part is loaded, and the part template files of
// the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/log.h"
#include "levelmap/map_layout.h"
#include "levelmap/part_template.h"
#include "platform/asset_packages.h"

namespace bonbon {
namespace {

// A default-built MapLayout is enough to turn a level number into a part and place, and a part
// into its centre height, so the layout tests load no package. The template tests then tie those
// tables to the data: the shipped JSON must equal what partTemplateJson generates, and the height
// and point count read back from it must equal the layout's own. Broken JSON goes straight to
// readPartTemplate as text. No test relies on state left by another.
const std::filesystem::path kDataDir = BONBON_SOURCE_DATA_DIR;

TEST(MapLayout, LevelsFindTheirPartAndPlace) {
    MapLayout layout;
    struct Case {
        int level, part, place;
    };
    // The cases sit on the seams between parts: part 1 starts at level 11, so level 21 is place 11
    // there and level 22 opens part 2. Places count from 1, parts from 0.
    for (Case c : {Case{1, 0, 1},
                   {10, 0, 10},
                   {11, 1, 1},
                   {21, 1, 11},
                   {22, 2, 1},
                   {34, 2, 13},
                   {35, 3, 1},
                   {1010, 100, 3},
                   {1017, 100, 10},
                   {1208, 119, 10}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(mapIndexOfLevel(layout, c.level), (MapIndex{c.part, c.place}));
        // The way back must give the same level: part 2 starts at 22, and 22 + 13 - 1 = 34.
        EXPECT_EQ(layout.partStartLevel(c.part) + c.place - 1, c.level);
    }
    EXPECT_EQ(layout.placeCount(), 1208);
}

TEST(MapLayout, ALevelBeyondThePartsIsPlaceOneOfPartZero) {
    MapLayout layout;
    // Level 1209 is one past the last place. The fallback equals the answer for level 1, so only
    // the logged error tells them apart.
    for (int level : {0, 1209, 5000}) {
        log::Capture log;
        EXPECT_EQ(mapIndexOfLevel(layout, level), (MapIndex{0, 1}));
        EXPECT_TRUE(log.hasError(fmt::format("no level {0} ", level)));
    }
}

TEST(MapLayout, PartsStackUpwardsFromPartZerosCentre) {
    MapLayout layout;
    EXPECT_EQ(layout.partFabIndex[0], 0);
    EXPECT_EQ(layout.partFabIndex[1], 1);
    EXPECT_EQ(layout.partFabIndex[21], 21);
    EXPECT_EQ(layout.partFabIndex[22], 1);
    // Template 0 serves part 0 alone and the later parts cycle through 1 to 21: 118 % 21 + 1 = 14.
    EXPECT_EQ(layout.partFabIndex[119], (119 - 1) % 21 + 1);
    EXPECT_FLOAT_EQ(layout.partsPositions[0], 0);
    // Part 1 (14.25 high) sits on top of part 0 (18 high).
    EXPECT_FLOAT_EQ(layout.partsPositions[1], 9 + 14.25f / 2);
    for (int i = 1; i < MapLayout::PartCount; ++i) {
        // Neighbouring centres lie half of each height apart, so parts neither overlap nor leave a
        // gap.
        EXPECT_FLOAT_EQ(layout.partsPositions[i] - layout.partsPositions[i - 1],
                        (layout.partHeight(i) + layout.partHeight(i - 1)) / 2);
    }
    float sum = 0;
    for (int i = 0; i < MapLayout::PartCount; ++i) {
        sum += layout.partHeight(i);
    }
    EXPECT_FLOAT_EQ(layout.totalHeight, sum);
}

// The packages the game ships are the ones the drawn templates give, and the map's tables
// agree with them.
TEST(MapPartTemplates, ShippedFilesMatchTheDrawnTemplatesAndTheTables) {
    MapLayout layout;
    AssetPackages packages(kDataDir);
    for (int t = 0; t < MapLayout::FabCount; ++t) {
        SCOPED_TRACE(t);
        auto package = packages.load(fmt::format("map/{0}", t));
        ASSERT_TRUE(package) << package.error();
        const std::string* file = package.value()->file(partTemplateName(t) + ".json");
        ASSERT_NE(file, nullptr);
        // The comparison is of the whole text, so even a formatting change in the generator means
        // writing the packages again.
        EXPECT_EQ(*file, partTemplateJson(t)) << "run bonbon-lab map-parts data/packages";
        auto tmpl = readPartTemplate(*file, t);
        ASSERT_TRUE(tmpl) << tmpl.error();
        EXPECT_FLOAT_EQ(tmpl.value().height, layout.DesignPartHeight[t]);
        EXPECT_EQ(static_cast<int>(tmpl.value().points.size()), layout.fabLevelCount[t]);
    }
    EXPECT_TRUE(packages.load("map/share"));
}

TEST(MapPartTemplates, BadFilesAreRefusedWithTheirFault) {
    struct Case {
        const char* json;
        const char* fault;
    };
    // Point numbers in the messages count from 0, so the short second point is reported as point
    // 1.
    for (Case c :
         {Case{"[1, 2]", "part template p_map_4 is not a JSON object"},
          {"{\"points\": []}", "part template p_map_4 has no positive \"height\""},
          {"{\"height\": -2, \"points\": []}", "part template p_map_4 has no positive \"height\""},
          {"{\"height\": 14.25}", "part template p_map_4 has no \"points\" list"},
          {"{\"height\": 14.25, \"points\": [[1, 2], [3]]}",
           "part template p_map_4: point 1 is not [x, y]"},
          {"{\"height\": 14.25, \"points\": [[1, \"a\"]]}",
           "part template p_map_4: point 0 is not [x, y]"},
          {"not json", "part template p_map_4 is not a JSON object"}}) {
        // The 4 supplies the p_map_4 in each message.
        auto r = readPartTemplate(c.json, 4);
        ASSERT_FALSE(r) << c.json;
        EXPECT_EQ(r.error(), c.fault);
    }
}

}  // namespace
}  // namespace bonbon
