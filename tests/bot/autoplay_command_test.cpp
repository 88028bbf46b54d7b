// bonbon-lab autoplay and bench as a user runs them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_lab.h"
#include "tests/support/temp_dir.h"

namespace bonbon::test {
namespace {

const std::string kIce = std::string(BONBON_TEST_DIR) + "/levels/ice_7x7.json";

std::vector<nlohmann::json> jsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// Every logged run replays through `play` to the same final board from its seed and moves.
TEST(AutoplayCommand, LoggedRunsReplayThroughPlay) {
    TempDir dir;
    const auto autoplay = runBuilt(
        "bonbon-lab",
        {"--quiet", "autoplay", kIce, "--runs", "2", "--agent", "greedy", "--seed", "4", "--log"},
        dir.path());
    const auto lines = jsonLines(autoplay.out);
    ASSERT_EQ(lines.size(), 4u) << autoplay.out << autoplay.err;
    for (int run = 0; run < 2; ++run) {
        const auto& line = lines[static_cast<std::size_t>(run)];
        ASSERT_TRUE(line.contains("moves"));
        const auto play = runBuilt(
            "bonbon-lab",
            {"--quiet", "play", kIce, "--instant", "--seed",
             std::to_string(line["seed"].get<long>()), "--moves", line["moves"].get<std::string>()},
            dir.path());
        ASSERT_EQ(play.exitCode, 0) << play.err;
        const auto last = jsonLines(play.out).back();
        EXPECT_EQ(last["hash"], line["hash"]) << "run " << run + 1;
        EXPECT_EQ(last["score"], line["score"]) << "run " << run + 1;
    }
    EXPECT_EQ(lines[2]["runs"], 2);
    EXPECT_EQ(lines[3]["runs"], 2);
}

// Bad arguments are refused with a line naming them.
TEST(AutoplayCommand, RefusesBadArguments) {
    TempDir dir;
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"autoplay"}, "give a level file"},
        {{"autoplay", "--levels", "5-2"}, "--levels 5-2"},
        {{"autoplay", "--level", "3", "--agent", "clever"}, "--agent"},
        {{"autoplay", "--level", "3", "--jobs", "0"}, "--jobs"},
        {{"autoplay", "--level", "3", "--specs", "7"}, "--specs"},
        {{"bench", "--fast"}, "--fast"},
    };
    for (const auto& [args, expected] : cases) {
        const auto r = runBuilt("bonbon-lab", args, dir.path());
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace bonbon::test
