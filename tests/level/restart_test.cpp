// A restart plays the level as the file gives it: the spawn pools the last attempt dealt out
// are full again (level 8 deals two colour bombs from its pools).
#include <gtest/gtest.h>

#include <cstddef>

#include "game/level_launch.h"
#include "platform/headless/file_asset_loader.h"
#include "view/headless/level_player.h"

namespace bonbon {
namespace {

std::size_t poolEntries(const LevelMeta& meta) {
    std::size_t n = 0;
    for (const auto& pool : meta.pools) {
        n += pool.size();
    }
    return n;
}

TEST(Restart, EveryStartBeginsWithTheFilesOwnPools) {
    FileAssetLoader assets(BONBON_SOURCE_DATA_DIR);
    LevelLaunch launch(assets);
    auto level = launch.level(8);
    ASSERT_TRUE(level) << level.error();
    const std::size_t full = poolEntries(level.value().pristine);
    ASSERT_GT(full, 0u);

    LevelPlayer player(PresenterTiming::Instant, 1, 8);
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(player.start(level.value()));
        EXPECT_EQ(poolEntries(*player.ctx().meta), full) << "attempt " << attempt;
        player.settle();
        PlayMove move;
        for (int m = 0; m < 8 && player.ctx().state == LevelStateID::Idle && player.firstSwap(move);
             ++m) {
            player.play(move);
            player.settle();
        }
        EXPECT_LT(poolEntries(*player.ctx().meta), full) << "the moves dealt from the pools";
    }
    EXPECT_EQ(poolEntries(level.value().pristine), full) << "the launched level is untouched";
}

}  // namespace
}  // namespace bonbon
