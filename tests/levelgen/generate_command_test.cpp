// Runs the built `bonbon-lab generate` as a developer would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/run_lab.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

namespace fs = std::filesystem;

// The committed level files, which the command's fresh output is compared with. The tests only
// read them, and write to a temporary folder instead.
const fs::path kCc1Dir = fs::path(BONBON_SOURCE_DATA_DIR) / "levels" / "cc1";
const fs::path kDesignFile =
    fs::path(BONBON_SOURCE_DATA_DIR) / ".." / "tools" / "levelgen" / "design.json";

TEST(GenerateCommand, WritesTheChosenLevelsAsCommittedAndTheReport) {
    test::TempDir tmp;
    const fs::path out = tmp.path() / "cc1";
    const fs::path report = tmp.path() / "levels.md";
    // Both outputs are sent into the temporary folder, so the run leaves the committed files
    // alone.
    const auto r = test::runLab({"--quiet", "generate", "--out", out.string(), "--levels", "3-13",
                                 "--report", report.string()},
                                tmp.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = test::lines(r.out);
    // Levels 3 to 13 without the hand-made level 8.
    ASSERT_EQ(lines.size(), 10u);
    const auto first = nlohmann::json::parse(lines.front());
    EXPECT_EQ(first["level"], 3);
    EXPECT_EQ(first["file"], "cc1/1_1_1");
    for (const auto& line : lines) {
        // Cuts the four characters of "cc1/" off, so that "cc1/1_1_1" becomes "1_1_1", the file
        // name within either folder.
        const std::string file = nlohmann::json::parse(line)["file"].get<std::string>().substr(4);
        EXPECT_EQ(test::slurp(out / (file + ".json")), test::slurp(kCc1Dir / (file + ".json")))
            << file;
    }
    // One file for each printed line and nothing besides: the report lies next to this folder, not
    // in it.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 10);
    // The report covers every level, whatever was written.
    const std::string md = test::slurp(report);
    EXPECT_NE(md.find("## Feature schedule"), std::string::npos);
    // 1005 is the size of the whole catalogue, although only ten levels were written.
    EXPECT_NE(md.find("| all | 1005 |"), std::string::npos);
}

// A small calibration from a copy of the table with the quick random bot: one line per
// level, the results file beside the table, the level file rewritten with the calibrated
// values, the table's status updated in place.
TEST(GenerateCommand, CalibrateWritesResultsFilesAndStatus) {
    test::TempDir tmp;
    auto design = nlohmann::json::parse(test::slurp(kDesignFile));
    // Three runs, two rounds and the random agent keep the calibration short. The edits go into a
    // copy, as the command rewrites the table it is given.
    design["calibration"]["agent"] = "random";
    design["calibration"]["runs"] = 3;
    design["calibration"]["maxRounds"] = 2;
    // Set to a known value so that the status checked at the end can only come from this run.
    design["calibration"]["status"] = "uncalibrated";
    const fs::path table = tmp.path() / "design.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command reads it.
    std::ofstream(table) << design.dump(2);
    const fs::path out = tmp.path() / "cc1";
    const auto r = test::runLab({"--quiet", "generate", "--design", table.string(), "--out",
                                 out.string(), "--levels", "3-3", "--calibrate", "--jobs", "2"},
                                tmp.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = test::lines(r.out);
    // One line for level 3, then the summary.
    ASSERT_EQ(lines.size(), 2u);
    const auto level = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(level["level"], 3);
    EXPECT_EQ(level["runs"], 3);
    EXPECT_GT(level["everWon"].get<int>(), 0);
    const auto summary = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(summary["calibrated"], 1);
    EXPECT_EQ(summary["status"], "partly calibrated (1 of 1005)");

    const auto results = nlohmann::json::parse(test::slurp(tmp.path() / "calibration.json"));
    EXPECT_EQ(results["agent"], "random");
    // The targets on the printed line, in the results file and in the level file must be the same
    // three numbers; otherwise the level would not play as it was measured.
    EXPECT_EQ(results["levels"]["3"]["scoreTargets"], level["targets"]);
    const auto file = nlohmann::json::parse(test::slurp(out / "1_1_1.json"));
    EXPECT_EQ(file["scoreTargets"], level["targets"]);
    EXPECT_EQ(file["moveLimit"], level["moves"]);
    const auto rewritten = nlohmann::json::parse(test::slurp(table));
    EXPECT_EQ(rewritten["calibration"]["status"], "partly calibrated (1 of 1005)");
    // Rewriting the status must carry the rest of the table over; the episodes stand for it here.
    EXPECT_EQ(rewritten["episodes"], design["episodes"]);
    for (const auto& entry : fs::directory_iterator(tmp.path())) {
        // Results are written under a .part name first, and no such file may remain after a
        // successful run.
        EXPECT_NE(entry.path().extension(), ".part") << entry.path() << " left half-written";
    }
}

TEST(GenerateCommand, BadInputNamesTheFault) {
    test::TempDir tmp;
    // A table whose results file is a folder, and one over the size limit of input files.
    fs::create_directories(tmp.path() / "folder" / "calibration.json");
    // A valid table, so that the refusal can only come from the folder standing where its results
    // file belongs.
    std::ofstream(tmp.path() / "folder" / "design.json") << test::slurp(kDesignFile);
    std::ofstream(tmp.path() / "huge.json") << "{}";
    // Grows the two-byte file to 100 * 1024 * 1024 = 104857600 bytes, the number the message
    // quotes, without writing that much text. Its content would parse, so only the size can be at
    // fault.
    fs::resize_file(tmp.path() / "huge.json", 100 * 1024 * 1024);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The list errors cover a range running backwards, a word, and an empty item between two
    // commas. The path cases expect the full path in the message, so the user sees which of the
    // files is meant. --jobs 0 lies just below its range.
    const Case cases[] = {
        {{"generate", "--levels", "9-3"},
         "generate: '9-3' is not a list of levels and ranges (A-B,C,...)"},
        {{"generate", "--levels", "x"}, "generate: 'x' is not a list of levels and ranges"},
        {{"generate", "--levels", "4,,7"}, "generate: '4,,7' is not a list of levels"},
        {{"generate", "--design", (tmp.path() / "none.json").string()},
         (tmp.path() / "none.json").string() + ": missing file"},
        {{"generate", "--design", tmp.path().string()},
         "generate: " + tmp.path().string() + ": not a regular file"},
        {{"generate", "--design", (tmp.path() / "folder" / "design.json").string()},
         "generate: " + (tmp.path() / "folder" / "calibration.json").string() +
             ": not a regular file"},
        {{"generate", "--design", (tmp.path() / "huge.json").string()},
         "generate: " + (tmp.path() / "huge.json").string() +
             ": too large: 104857600 bytes, more than the 4 MiB an input file may have"},
        {{"generate", "--fast"}, "generate: unknown or incomplete option --fast"},
        {{"generate", "--check"}, "generate: --check goes with --calibrate"},
        {{"generate", "--calibrate", "--jobs", "0"},
         "generate: --jobs '0' is not a number from 1 to 256"},
    };
    for (const auto& c : cases) {
        const auto r = test::runLab(c.args, tmp.path());
        // Bad input has its own exit code, 2, whichever argument is at fault.
        EXPECT_EQ(r.exitCode, 2) << c.message;
        const auto err = test::lines(r.err);
        ASSERT_FALSE(err.empty()) << c.message;
        // Only the last line of the error output is searched, and the expected text may be just a
        // part of it.
        EXPECT_NE(err.back().find(c.message), std::string::npos) << err.back();
    }
    // A refused command must stop before it creates any output folder.
    EXPECT_FALSE(fs::exists(tmp.path() / "cc1"));
}

}  // namespace
}  // namespace bonbon
