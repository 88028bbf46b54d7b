// Runs the built `bonbon-lab dump` as a user would and checks its output and exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/text_file.h"
#include "tests/support/run_lab.h"

namespace bonbon {
namespace {

namespace fs = std::filesystem;

using test::lastLine;
using test::RunResult;
using test::slurp;

// A scratch folder removed when the test ends.
class ScratchDir {
  public:
    // mkdtemp overwrites the six X's of its argument with a unique suffix, so the template is a
    // writable std::string rather than a literal.
    ScratchDir() {
        std::string templ = (fs::temp_directory_path() / "bonbon-dump-XXXXXX").string();
        path_ = mkdtemp(templ.data());
    }
    ~ScratchDir() {
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path write(const std::string& name, const std::string& text) const {
        const fs::path p = path_ / name;
        fs::create_directories(p.parent_path());
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the tool opens it. Text goes out by its length, so an embedded NUL byte
        // is kept.
        std::ofstream(p) << text;
        return p;
    }

  private:
    fs::path path_;
};

RunResult runLab(const std::vector<std::string>& args, const ScratchDir& scratch) {
    return test::runLab(args, scratch.path());
}

const std::string kFirstLevel = std::string(BONBON_SOURCE_DATA_DIR) + "/levels/manual/g_1.json";

TEST(DumpCommand, PrintsTheFirstLevelOnOneLine) {
    ScratchDir scratch;
    const RunResult r = runLab({"dump", kFirstLevel}, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Must come before the newline check: on empty output find gives npos and size() - 1 wraps to
    // the same value, so that check would pass.
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line";
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["width"], 7);
    EXPECT_EQ(doc["gameMode"], 0);
    EXPECT_EQ(doc["isHard"], false);
    EXPECT_EQ(doc["grids"].size(), 49u);
    EXPECT_EQ(doc["scoreTargets"].size(), 3u);
}

// A manual level accepts --hard with exit code 0, but the flag leaves isHard false. ReadsCc1Files
// shows the opposite for cc1, where the same flag turns it true.
TEST(DumpCommand, HardFlagDoesNotMakeAManualLevelHard) {
    ScratchDir scratch;
    const RunResult r = runLab({"dump", kFirstLevel, "--hard", "--dialect", "manual"}, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["isHard"], false);
}

// The text is a manual level placed under cc1/, a folder that by itself selects the cc1 reader.
// ManualFileReadAsCc1IsRefused shows the same text rejected as cc1, so exit code 0 here means the
// option won.
TEST(DumpCommand, ExplicitDialectOverridesTheFolder) {
    ScratchDir scratch;
    const fs::path file = scratch.write("cc1/mine.json", slurp(kFirstLevel));
    const RunResult r = runLab({"dump", "--dialect", "manual", file.string()}, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["height"], 7);
}

// Bad input: exit 2, nothing on stdout, and the last stderr line names the file and starts
// with the fault.
TEST(DumpCommand, BadInputNamesTheFileAndFault) {
    ScratchDir scratch;
    struct Case {
        std::string name;
        std::string text;  // empty: the file does not exist
        std::string fault;
    };
    // The NUL text needs an explicit length, as a plain literal would stop at the NUL: 12
    // characters of JSON, the NUL at offset 12, then 7 more make 20. The padded text is 4 MiB of
    // spaces, 4194304 bytes, plus "{}", giving 4194306; it would parse as JSON, so only its size
    // can refuse it. In the outside case a height of 2 allows rows 0 and 1, so row 2 is the first
    // one off the board.
    const std::vector<Case> cases = {
        {"manual/missing.json", "", "missing file"},
        {"manual/broken.json", R"({"width": 7,)", "not JSON: parse error at line 1"},
        {"manual/list.json", "[1, 2, 3]", "not an object (an array)"},
        {"manual/huge.json", R"({"width": 1e999})", "not JSON: number overflow parsing '1e999'"},
        {"manual/outside.json",
         R"({"colorNum": 5, "width": 2, "height": 2, "moveLimit": 5, "gameMode": 0,
             "scoreTargets": [1, 2, 3], "grids": [{"col": 0, "row": 2}]})",
         R"("grids"[0]: "row" 2 is outside the 2 x 2 board)"},
        {"manual/nolimit.json", R"({"colorNum": 5, "width": 2, "height": 2})",
         R"("moveLimit" is missing)"},
        {"manual/nul.json", std::string("{\"width\": 7}\0garbage", 20),
         "not a text file: a NUL byte at offset 12"},
        {"manual/padded.json", std::string(kMaxInputFileBytes, ' ') + "{}",
         "too large: 4194306 bytes, more than the 4 MiB an input file may have"},
    };
    for (const auto& c : cases) {
        // Only the missing file has empty text, so its path is named but never created.
        const fs::path file =
            c.text.empty() ? scratch.path() / c.name : scratch.write(c.name, c.text);
        const RunResult r = runLab({"dump", file.string()}, scratch);
        EXPECT_EQ(r.exitCode, 2) << c.name;
        EXPECT_TRUE(r.out.empty()) << c.name;
        const std::string want = "bonbon-lab: " + file.string() + ": " + c.fault;
        EXPECT_EQ(lastLine(r.err).substr(0, want.size()), want)
            << c.name << "\n  stderr: " << r.err;
    }
}

TEST(DumpCommand, BadArgumentsExitTwo) {
    ScratchDir scratch;
    // Only the first list spells out its type; the element type of the range is deduced from it,
    // and nested braces alone would give none.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"dump"},
                                                 {"dump", kFirstLevel, "--dialect"},
                                                 {"dump", kFirstLevel, "--dialect", "cc2"},
                                                 {"dump", kFirstLevel, "--fast"},
                                                 {"dump", kFirstLevel, kFirstLevel}}) {
        const RunResult r = runLab(args, scratch);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_EQ(lastLine(r.err).rfind("bonbon-lab: ", 0), 0u) << r.err;
    }
}

