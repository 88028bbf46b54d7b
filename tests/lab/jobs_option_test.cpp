// The `--jobs` option every command of bonbon-lab that runs on threads takes: one rule, one
// message, and a cap that no thread count beyond the system's can pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_lab.h"
#include "tests/support/temp_dir.h"

namespace bonbon::test {
namespace {

TEST(JobsOption, EveryThreadedCommandRefusesACountOutsideOneTo256) {
    TempDir dir;
    const std::vector<std::vector<std::string>> commands = {
        {"autoplay", "--level", "3", "--runs", "1"},
        {"bench", "--quick"},
        {"generate", "--calibrate", "--levels", "3"},
    };
    struct Case {
        std::vector<std::string> jobs;
        std::string fault;
    };
    const Case cases[] = {
        {{"--jobs", "100000"}, "--jobs '100000' is not a number from 1 to 256"},
        {{"--jobs", "257"}, "--jobs '257' is not a number from 1 to 256"},
        {{"--jobs", "0"}, "--jobs '0' is not a number from 1 to 256"},
        {{"--jobs", "-4"}, "--jobs '-4' is not a number from 1 to 256"},
        {{"--jobs", "4x"}, "--jobs '4x' is not a number from 1 to 256"},
        {{"--jobs"}, "--jobs needs a number from 1 to 256"},
    };
    for (const auto& command : commands) {
        for (const Case& c : cases) {
            std::vector<std::string> args = command;
            args.insert(args.end(), c.jobs.begin(), c.jobs.end());
            SCOPED_TRACE(command[0] + " " + c.jobs.back());
            const auto r = runLab(args, dir.path());
            EXPECT_EQ(r.exitCode, 2) << r.err;
            const auto err = lines(r.err);
            ASSERT_FALSE(err.empty());
            EXPECT_EQ(err.back(), "bonbon-lab: " + command[0] + ": " + c.fault);
        }
    }
    // The cap itself is a count the commands run with.
    const auto r =
        runLab({"--quiet", "autoplay", "--level", "3", "--runs", "2", "--jobs", "256"}, dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
}  // namespace bonbon::test
