/*
 * Checks how a level file's dialect is told and that the reader made for a dialect fills a level
 * description. The dialect is guessed from the path first and from the JSON content second, and it
 * also converts to and from a numeric code and a name.
 */
#include "leveldata/readers.h"

#include <gtest/gtest.h>

namespace bonbon {
namespace {

using nlohmann::json;

TEST(Readers, DialectFromFolderThenTileMap) {
    const json plain = json::parse(R"({"width": 3})");
    const json tiles = json::parse(R"({"tileMap": []})");
    // The folder outranks the content: a tileMap would otherwise point to Cc1.
    EXPECT_EQ(guessDialect("data/levels/manual/g_1.json", tiles), LevelDialect::Manual);
    EXPECT_EQ(guessDialect("/x/cc1/1_1_1.json", plain), LevelDialect::Cc1);
    EXPECT_EQ(guessDialect("cc1/1_1_1.json", plain), LevelDialect::Cc1);
    EXPECT_EQ(guessDialect("/tmp/mine.json", tiles), LevelDialect::Cc1);
    EXPECT_EQ(guessDialect("/tmp/mine.json", plain), LevelDialect::Manual);
    // A root that is no object has no keys to look up, and must fall back to Manual instead of
    // throwing.
    EXPECT_EQ(guessDialect("mine.json", json::array()), LevelDialect::Manual);
    // Only the folder the file lies in counts.
    EXPECT_EQ(guessDialect("/cc1/other/mine.json", plain), LevelDialect::Manual);
}

TEST(Readers, SrcCodesAndNames) {
    EXPECT_EQ(srcCode(LevelDialect::Manual), 0);
    EXPECT_EQ(srcCode(LevelDialect::Cc1), 1);
    EXPECT_EQ(dialectOfSrc(0), LevelDialect::Manual);
    EXPECT_EQ(dialectOfSrc(1), LevelDialect::Cc1);
    // A code outside the two known ones reads as Cc1, so this direction has no failure result.
    EXPECT_EQ(dialectOfSrc(7), LevelDialect::Cc1);
    EXPECT_EQ(parseDialect("manual"), LevelDialect::Manual);
    EXPECT_EQ(parseDialect("cc1"), LevelDialect::Cc1);
    // Names must match in case, and an unknown one gives an empty result rather than a default.
    EXPECT_FALSE(parseDialect("Manual"));
    EXPECT_EQ(dialectName(LevelDialect::Cc1), "cc1");
}

TEST(Readers, ManualReaderReadsAManualLevel) {
    auto reader = makeLevelMetaBuilder(LevelDialect::Manual);
    // Must stop the test here, as the reader is taken out of the result below.
    ASSERT_TRUE(reader.ok()) << reader.error();
    LevelMeta meta;
    const Status s = reader.value()->build(meta, json::parse(R"({"colorNum": 4, "width": 1,
        "height": 1, "moveLimit": 3, "scoreTargets": [1, 2, 3], "gameMode": 0,
        "grids": [{"col": 0, "row": 0}]})"));
    ASSERT_TRUE(s.ok()) << s.error();
    EXPECT_EQ(meta.colorNum, 4);
    ASSERT_NE(meta.grid(0, 0), nullptr);
}

}  // namespace
}  // namespace bonbon
