// Runs the built `bonbon-lab text` with a script on its stdin, as a person would type it:
// swaps taken and refused, bad lines, the hint, quitting, the level's end, and the board
// drawn for a small level with many kinds of pieces.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "tests/support/run_lab.h"
#include "tests/support/temp_dir.h"

namespace bonbon::test {
namespace {

const std::string kFirstLevel = std::string(BONBON_SOURCE_DATA_DIR) + "/levels/manual/g_1.json";
const std::string kKinds = std::string(BONBON_TEST_DIR) + "/kinds.json";
const std::string kIce = std::string(BONBON_TEST_DIR) + "/../bot/levels/ice_7x7.json";
const std::string kCalibration =
    std::string(BONBON_SOURCE_DATA_DIR) + "/../tools/levelgen/calibration.json";

nlohmann::json jsonFile(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// Level 1's star thresholds, as its file has them.
std::vector<int> firstLevelTargets() {
    return jsonFile(kFirstLevel).at("scoreTargets").get<std::vector<int>>();
}

// The status line of level 1 after a score of `score` with `moves` left.
std::string firstLevelStatus(int moves, int score) {
    const auto t = firstLevelTargets();
    return fmt::format("Goal: reach {} points | {} moves left | score {} (stars at {})", t.at(0),
                       moves, score, fmt::join(t, "/"));
}

bool hasLine(const std::string& out, const std::string& line) {
    for (const auto& l : lines(out)) {
        if (l == line) {
            return true;
        }
    }
    return false;
}

// The board block: from the first column-number line to the next one.
std::string firstBoard(const std::string& out) {
    const auto all = lines(out);
    std::string board;
    bool inside = false;
    for (const auto& l : all) {
        const bool numbers = l.rfind("      0     1", 0) == 0;
        if (numbers && inside) {
            return board + l + '\n';
        }
        if (numbers) {
            inside = true;
        }
        if (inside) {
            board += l + '\n';
        }
    }
    return board;
}

TEST(TextCommand, ScriptedSessionTakesRefusesAndExplains) {
    TempDir dir;
    const RunResult r = runLab({"text", kFirstLevel, "--seed", "3"}, dir.path(),
                               "1,2>2,2\n0,0 right\nb\n9,9>9,8\n3,3 sideways\nfoo\n\nhammer 4,4\n"
                               "free 1,1>3,1\nq\n1,2>2,2\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(hasLine(r.out, firstLevelStatus(20, 0))) << r.out;
    EXPECT_TRUE(hasLine(r.out, "1,2>2,2: +180 points")) << r.out;
    EXPECT_TRUE(hasLine(r.out, firstLevelStatus(19, 180))) << r.out;
    EXPECT_TRUE(hasLine(r.out, "0,0 right: that swap makes no match, nothing changed")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "9,9 is outside the board (columns 0-6, rows 0-6)")) << r.out;
    EXPECT_TRUE(hasLine(r.out,
                        "'3,3 sideways' is not a command: type c,r>c,r or c,r right (left, up, "
                        "down), hammer c,r, cross c,r, free c,r>c,r, ? for a hint, h for help, q "
                        "to quit"))
        << r.out;
    EXPECT_TRUE(hasLine(r.out, "hammer 4,4: +60 points")) << r.out;
    // Not neighbours: refused as a command, the free swap's use kept.
    EXPECT_NE(r.out.find("'free 1,1>3,1' is not a command"), std::string::npos) << r.out;
    EXPECT_TRUE(hasLine(r.out, "Props: hammer 18, free 19, cross 9")) << r.out;
    // The refused swap cost no move; the hammer neither.
    EXPECT_TRUE(hasLine(r.out, firstLevelStatus(19, 240))) << r.out;
    EXPECT_EQ(lastLine(r.out), "Bye.");  // the line after `q` is not played
    EXPECT_EQ(r.err, "");                // the information log stays out of the way
}

// Level 1's stars come from the bot's calibration like every other level's, with a clear gap
// between thresholds: the file holds what the calibration found.
TEST(TextCommand, FirstLevelsStarsAreTheCalibrationsWithAGap) {
    const auto targets = firstLevelTargets();
    const auto calibration = jsonFile(kCalibration);
    ASSERT_TRUE(calibration.contains("levels") && calibration["levels"].contains("1"));
    EXPECT_EQ(calibration["levels"]["1"]["scoreTargets"].get<std::vector<int>>(), targets);
    ASSERT_EQ(targets.size(), 3u);
    const double gap = jsonFile(std::string(BONBON_SOURCE_DATA_DIR) +
                                "/../tools/levelgen/design.json")["heuristic"]["starGap"];
    for (std::size_t i = 1; i < targets.size(); ++i) {
        EXPECT_GE(targets[i], targets[i - 1] * (1 + gap)) << i;
    }
}

// The goal line names what can lose the level besides the moves (a pepper and its fuse, the
// chocolate); the moves left are counted in the singular at one.
TEST(TextCommand, GoalLineNamesThreatsAndCountsMovesRightly) {
    TempDir dir;
    const RunResult kinds = runLab({"text", kKinds, "--plain"}, dir.path(), "q\n");
    ASSERT_EQ(kinds.exitCode, 0) << kinds.err;
    EXPECT_TRUE(hasLine(kinds.out,
                        "Goal: reach 100 points; clear the pepper before it bursts (5 moves to the "
                        "nearest); chocolate spreads after every move that clears none | 9 moves "
                        "left | score 0 (stars at 100/200/300)"))
        << kinds.out;
    const std::string twoMoves = std::string(BONBON_TEST_DIR) + "/../level/levels/two_moves.json";
    const RunResult one = runLab({"text", twoMoves, "--seed", "3"}, dir.path(), "1,2>2,2\nq\n");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_TRUE(hasLine(one.out,
                        "Goal: reach 100 points | 1 move left | score 180 (stars at "
                        "100/200/300)"))
        << one.out;
}

// On an ice level the hint puts first the swaps that hit the most ice, as the greedy bot
// judges them, says so, and still shows the game's own hint.
TEST(TextCommand, HintRanksSwapsByTheGoal) {
    TempDir dir;
    const RunResult r = runLab({"text", kIce, "--plain", "--seed", "2"}, dir.path(), "?\nq\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::regex line(R"((Hint|  or): \d+,\d+>\d+,\d+ \(\d+,\d+ \w+\): (\d+) ice layers? hit)");
    std::vector<int> hits;
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), line);
         it != std::sregex_iterator(); ++it) {
        hits.push_back(std::stoi((*it)[2].str()));
    }
    ASSERT_EQ(hits.size(), 3u) << r.out;
    EXPECT_TRUE(std::is_sorted(hits.rbegin(), hits.rend())) << r.out;
    EXPECT_NE(r.out.find("The game's own hint: "), std::string::npos) << r.out;
}

// Props by name: each use is counted off its prop, none costs a move.
TEST(TextCommand, PropsAreUsedByNameAndCostNoMove) {
    TempDir dir;
    const RunResult r = runLab({"text", kFirstLevel, "--seed", "3"}, dir.path(),
                               "free 3,2 left\ncross 2,2\nhammer 0,0\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(hasLine(r.out, "free 3,2 left: +980 points")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "Props: hammer 19, free 18, cross 9")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "Props: hammer 19, free 18, cross 8")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "Props: hammer 18, free 18, cross 8")) << r.out;
    EXPECT_EQ(r.out.find("| 19 moves left |"), std::string::npos) << r.out;

    // Level 1 opens the hammer only.
    const RunResult first = runLab({"text", "--level", "1"}, dir.path(), "cross 2,2\n");
    EXPECT_TRUE(hasLine(first.out, "That prop is not open at this level yet.")) << first.out;
}

// Level 5's best swap matches on both sides alike; the others' do not.
TEST(TextCommand, HintIsASwapTheLevelTakes) {
    TempDir dir;
    const std::vector<std::vector<std::string>> levels{
        {"text", kFirstLevel, "--seed", "3"},
        {"text", "--level", "2"},
        {"text", "--level", "5"},
        {"text", "--level", "200", "--seed", "4"},
    };
    const std::regex hint(R"(Hint: (\d+,\d+)>(\d+,\d+) \((\d+,\d+) (left|right|up|down)\))");
    for (const auto& args : levels) {
        const RunResult first = runLab(args, dir.path(), "?\n");
        ASSERT_EQ(first.exitCode, 0) << first.err;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(first.out, m, hint)) << first.out;
        EXPECT_EQ(m[1].str(), m[3].str());
        // Both spellings of the hinted swap are taken, for one move.
        for (const std::string& swap :
             {m[1].str() + ">" + m[2].str(), m[3].str() + " " + m[4].str()}) {
            const RunResult played = runLab(args, dir.path(), swap + "\n");
            EXPECT_NE(played.out.find(swap + ": +"), std::string::npos) << swap << played.out;
            EXPECT_EQ(played.out.find("that swap makes no match"), std::string::npos);
        }
    }
}

TEST(TextCommand, TheEndShowsResultAndStarsAndInputEndsCleanly) {
    TempDir dir;
    const std::string twoMoves = std::string(BONBON_TEST_DIR) + "/../level/levels/two_moves.json";
    const RunResult won =
        runLab({"text", twoMoves, "--seed", "3"}, dir.path(), "1,2>2,2\n0,2>1,2\n1,0>1,1\n");
    ASSERT_EQ(won.exitCode, 0) << won.err;
    EXPECT_EQ(lastLine(won.out), "You won the level! Score 360, *** 3 of 3 stars.");
    EXPECT_EQ(won.out.find("1,0>1,1"), std::string::npos);  // nothing is played after the end

    // Lost: the score, and no stars.
    const RunResult lost =
        runLab({"text", std::string(BONBON_TEST_DIR) + "/two_moves_hard.json", "--seed", "3"},
               dir.path(), "1,2>2,2\n0,2>1,2\n");
    ASSERT_EQ(lost.exitCode, 0) << lost.err;
    EXPECT_EQ(lastLine(lost.out), "Out of moves: the level is lost. Score 360.");

    const RunResult cut = runLab({"text", kFirstLevel}, dir.path(), "?\n");
    ASSERT_EQ(cut.exitCode, 0) << cut.err;
    EXPECT_EQ(lastLine(cut.out), "Input ended: the level is left unfinished.");
}

TEST(TextCommand, BadArgumentsAreNamed) {
    TempDir dir;
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"text"}, "bonbon-lab: text: give a level file or --level N"},
        {{"text", "--level", "x"}, "bonbon-lab: text: --level needs a level number"},
        {{"text", kFirstLevel, "--seed", "-1"},
         "bonbon-lab: text: --seed needs a number of 0 or more"},
        {{"text", kFirstLevel, "--fast"}, "bonbon-lab: text: unknown option --fast"},
        {{"text", kFirstLevel, "--plain", "--colour"},
         "bonbon-lab: text: --plain and --colour exclude each other"},
        {{"text", "/nonexistent/level.json"}, "bonbon-lab: /nonexistent/level.json: missing file"},
    };
    for (const auto& [args, message] : cases) {
        const RunResult r = runLab(args, dir.path(), "q\n");
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_EQ(lastLine(r.err), message) << args.back();
    }
}

