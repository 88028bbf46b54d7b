// `bonbon --level N --seed S --moves LIST` as people run it (offscreen): the same lines, the
// state hash included, as `bonbon-lab play` prints for the same level, seed and moves; and the
// one-line errors of bad arguments.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "game/level_launch.h"
#include "platform/headless/file_asset_loader.h"
#include "tests/support/run_lab.h"
#include "tests/support/temp_dir.h"
#include "view/headless/level_player.h"

namespace bonbon {
namespace {

// Moves a player could make: the first swap the engine takes, each time the level is idle,
// played headless with the game's waits.
std::string firstSwaps(int level, std::uint32_t seed, int count) {
    FileAssetLoader assets(BONBON_SOURCE_DATA_DIR);
    LevelLaunch launch(assets);
    auto launched = launch.level(level);
    EXPECT_TRUE(launched) << launched.error();
    if (!launched) {
        return {};
    }
    LevelPlayer player(PresenterTiming::Timed, seed, launched.value().number);
    EXPECT_TRUE(player.start(launched.value()));
    player.settle();
    std::string list;
    PlayMove move;
    for (int k = 0; k < count && player.ctx().state == LevelStateID::Idle; ++k) {
        if (!player.firstSwap(move)) {
            break;
        }
        player.play(move);
        player.settle();
        if (!list.empty()) {
            list += ';';
        }
        list += fmt::format("{0},{1}>{2},{3}", move.from.x, move.from.y, move.to.x, move.to.y);
    }
    return list;
}

class LevelWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("BONBON_CACHE", (dir.path() / "cache").c_str(), 1);
    }
    test::TempDir dir;
};

struct Replay {
    int level;
    const char* what;
};

// A manual level with spawn pools, a cc1 level with portals and gates, a timed level, a cake
// level, a level with coconuts and fish.
const Replay kReplays[] = {
    {8, "manual, pools"}, {177, "portals and gates"}, {42, "timed"},
    {226, "cake"},        {407, "coconuts and fish"},
};

TEST_F(LevelWindow, MovesEndInTheSameLinesAsTheHeadlessPlay) {
    constexpr std::uint32_t seed = 5;
    for (const Replay& r : kReplays) {
        SCOPED_TRACE(fmt::format("level {0} ({1})", r.level, r.what));
        const std::string moves = firstSwaps(r.level, seed, 6);
        ASSERT_FALSE(moves.empty());
        const std::vector<std::string> common{
            "--level", std::to_string(r.level), "--seed", std::to_string(seed), "--moves", moves};
        std::vector<std::string> window{"--no-audio", "--size", "540x960"};
        window.insert(window.end(), common.begin(), common.end());
        std::vector<std::string> lab{"--quiet", "play"};
        lab.insert(lab.end(), common.begin(), common.end());
        const test::RunResult shown = test::runBuilt("bonbon", window, dir.path());
        const test::RunResult played = test::runBuilt("bonbon-lab", lab, dir.path());
        ASSERT_EQ(shown.exitCode, 0) << shown.err;
        ASSERT_EQ(played.exitCode, 0) << played.err;
        EXPECT_NE(test::lastLine(shown.out).find("\"hash\""), std::string::npos) << shown.out;
        EXPECT_EQ(test::lines(shown.out), test::lines(played.out));
    }
}

TEST_F(LevelWindow, BadArgumentsAreOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--level", "0"}, "--level needs a level number"},
        {{"--level", "2000"}, "level 2000"},
        {{"--file", (dir.path() / "missing.json").string()}, "missing.json"},
        {{"--level", "1", "--moves", "1,1>3,1"}, "--moves: move 1 '1,1>3,1'"},
        {{"--level", "1", "--seed", "x"}, "--seed needs a number"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--no-audio"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::RunResult run = test::runBuilt("bonbon", args, dir.path());
        SCOPED_TRACE(c.says);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(test::lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

}  // namespace
}  // namespace bonbon
