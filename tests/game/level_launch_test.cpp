// The level launch hands levels out as the game does: catalogue levels read by their dialect's
// reader, a hard level with its extra moves, boosters and props open by the level number, and
// a pristine description every start copies.
#include "game/level_launch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/file_asset_loader.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

struct LevelLaunchTest : ::testing::Test {
    FileAssetLoader assets{BONBON_SOURCE_DATA_DIR};
    LevelLaunch launch{assets};
};

TEST_F(LevelLaunchTest, CatalogueLevelsGetTheLoadRules) {
    // Level 1 is the manual first level; 26 and 31 are hard cc1 levels; 24 an ordinary one.
    struct Case {
        int level;
        bool hard;
    };
    for (const Case c : {Case{1, false}, Case{24, false}, Case{26, true}, Case{31, true}}) {
        auto doc = launch.loader().load(c.level);
        ASSERT_TRUE(doc) << doc.error();
        auto read = readLevelDocument(doc.value());
        ASSERT_TRUE(read) << read.error();
        auto launched = launch.level(c.level);
        ASSERT_TRUE(launched) << launched.error();
        EXPECT_EQ(launched.value().number, c.level);
        EXPECT_EQ(launched.value().pristine.isHard, c.hard) << "level " << c.level;
        EXPECT_EQ(launched.value().pristine.moveLimit,
                  read.value().moveLimit + (c.hard ? GameDelegate::kHardExtraMoves : 0))
            << "level " << c.level;
    }
}

TEST_F(LevelLaunchTest, WhatCannotBeHadIsNamed) {
    EXPECT_EQ(launch.level(0).error().rfind("level 0", 0), 0u) << launch.level(0).error();
    EXPECT_EQ(launch.level(1011).error().rfind("level 1011", 0), 0u);

    test::TempDir dir;
    const auto missing = (dir.path() / "none.json").string();
    auto a = LevelLaunch::file(missing);
    ASSERT_FALSE(a);
    EXPECT_EQ(a.error().rfind(missing + ": ", 0), 0u) << a.error();

    const auto broken = (dir.path() / "broken.json").string();
    std::ofstream(broken) << R"({"gameMode": 0, "colorNum": 5)";
    auto b = LevelLaunch::file(broken);
    ASSERT_FALSE(b);
    EXPECT_EQ(b.error().rfind(broken + ": not JSON", 0), 0u) << b.error();
}

TEST_F(LevelLaunchTest, AFileIsPlayedAsTheLevelItIsGiven) {
    const auto path = std::string(BONBON_SOURCE_DATA_DIR) + "/levels/cc1/3_3_23.json";
    auto asLast = LevelLaunch::file(path);
    ASSERT_TRUE(asLast) << asLast.error();
    EXPECT_EQ(asLast.value().number, kFileLevelNo);
    // A file outside the catalogue is never hard, whatever it says.
    EXPECT_FALSE(asLast.value().pristine.isHard);
    auto asFive = LevelLaunch::file(path, 5);
    ASSERT_TRUE(asFive);
    EXPECT_EQ(asFive.value().number, 5);
}

TEST(GameDelegate, BoostersAndPropsOpenByLevel) {
    const GameDelegate& d = LevelLaunch::defaultEdition();
    struct Case {
        int level;
        std::array<bool, 3> specs;
        std::array<bool, 3> props;
        std::array<int, 3> counts;
    };
    const Case cases[] = {
        {1, {false, false, false}, {true, false, false}, {2, 2, 1}},
        {6, {true, false, false}, {true, false, false}, {2, 2, 1}},
        {11, {true, true, false}, {true, true, false}, {2, 2, 1}},
        {21, {true, true, true}, {true, true, true}, {2, 2, 1}},
        {50, {true, true, true}, {true, true, true}, {3, 3, 1}},
        {100, {true, true, true}, {true, true, true}, {4, 4, 2}},
        {1010, {true, true, true}, {true, true, true}, {19, 19, 9}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(d.openSpec(c.level, i), c.specs[k]) << "level " << c.level << " spec " << i;
            EXPECT_EQ(d.openProp(c.level, i), c.props[k]) << "level " << c.level << " prop " << i;
            EXPECT_EQ(d.maxPropCount(c.level, i), c.counts[k])
                << "level " << c.level << " prop " << i;
        }
    }
    // A booster or prop number outside 0-2 is never open and allows nothing.
    for (const int bad : {-1, 3}) {
        EXPECT_FALSE(d.openSpec(1010, bad));
        EXPECT_FALSE(d.openProp(1010, bad));
        EXPECT_EQ(d.maxPropCount(1010, bad), 0);
    }
}

}  // namespace
}  // namespace bonbon