const std::string kCc1Seed =
    std::string(BONBON_TEST_DIR) + "/../../fuzz/corpus/cc1_reader/order_level.json";

TEST(DumpCommand, ReadsCc1Files) {
    ScratchDir scratch;
    const std::string text = slurp(kCc1Seed);
    // By folder, by the "tileMap" key, and by --dialect.
    const std::vector<std::vector<std::string>> runs = {
        {"dump", scratch.write("cc1/order.json", text).string(), "--hard"},
        {"dump", scratch.write("elsewhere/order.json", text).string(), "--hard"},
        {"dump", scratch.write("manual/order.json", text).string(), "--dialect", "cc1", "--hard"},
    };
    for (const auto& args : runs) {
        const RunResult r = runLab(args, scratch);
        ASSERT_EQ(r.exitCode, 0) << args[1] << "\n" << r.err;
        const auto doc = nlohmann::json::parse(r.out);
        EXPECT_EQ(doc["width"], 9);
        EXPECT_EQ(doc["height"], 10);
        EXPECT_EQ(doc["gameMode"], 4);
        EXPECT_EQ(doc["isHard"], true);
        EXPECT_EQ(doc["orderItem"], nlohmann::json({5, 7, 10}));
        EXPECT_EQ(doc["portals"], nlohmann::json::parse("[[[3,4],[3,1]]]"));
    }
    // The same text without --hard prints false, so the true above came from the option.
    const RunResult plain =
        runLab({"dump", scratch.write("cc1/plain.json", text).string()}, scratch);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(nlohmann::json::parse(plain.out)["isHard"], false);
}

TEST(DumpCommand, BrokenCc1FileNamesTheCell) {
    ScratchDir scratch;
    const fs::path file =
        scratch.write("cc1/bad.json",
                      R"({"isHard": true, "scoreTargets": [1, 2, 3], "gameModeName": null,
            "numberOfColours": 4, "tileMap": [["002", "0020"]]})");
    const RunResult r = runLab({"dump", file.string()}, scratch);
    EXPECT_EQ(r.exitCode, 2);
    // The bad string is in row 0, column 1, while the message gives the cell as (column, row),
    // hence (1, 0). Four characters cannot be split into groups of three.
    EXPECT_EQ(lastLine(r.err), "bonbon-lab: " + file.string() +
                                   R"(: "tileMap"[0][1] (cell (1, 0)): cell string "0020" is not )"
                                   "made of three-digit codes (length 4)");
}

// A manual file read as cc1 is bad input whichever cc1 reader the build has.
TEST(DumpCommand, ManualFileReadAsCc1IsRefused) {
    ScratchDir scratch;
    const RunResult r = runLab({"dump", kFirstLevel, "--dialect", "cc1"}, scratch);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(lastLine(r.err).rfind("bonbon-lab: " + kFirstLevel + ": ", 0), 0u) << r.err;
}

}  // namespace
}  // namespace bonbon
