// `bonbon-lab --help` lists every option and command, one line each; `--version` names the
// version and the commit the program was built from.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/run_lab.h"
#include "tests/support/temp_dir.h"

namespace bonbon::test {
namespace {

// A name counts only at the start of a line, after the two-space indent; a mention inside another
// entry's description does not.
TEST(LabHelp, ListsEveryOptionAndCommandOnALineOfItsOwn) {
    TempDir dir;
    const RunResult r = runLab({"--help"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto all = lines(r.out);
    auto starts = [&](const std::string& head) {
        for (const auto& l : all) {
            if (l.rfind(head, 0) == 0) {
                return true;
            }
        }
        return false;
    };
    // The blank after the name is part of the match, so a longer name that merely begins the same
    // way cannot stand in for it.
    for (const char* option : {"  --quiet ", "  --data DIR ", "  --help ", "  --version "}) {
        EXPECT_TRUE(starts(option)) << option << "\n" << r.out;
    }
    for (const char* command : {"autoplay", "bench", "catalogue", "dump", "generate", "icons",
                                "play", "sounds", "text", "validate"}) {
        EXPECT_TRUE(starts(std::string("  ") + command + " ")) << command << "\n" << r.out;
    }
}

TEST(LabVersion, NamesTheVersionAndTheCommit) {
    TempDir dir;
    const RunResult r = runLab({"--version"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // regex_match must cover the whole output, so an extra line or a missing final newline fails.
    // "bonbon-lab 1.2.3 (commit 0123456789ab-modified)" is one accepted form.
    EXPECT_TRUE(std::regex_match(
        r.out,
        std::regex(
            R"(bonbon-lab [0-9]+\.[0-9]+\.[0-9]+ \(commit ([0-9a-f]{12}(-modified)?|unknown)\)\n)")))
        << r.out;
}

}  // namespace
}  // namespace bonbon::test
