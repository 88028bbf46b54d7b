// `bonbon --help` lists every option on a line of its own; `--version` names the version and
// the commit the game was built from. Neither opens a window.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/run_lab.h"
#include "tests/support/temp_dir.h"

namespace bonbon::test {
namespace {

TEST(GameHelp, ListsEveryOptionOnALineOfItsOwn) {
    TempDir dir;
    const RunResult r = runBuilt("bonbon", {"--help"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* option :
         {"--level N ",   "--file PATH ", "--seed S ",       "--moves LIST ",      "--map ",
          "--date ",      "--open ",      "--no-rivals ",    "--chinese ",         "--ui NAME ",
          "--lang NAME ", "--gallery ",   "--scroll UNITS ", "--screenshot PATH ", "--frames N ",
          "--size WxH ",  "--data DIR ",  "--no-audio ",     "--startup-report ",  "--help ",
          "--version "}) {
        bool found = false;
        for (const auto& l : lines(r.out)) {
            found = found || l.rfind(std::string("  ") + option, 0) == 0;
        }
        EXPECT_TRUE(found) << option << "\n" << r.out;
    }
}

TEST(GameVersion, NamesTheVersionAndTheCommit) {
    TempDir dir;
    const RunResult r = runBuilt("bonbon", {"--version"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::regex_match(
        r.out,
        std::regex(
            R"(bonbon [0-9]+\.[0-9]+\.[0-9]+ \(commit ([0-9a-f]{12}(-modified)?|unknown)\)\n)")))
        << r.out;
}

}  // namespace
}  // namespace bonbon::test