// Every kind the fixture holds has its symbol: line pieces, colour bomb, wrapped, fish, ice
// under a piece, a lock over one, a hole, stone, multi-layer block, licorice, chocolate,
// pepper with its countdown, marmalade, a chameleon on ice; spawners on the top row.
TEST(TextCommand, BoardOfManyKindsIsDrawnAsExpected) {
    TempDir dir;
    const RunResult r = runLab({"text", kKinds, "--plain"}, dir.path(), "q\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(firstBoard(r.out),
              "      0     1     2     3     4\n"
              "  3 v G   v R   v O   v Y   v G    3\n"
              "  2   R-    O|    @@    Y+    Gf   2\n"
              "  1   O ~  #Y           []    M1   1\n"
              "  0   LL    CC    R5   mG     RG~  0\n"
              "      0     1     2     3     4\n");
    EXPECT_NE(r.out.find("Cell marks: v spawner"), std::string::npos);  // the legend
    // Every mark the board uses is in the legend, and none reads as a colour letter.
    EXPECT_NE(r.out.find(": portal exit"), std::string::npos);
    EXPECT_NE(r.out.find(". an empty cell"), std::string::npos);
}

TEST(TextCommand, ColoursOnlyForATerminalOrWhenAsked) {
    TempDir dir;
    // Stdout is a file here: plain letters, no escape sequences.
    const RunResult plain = runLab({"text", kKinds}, dir.path(), "q\n");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out.find('\x1b'), std::string::npos);
    // Forced colours: red in red, the ice in cyan, and the same picture once they are gone.
    const RunResult coloured = runLab({"text", kKinds, "--colour"}, dir.path(), "q\n");
    ASSERT_EQ(coloured.exitCode, 0) << coloured.err;
    EXPECT_NE(coloured.out.find("\x1b[1;31mR-\x1b[0m"), std::string::npos) << coloured.out;
    EXPECT_NE(coloured.out.find("\x1b[1;36m~\x1b[0m"), std::string::npos) << coloured.out;
    const std::string stripped =
        std::regex_replace(coloured.out, std::regex("\x1b\\[[0-9;]*m"), "");
    EXPECT_EQ(firstBoard(stripped), firstBoard(plain.out));
}

}  // namespace
}  // namespace bonbon::test
