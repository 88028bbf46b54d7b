/*
 * Checks how a level number becomes a JSON document or a one-line error. Fixture tests put small
 * files into a temporary folder, and load() reads them back through a FileAssetLoader and a
 * LevelDataLoader that gets a copy of the catalogue set up in SetUp. The LevelDocument tests need
 * no folder and call the parsing and path functions directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "leveldata/level_data_loader.h"
#include "platform/headless/file_asset_loader.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

namespace fs = std::filesystem;

// A data folder made for one test and removed after it.
class LoaderTest : public ::testing::Test {
  protected:
    void SetUp() override { config.init(); }

    // Takes a path relative to the temporary folder. The parent folders are made first because an
    // ofstream does not create them, and binary mode keeps the bytes as given.
    void write(const std::string& rel, const std::string& text) {
        const fs::path p = tmp / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    // Builds new loaders for this one call, so a test may write more files between two loads.
    Result<nlohmann::json> load(int level) {
        FileAssetLoader assets(tmp.path());
        LevelDataLoader loader(assets);
        loader.config = config;
        return loader.load(level);
    }

    test::TempDir tmp;
    LevelConfig config;
};

TEST_F(LoaderTest, MarksTheDocumentWithDialectAndHardFlag) {
    write("levels/manual/g_1.json", R"({"width": 3, "src": 7, "isHard": true})");
    write("levels/cc1/3_3_23.json", R"({"tileMap": []})");
    write("levels/cc1/76_12_1127.json", R"({"src": "x"})");

    auto manual = load(1);
    ASSERT_TRUE(manual.ok()) << manual.error();
    EXPECT_EQ(manual.value()["width"], 3);
    // The file says 7 and true; the loader's marks replace both, while width passes through
    // untouched.
    EXPECT_EQ(manual.value()["src"], 0);
    EXPECT_EQ(manual.value()["isHard"], false);

    auto hard = load(26);
    ASSERT_TRUE(hard.ok()) << hard.error();
    EXPECT_EQ(hard.value()["src"], 1);
    EXPECT_EQ(hard.value()["isHard"], true);
    EXPECT_TRUE(hard.value().contains("tileMap"));

    auto last = load(1010);
    ASSERT_TRUE(last.ok()) << last.error();
    EXPECT_EQ(last.value()["src"], 1);
    EXPECT_EQ(last.value()["isHard"], false);
}

TEST_F(LoaderTest, ErrorLinesNameTheLevelThePathAndTheFault) {
    // The text ends after 13 characters with the array still open, so the parser complains at
    // column 14.
    write("levels/cc1/2_1_11.json", R"({"tileMap": [)");
    write("levels/cc1/3_1_21.json", R"([1, 2])");
    write("levels/cc1/3_2_22.json", "");
    write("levels/cc1/1_2_2.json", R"("text")");
    // A folder under the level's file name gives a different error from a missing path.
    fs::create_directories(tmp / "levels/cc1/1_3_3.json");

    struct Case {
        int level;
        std::string expected;  // the whole line, or its beginning for parse faults
        bool prefix;
    };
    const Case cases[] = {
        {3, "level 3 (cc1/1_1_1): missing file", false},
        {15, "level 15 (cc1/2_1_11): not JSON: parse error at line 1, column 14", true},
        {25, "level 25 (cc1/3_2_22): not JSON: ", true},
        {24, "level 24 (cc1/3_1_21): not an object (an array)", false},
        {4, "level 4 (cc1/1_2_2): not an object (\"text\")", false},
        {5, "level 5 (cc1/1_3_3): not a regular file", false},
        {0, "level 0: not in the catalogue (1 to 1010)", false},
        {-3, "level -3: not in the catalogue (1 to 1010)", false},
        {1011, "level 1011: not in the catalogue (1 to 1010)", false},
    };
    for (const auto& c : cases) {
        auto r = load(c.level);
        ASSERT_FALSE(r.ok()) << c.level;
        if (c.prefix) {
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the line begins with the expected text.
            EXPECT_EQ(r.error().rfind(c.expected, 0), 0u) << r.error();
        } else {
            EXPECT_EQ(r.error(), c.expected);
        }
        EXPECT_EQ(r.error().find('\n'), std::string::npos) << r.error();
    }
}

TEST_F(LoaderTest, AnUnbuiltCatalogueYieldsNothing) {
    // This loader is not given the fixture's catalogue, so even level 1 is refused, yet the
    // message still quotes the full range.
    FileAssetLoader assets(tmp.path());
    LevelDataLoader loader(assets);
    auto r = loader.load(1);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "level 1: not in the catalogue (1 to 1010)");
}

TEST(LevelDocument, ParsesObjectsOnly) {
    EXPECT_TRUE(parseLevelDocument(R"({"a": 1})").ok());
    EXPECT_EQ(parseLevelDocument("null").error(), "not an object (null)");
    EXPECT_EQ(parseLevelDocument("12").error(), "not an object (12)");
    EXPECT_EQ(parseLevelDocument("{} x").error().rfind("not JSON: ", 0), 0u);
    // 1e999 is beyond the range of a double and is refused instead of becoming infinity.
    EXPECT_EQ(parseLevelDocument(R"({"moveLimit": 1e999})").error(),
              "not JSON: number overflow parsing '1e999'");
    // Invalid UTF-8 inside a string is not JSON either.
    EXPECT_EQ(parseLevelDocument("{\"a\": \"\xff\"}").error().rfind("not JSON: ", 0), 0u);
}

TEST(LevelDocument, AssetPathsOfEntries) {
    EXPECT_EQ(levelAssetPath(LevelConfigItem(1, 0, "g_1", false)), "levels/manual/g_1.json");
    EXPECT_EQ(levelAssetPath(LevelConfigItem(24, 1, "3_1_21", false)), "levels/cc1/3_1_21.json");
}

}  // namespace
}  // namespace bonbon
