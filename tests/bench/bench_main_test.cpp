// The benchmark suites' main and `make bench`'s script: a case that cannot be set up fails the
// suite, and a failed suite fails the run after every suite has run.
#include "bench/bench_main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_lab.h"
#include "tests/support/temp_dir.h"

namespace {

// SkipWithError marks the run as failed, and its text must come back in the suite's error line.
void BM_SetUpFails(benchmark::State& state) {
    state.SkipWithError("level 9999 cannot be read");
}
// Registration is global to this program, so each run picks its cases by filter.
BENCHMARK(BM_SetUpFails);

void BM_Runs(benchmark::State& state) {
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping the value, so that the loop has something
        // to time.
        benchmark::DoNotOptimize(state.iterations());
    }
}
BENCHMARK(BM_Runs);

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Runs the registered cases as a suite's main does with `args`.
Outcome runSuite(std::vector<std::string> args) {
    // The first argument is the program's name, as a real main receives it.
    args.insert(args.begin(), "bench_test");
    args.emplace_back("--benchmark_min_time=0.001");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so they are taken only after the last insertion;
    // a later one could move the strings.
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    // As for a real main, a null ends argv and is not counted in argc.
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = bench::runBenchmarks(static_cast<int>(args.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    return {code, out, err};
}

// The filter "." matches both cases: the suite must fail for the one that cannot be set up and
// still print the figures of the other.
TEST(BenchMain, ACaseThatCannotBeSetUpFailsTheSuite) {
    struct Case {
        const char* filter;
        int code;
        const char* err;  // a line stderr must hold; null: stderr names no case
    };
    const Case cases[] = {
        {"BM_Runs", 0, nullptr},
        {"BM_SetUpFails", 1,
         "benchmark case could not run: BM_SetUpFails: level 9999 cannot be read"},
        {".", 1, "benchmark case could not run: BM_SetUpFails: level 9999 cannot be read"},
    };
    for (const Case& c : cases) {
        for (const char* format : {"console", "json"}) {
            SCOPED_TRACE(std::string(c.filter) + " " + format);
            const Outcome r = runSuite({std::string("--benchmark_filter=") + c.filter,
                                        std::string("--benchmark_format=") + format});
            EXPECT_EQ(r.code, c.code) << r.err;
            const auto lines = bonbon::test::lines(r.err);
            // The search compares whole lines, so anything added before or after the message on
            // its line fails the test.
            const bool named =
                c.err != nullptr && std::find(lines.begin(), lines.end(), c.err) != lines.end();
            EXPECT_EQ(named, c.err != nullptr) << r.err;
            if (c.err == nullptr) {
                EXPECT_EQ(r.err.find("could not run"), std::string::npos) << r.err;
            }
            // The figures of the case that ran are still reported.
            if (std::string(c.filter) != "BM_SetUpFails") {
                EXPECT_NE(r.out.find("BM_Runs"), std::string::npos) << r.out;
            }
        }
    }
}

TEST(BenchMain, AnUnknownFormatOrFlagIsRefused) {
    const Outcome format = runSuite({"--benchmark_format=xml"});
    EXPECT_EQ(format.code, 1);
    EXPECT_EQ(bonbon::test::lastLine(format.err),
              "--benchmark_format: \"xml\" is not console or json");
    // The filter is valid, which leaves the unknown flag as the reason for the refusal.
    EXPECT_EQ(runSuite({"--benchmark_filter=BM_Runs", "--no_such_flag"}).code, 1);
}

// `make bench` runs every suite, even after one failed, then fails naming the failed ones.
TEST(RunBenchScript, RunsEverySuiteAndFailsWhenOneFailed) {
    bonbon::test::TempDir tmp;
    const std::filesystem::path bin = tmp / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path ran = tmp / "ran";
    auto suite = [&](const std::string& name, int code) {
        const auto file = bin / name;
        std::ofstream(file) << "#!/bin/sh\necho \"" << name << " $*\" >> '" << ran.string()
                            << "'\nexit " << code << "\n";
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    };
    const std::string script = std::string(BONBON_TEST_DIR) + "/../../scripts/run-bench.sh";
    auto run = [&](const std::string& args) {
        // Suites append, so the list of the run before must go first; removing a file that does
        // not exist is no error.
        std::filesystem::remove(ran);
        // The paths are quoted but args is not, so that the shell splits it into words and an
        // empty string passes no argument.
        const std::string cmd = "bash '" + script + "' '" + bin.string() + "' " + args + " > '" +
                                (tmp / "out").string() + "' 2> '" + (tmp / "err").string() + "'";
        const int status = std::system(cmd.c_str());
        // A shell ended by a signal gives -1, which matches neither expected code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    suite("bench_a", 0);
    suite("bench_c", 0);
    // Without arguments the script passes its own minimum time, 0.2, to each suite.
    EXPECT_EQ(run(""), 0);
    EXPECT_EQ(bonbon::test::slurp(ran),
              "bench_a --benchmark_min_time=0.2\nbench_c --benchmark_min_time=0.2\n");

    // The failing suite sorts between the other two, so the line of bench_c proves that the run
    // went on after the failure.
    suite("bench_b", 1);
    EXPECT_EQ(run("--benchmark_min_time=0.05"), 1);
    EXPECT_EQ(bonbon::test::slurp(ran),
              "bench_a --benchmark_min_time=0.05\nbench_b --benchmark_min_time=0.05\n"
              "bench_c --benchmark_min_time=0.05\n");
    EXPECT_EQ(bonbon::test::lastLine(bonbon::test::slurp(tmp / "err")),
              "run-bench.sh: 1 suite(s) failed: bench_b");

    // The folder is made again, so that the script finds it empty rather than missing.
    std::filesystem::remove_all(bin);
    std::filesystem::create_directories(bin);
    EXPECT_EQ(run(""), 1) << "no suite at all is a failure too";
}

}  // namespace
