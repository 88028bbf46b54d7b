// The bot plays levels 1-5 from a fresh profile through the real screens (the map's node, the
// entry dialog, Play, the greedy agent's swaps, the won or lost dialog, Next or Retry)
// headless; the commands it gave, run as a script in the window under the offscreen driver,
// give the same lines.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/support/run_lab.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

TEST(ThroughUi, TheBotPlaysLevelsOneToFiveAndTheWindowReplaysItLineForLine) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::TempDir dir;
    setenv("BONBON_CACHE", (dir.path() / "cache").c_str(), 1);
    const std::string events = (dir.path() / "events.jsonl").string();
    const std::string script = (dir.path() / "bot.txt").string();
    const test::RunResult bot =
        test::runBuilt("bonbon-lab",
                       {"--quiet", "autoplay", "--through-ui", "--levels", "1-5", "--seed", "4",
                        "--events", events, "--script-out", script},
                       dir.path());
    ASSERT_EQ(bot.exitCode, 0) << bot.err;
    const auto results = test::lines(bot.out);
    ASSERT_EQ(results.size(), 6u) << bot.out;
    int wins = 0;
    for (int level = 1; level <= 5; ++level) {
        const auto line = nlohmann::json::parse(results[static_cast<std::size_t>(level - 1)]);
        EXPECT_EQ(line["level"], level);
        EXPECT_GE(line["attempts"].get<int>(), 1);
        wins += line["won"].get<bool>() ? 1 : 0;
    }
    EXPECT_GE(wins, 3) << "the greedy bot wins most of the first levels";
    const auto summary = nlohmann::json::parse(results.back());
    EXPECT_EQ(summary["levels"], 5);
    EXPECT_GT(summary["frames"].get<long>(), 0);

    // Every command of the bot played in the window, with the same seed and adverts.
    const test::RunResult window = test::runBuilt(
        "bonbon",
        {"--no-audio", "--size", "540x960", "--ads", "none", "--seed", "4", "--profile",
         (dir.path() / "window-profile").string(), "--script", script},
        dir.path());
    ASSERT_EQ(window.exitCode, 0) << window.err;
    auto headless = test::lines(test::slurp(events));
    auto shown = test::lines(window.out);
    ASSERT_FALSE(headless.empty());
    // The runs end alike but for the last state line: the bot asks once more before it stops.
    ASSERT_EQ(headless.size(), shown.size());
    headless.pop_back();
    shown.pop_back();
    EXPECT_EQ(headless, shown);
}

}  // namespace
}  // namespace bonbon
