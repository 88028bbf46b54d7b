// The bot's agents and runs on small level files.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "leveldata/readers.h"
#include "tools/bot/bot_batch.h"

namespace bonbon::bot {
namespace {

LevelMeta loadFixture(const std::string& name) {
    std::ifstream in(std::string(BONBON_TEST_DIR) + "/levels/" + name);
    auto doc = nlohmann::json::parse(in);
    doc["src"] = srcCode(LevelDialect::Manual);
    auto meta = readLevelDocument(doc);
    EXPECT_TRUE(meta) << name << ": " << (meta ? "" : meta.error());
    return meta ? std::move(meta.value()) : LevelMeta{};
}

// Every swap offered is taken by the level, and no taken swap is missing from the list.
TEST(LegalSwaps, AreExactlyTheSwapsTheLevelTakes) {
    const LevelMeta meta = loadFixture("ice_7x7.json");
    LevelFork fork(meta, RunSeeds{7}, lab::kFileLevelNo, {}, PresenterTiming::Instant);
    auto real = fork.start();
    ASSERT_NE(real, nullptr);
    const auto legal = legalSwaps(real->logic);
    ASSERT_FALSE(legal.empty());
    const auto& ctx = real->ctx();
    for (int row = 0; row < ctx.height; ++row) {
        for (int col = 0; col < ctx.width; ++col) {
            for (const Vector2Int d : {Vector2Int{1, 0}, Vector2Int{0, 1}}) {
                if (col + d.x >= ctx.width || row + d.y >= ctx.height) {
                    continue;
                }
                lab::PlayMove m;
                m.from = {col, row};
                m.to = {col + d.x, row + d.y};
                const bool offered = std::any_of(legal.begin(), legal.end(), [&](const auto& l) {
                    return l.from == m.from && l.to == m.to;
                });
                auto copy = fork.fork(ForkSeeds{1, 2, 3});
                ASSERT_NE(copy, nullptr);
                EXPECT_EQ(copy->play(m), offered) << moveText(m);
            }
        }
    }
}

}  // namespace
}  // namespace bonbon::bot
