// Runs the built `bonbon-lab play` as a user would: the lines it prints, their sameness from
// run to run, the end of a level and bad input.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_lab.h"
#include "tests/support/temp_dir.h"

namespace bonbon::test {
namespace {

// Both paths are built from directory macros that have to be string literals supplied by the
// build, so the tests find their level files whatever directory the tool is run in.
const std::string kFirstLevel = std::string(BONBON_SOURCE_DATA_DIR) + "/levels/manual/g_1.json";
const std::string kTwoMoves = std::string(BONBON_TEST_DIR) + "/levels/two_moves.json";
// Swaps that match on the first level with its own seed, then a refused one and the props.
const std::string kMoves =
    "1,2>2,2;0,2>1,2;1,0>1,1;1,2>2,2;2,3>3,3;2,3>3,3;0,0>1,0;hammer@3,3;cross@2,2;"
    "free@0,0>0,1";

// Parses each line as a JSON document of its own. A blank or non-JSON line makes parse throw,
// which fails the calling test, so stray text on standard output can't pass unnoticed. The newline
// after the last line adds no extra entry.
std::vector<nlohmann::json> jsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

TEST(PlayCommand, SameFileSeedAndMovesPrintTheSameLines) {
    TempDir dir;
    // The second pass repeats --board in place of --instant, so the same moves also run without
    // instant timing and must meet the same expectations.
    for (const char* timing : {"--instant", "--board"}) {
        const std::vector<std::string> args{"--quiet", "play", kFirstLevel, "--seed", "3",
                                            "--moves", kMoves, "--board",   timing};
        const RunResult a = runLab(args, dir.path());
        const RunResult b = runLab(args, dir.path());
        ASSERT_EQ(a.exitCode, 0) << a.err;
        EXPECT_EQ(a.out, b.out);
        const auto lines = jsonLines(a.out);
        // Ten moves give ten lines, and the summary is the eleventh. This has to be an ASSERT
        // because the fixed indexes below rely on the size.
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(lines[0]["accepted"], true);
        EXPECT_EQ(lines[0]["moveCount"], 1);
        EXPECT_EQ(lines[0]["state"], "Idle");
        EXPECT_EQ(lines[6]["accepted"], false);  // a swap that makes nothing
        // The six swaps at indexes 0 to 5 each counted as a move; the refused one leaves the count
        // at 6, and so do the three props after it.
        EXPECT_EQ(lines[6]["moveCount"], 6);
        for (int prop = 7; prop < 10; ++prop) {
            EXPECT_EQ(lines[static_cast<std::size_t>(prop)]["accepted"], true) << prop;
            EXPECT_EQ(lines[static_cast<std::size_t>(prop)]["moveCount"], 6) << prop;
        }
        const auto& last = lines.back();
        EXPECT_EQ(last["result"], "None");
        EXPECT_EQ(last["hash"].get<std::string>().size(), 16u);
        // One entry for each cell of a seven by seven board. Rows count upwards from 0, so the
        // first entry is column 0, row 6.
        EXPECT_EQ(last["board"].size(), 49u);
        EXPECT_EQ(last["board"][0][0], 0);  // scan order: top row first
        EXPECT_EQ(last["board"][0][1], 6);
    }
}

TEST(PlayCommand, AnEndedLevelIgnoresTheMovesLeft) {
    TempDir dir;
    const RunResult r =
        runLab({"--quiet", "play", kTwoMoves, "--instant", "--moves", kMoves}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = jsonLines(r.out);
    // Two lines for the moves played plus the summary: the eight moves left in kMoves print
    // nothing and don't turn the exit code into an error.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["state"], "None");
    EXPECT_EQ(lines[2]["result"], "Win");
    EXPECT_EQ(lines[2]["moveCount"], 2);
    EXPECT_EQ(lines[2]["stars"], 3);
}

TEST(PlayCommand, PropsOpenByTheLevelNumberItIsPlayedAs) {
    TempDir dir;
    // Level 5 has the hammer (from level 1) but not the cross (from level 21).
    const RunResult r = runLab({"--quiet", "play", kFirstLevel, "--instant", "--as-level", "5",
                                "--moves", "cross@2,2;hammer@3,3"},
                               dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = jsonLines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    // The refused cross comes first so that its line can show a score still at 0; after the hammer
    // the score would no longer prove that nothing was hit.
    EXPECT_EQ(lines[0]["accepted"], false);
    EXPECT_EQ(lines[0]["score"], 0);
    EXPECT_EQ(lines[1]["accepted"], true);
    EXPECT_GT(lines[1]["score"], 0);
}

TEST(PlayCommand, BadInputNamesWhatIsWrong) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Messages are compared word for word, and moves are numbered from 1: in the first case the
    // valid swap is move 1, and the one reaching two columns across is move 2.
    const Case cases[] = {
        {{"play", kFirstLevel, "--moves", "1,2>2,2;1,2>3,2"},
         "bonbon-lab: play: --moves: move 2 '1,2>3,2' is not c,r>c,r (neighbours), hammer@c,r, "
         "cross@c,r or free@c,r>c,r (columns and rows from -999 to 999)"},
        // Cells far off any board are refused before any arithmetic on them can overflow.
        {{"play", kFirstLevel, "--moves", "2147483647,0>-1,0"},
         "bonbon-lab: play: --moves: move 1 '2147483647,0>-1,0' is not c,r>c,r (neighbours), "
         "hammer@c,r, cross@c,r or free@c,r>c,r (columns and rows from -999 to 999)"},
        {{"play", kFirstLevel, "--specs", "0,3"},
         "bonbon-lab: play: --specs 0,3: not a list of 0, 1 and 2"},
        {{"play"}, "bonbon-lab: play: give a level file or --level N"},
        {{"play", kFirstLevel, "--fast"}, "bonbon-lab: play: unknown option --fast"},
    };
    for (const Case& c : cases) {
        const RunResult r = runLab(c.args, dir.path());
        EXPECT_EQ(r.exitCode, 2);
        // Only the last line of the error output is compared, so log lines printed before it don't
        // matter.
        EXPECT_EQ(lastLine(r.err), c.message);
    }
}

}  // namespace
}  // namespace bonbon::test
