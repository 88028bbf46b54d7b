/*
 * Checks the catalogue that maps level ids 1 to 1010 to their source files, and the arithmetic
 * that turns level numbers into episodes, titles and file names. The catalogue tests share a
 * fixture whose config is built by init() before each test; they look entries up by id and turn
 * them into paths with resourcePath. The remaining tests call the cc1 number functions and the
 * loader's episode rule directly. Two ways of counting meet here: catalogue ids and cc1 numbers
 * start at 1, while the loader's level numbers start at 0.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "leveldata/level_config.h"
#include "leveldata/level_data_loader.h"

namespace bonbon {
namespace {

class Catalogue : public ::testing::Test {
  protected:
    // Lookups find nothing until init() has run, as the unbuilt config in a later test shows.
    void SetUp() override { config.init(); }
    LevelConfig config;
};

TEST_F(Catalogue, EntriesOfKnownLevels) {
    struct Case {
        int level;
        int src;
        const char* path;
        bool hard;
    };
    // Ids and cc1 numbers drift apart: manual levels take up ids, and skipped cc1 numbers get
    // none. Level 9 is cc1 number 6 because ids 1, 2 and 8 are manual. Level 1010 is number 1127,
    // which is 1010 less 5 manual levels plus 122 skipped numbers.
    const Case cases[] = {
        {1, 0, "manual/g_1", false},        {2, 0, "manual/g_2", false},
        {3, 1, "cc1/1_1_1", false},         {7, 1, "cc1/1_5_5", false},
        {8, 0, "manual/g_3", false},        {9, 1, "cc1/1_6_6", false},
        {14, 0, "manual/g_4", false},       {15, 1, "cc1/2_1_11", false},
        {24, 1, "cc1/3_1_21", false},       {25, 1, "cc1/3_2_22", false},
        {26, 1, "cc1/3_3_23", true},        {123, 0, "manual/g_5", false},
        {1010, 1, "cc1/76_12_1127", false},
    };
    for (const auto& c : cases) {
        const LevelConfigItem* item = config.item(c.level);
        ASSERT_NE(item, nullptr) << c.level;
        EXPECT_EQ(item->id, c.level);
        EXPECT_EQ(item->src, c.src) << c.level;
        EXPECT_EQ(resourcePath(*item), c.path) << c.level;
        EXPECT_EQ(item->hard, c.hard) << c.level;
    }
}

TEST_F(Catalogue, HoldsEveryLevelOnceInOrder) {
    ASSERT_EQ(config.levelMax, 1010);
    ASSERT_EQ(config.levels.size(), 1010u);
    std::set<std::string> paths;
    int manual = 0;
    int hard = 0;
    for (std::size_t i = 0; i < config.levels.size(); ++i) {
        const auto& item = config.levels[i];
        // An entry with id n sits at index n - 1, without gaps.
        EXPECT_EQ(item.id, static_cast<int>(i) + 1);
        paths.insert(resourcePath(item));
        manual += item.src == LevelConfigItem::kSrcManual ? 1 : 0;
        hard += item.hard ? 1 : 0;
        if (item.src == LevelConfigItem::kSrcManual) {
            EXPECT_FALSE(item.hard) << item.id;
        }
    }
    // As many distinct paths as levels means that no source file is used twice.
    EXPECT_EQ(paths.size(), 1010u);
    EXPECT_EQ(manual, 5);
    EXPECT_EQ(hard, 208);  // every hard cc1 number belongs to some level
}

TEST(Cc1Numbers, SkipAndHardListsAreDisjointAndComplete) {
    int skipped = 0;
    int hard = 0;
    // The range runs past 1127, the highest number in the catalogue, so a stray entry just above
    // it would change the totals.
    for (int n = 1; n <= 1200; ++n) {
        skipped += cc1Skipped(n) ? 1 : 0;
        hard += cc1Hard(n) ? 1 : 0;
        EXPECT_FALSE(cc1Skipped(n) && cc1Hard(n)) << n;
    }
    EXPECT_EQ(skipped, 122);
    EXPECT_EQ(hard, 208);
    for (int n : {20, 606, 607, 846, 853, 861, 1038, 1039, 1076}) {
        EXPECT_TRUE(cc1Skipped(n)) << n;
    }
    // Several of these are direct neighbours of skipped numbers, such as 605 and 608 around 606
    // and 607, and so catch a range that is off by one.
    for (int n : {19, 21, 605, 608, 845, 862, 1077, 1127}) {
        EXPECT_FALSE(cc1Skipped(n)) << n;
    }
}

TEST(Cc1Numbers, FileNames) {
    // A name is episode, place in the episode, and running number. The first two episodes hold 10
    // levels and later ones 15, so 1127 lies 1107 past the first 20: 73 full episodes and 12 more,
    // giving 76_12.
    const std::pair<int, const char*> cases[] = {
        {1, "1_1_1"},   {10, "1_10_10"}, {11, "2_1_11"}, {20, "2_10_20"},
        {21, "3_1_21"}, {35, "3_15_35"}, {36, "4_1_36"}, {1127, "76_12_1127"},
    };
    for (const auto& [n, name] : cases) {
        EXPECT_EQ(cc1FileName(n), name) << n;
    }
}

TEST_F(Catalogue, NumbersOutsideTheCatalogueHaveNoEntry) {
    for (int id : {0, -1, 1011, 100000}) {
        EXPECT_EQ(config.item(id), nullptr) << id;
    }
    LevelConfig unbuilt;
    EXPECT_EQ(unbuilt.item(1), nullptr);
}

TEST(EpisodeArithmetic, Table) {
    using L = LevelDataLoader;
    struct Case {
        int levelNo;
        int ep;
        int level;
    };
    // Level 34 is 14 past the start of episode 2 at 20, and 35 opens episode 3. From 200 on the
    // answer is episode 14 with level -1, meaning there is no such level.
    const Case cases[] = {
        {0, 0, 0},   {9, 0, 9},  {10, 1, 0},    {19, 1, 9},    {20, 2, 0},
        {34, 2, 14}, {35, 3, 0}, {199, 13, 14}, {200, 14, -1}, {5000, 14, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(L::getEp(c.levelNo), c.ep) << c.levelNo;
        EXPECT_EQ(L::getLevel(c.levelNo), c.level) << c.levelNo;
        // The way back is checked only for real levels, since -1 cannot be turned into a number
        // again.
        if (c.level >= 0) {
            EXPECT_EQ(L::levelNo(c.ep, c.level), c.levelNo);
        }
    }
    EXPECT_EQ(L::getEpStart(0), 0);
    EXPECT_EQ(L::getEpStart(2), 20);
    EXPECT_EQ(L::getEpStart(14), 200);
    // Episodes past the end are held at 200, one beyond the last level.
    EXPECT_EQ(L::getEpStart(99), 200);
}

TEST(EpisodeArithmetic, TitlesFileNamesAndNext) {
    // Every load fails, so the answers below must come from arithmetic alone.
    struct NoAssets : AssetLoader {
        Result<std::string> loadText(std::string_view) override { return Error{"none"}; }
    } assets;
    LevelDataLoader loader(assets);
    EXPECT_EQ(loader.levelMax(), 200);
    EXPECT_EQ(loader.levelTitle(20), "Level 3-1");
    EXPECT_EQ(loader.levelTitle(0), "Level 1-1");
    EXPECT_EQ(loader.getLevelFileName(20), "3_1_21");
    EXPECT_EQ(loader.getLevelFileName(0), "1_1_1");
    EXPECT_EQ(loader.getLevelFileName(199), "14_15_200");
    EXPECT_EQ(loader.nextLevel(0), 1);
    EXPECT_EQ(loader.nextLevel(198), 199);
    // 199 is the last level, and -1 says that nothing follows it.
    EXPECT_EQ(loader.nextLevel(199), -1);
    // Up to its 200 numbers the episode rule names the same files as the catalogue's.
    for (int levelNo = 0; levelNo < 200; ++levelNo) {
        EXPECT_EQ(loader.getLevelFileName(levelNo), cc1FileName(levelNo + 1));
    }
}

}  // namespace
}  // namespace bonbon
