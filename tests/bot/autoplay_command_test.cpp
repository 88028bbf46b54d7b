// bonbon-lab autoplay and bench as a user runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_lab.h"
#include "tests/support/temp_dir.h"

namespace bonbon::test {
namespace {

const std::string kIce = std::string(BONBON_TEST_DIR) + "/levels/ice_7x7.json";
const std::string kTimed = std::string(BONBON_TEST_DIR) + "/levels/timed_6x6.json";

std::vector<nlohmann::json> jsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// The `play` arguments of a logged run as separate words: the words before `--moves`, then
// `--moves` and the list (which the line quotes for a shell).
std::vector<std::string> playArgs(const nlohmann::json& line) {
    const std::string play = line["play"].get<std::string>();
    const auto moves = play.find(" --moves '");
    EXPECT_NE(moves, std::string::npos) << play;
    std::vector<std::string> args{"--quiet", "play"};
    std::istringstream words(play.substr(0, moves));
    for (std::string w; words >> w;) {
        args.push_back(w);
    }
    args.push_back("--moves");
    args.push_back(line["moves"].get<std::string>());
    return args;
}

// The output without what depends on the clock or the thread count.
std::vector<nlohmann::json> withoutTimings(const std::string& text) {
    auto lines = jsonLines(text);
    for (auto& line : lines) {
        line.erase("msPerRun");
        line.erase("wallMs");
        line.erase("runMs");
        line.erase("cpuMs");
        line.erase("jobs");
    }
    return lines;
}

// Levels come out in level order, each after its run lines, and the same whatever the
// number of threads that played them.
TEST(AutoplayCommand, StreamsLevelsInOrderWhateverTheThreadCount) {
    TempDir dir;
    auto run = [&](const std::string& jobs) {
        return runBuilt("bonbon-lab",
                        {"--quiet", "autoplay", "--levels", "1-4", "--runs", "2", "--agent",
                         "random", "--seed", "3", "--log", "--jobs", jobs},
                        dir.path());
    };
    const auto one = run("1");
    const auto four = run("4");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    ASSERT_EQ(four.exitCode, 0) << four.err;
    const auto lines = withoutTimings(one.out);
    EXPECT_EQ(lines, withoutTimings(four.out));
    ASSERT_EQ(lines.size(), 4u * 3u + 1u) << one.out;
    for (std::size_t level = 0; level < 4; ++level) {
        const auto* block = &lines[level * 3];
        EXPECT_EQ(block[0]["run"], 1);
        EXPECT_EQ(block[1]["run"], 2);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(block[k]["level"], level + 1);
        }
        EXPECT_EQ(block[2]["runs"], 2);
    }
    EXPECT_EQ(lines.back()["levels"], 4);
}

// On a timed level the bot thinks before each move; its logged `play` arguments carry the
// thinking time and replay the run to the same final board, which a replay without thinking
// does not reach.
TEST(AutoplayCommand, TimedRunsReplayWithTheirThinkingTime) {
    TempDir dir;
    const auto autoplay = runBuilt(
        "bonbon-lab",
        {"--quiet", "autoplay", kTimed, "--runs", "2", "--agent", "greedy", "--seed", "2", "--log"},
        dir.path());
    ASSERT_EQ(autoplay.exitCode, 0) << autoplay.err;
    const auto lines = jsonLines(autoplay.out);
    ASSERT_EQ(lines.size(), 4u) << autoplay.out;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run + 1);
        const auto& line = lines[static_cast<std::size_t>(run)];
        EXPECT_NE(line["play"].get<std::string>().find(" --think 5 "), std::string::npos)
            << line["play"];
        EXPECT_NE(line["result"], "None");
        auto args = playArgs(line);
        const auto replay = runBuilt("bonbon-lab", args, dir.path());
        ASSERT_EQ(replay.exitCode, 0) << replay.err;
        const auto last = jsonLines(replay.out).back();
        EXPECT_EQ(last["hash"], line["hash"]);
        EXPECT_EQ(last["result"], line["result"]);

        const auto think = std::find(args.begin(), args.end(), "--think");
        ASSERT_NE(think, args.end());
        args.erase(think, think + 2);
        const auto hasty = runBuilt("bonbon-lab", args, dir.path());
        EXPECT_NE(jsonLines(hasty.out).back()["hash"], line["hash"]);
    }
}

// A run cut at the moves cap is reported on stderr with its level, run and seed, counted as
// stuck, and makes the exit code 1.
TEST(AutoplayCommand, ReportsACutRunAsStuck) {
    TempDir dir;
    const auto r = runBuilt("bonbon-lab",
                            {"--quiet", "autoplay", kIce, "--runs", "2", "--agent", "random",
                             "--max-moves", "2", "--log"},
                            dir.path());
    EXPECT_EQ(r.exitCode, 1);
    const auto lines = jsonLines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    for (int run = 0; run < 2; ++run) {
        const auto& line = lines[static_cast<std::size_t>(run)];
        EXPECT_EQ(line["result"], "stuck");
        const std::string expected = "error: " + kIce + " run " + std::to_string(run + 1) +
                                     " (seed " + std::to_string(line["seed"].get<long>()) +
                                     ") stuck: still going after 2 moves\n";
        EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
    }
    EXPECT_EQ(lines[2]["stuck"], 2);
    EXPECT_EQ(lines[3]["stuck"], 2);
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
        {{"autoplay", "--level", "3", "--think", "-1"}, "--think"},
        {{"autoplay", "--level", "3", "--think", "5s"}, "--think"},
        {{"autoplay", "--level", "3", "--max-moves", "0"}, "--max-moves"},
        {{"play", "--level", "3", "--think", "1e9"}, "--think"},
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
