// The main of every Google Benchmark suite here: runs the chosen cases as the library's own
// main does, and exits non-zero when any case could not run (a case that reports
// `SkipWithError`, for a level that cannot be read or a board that does not settle), naming
// each such case on stderr. So a benchmark that cannot be set up fails `make bench` instead of
// printing a line among the figures.
//
//   BONBON_BENCHMARK_MAIN()         in place of BENCHMARK_MAIN()
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

// Passes every report on to the reporter the command line asks for and keeps the names and
// messages of the runs that failed.
class FailureCountingReporter : public benchmark::BenchmarkReporter {
  public:
    explicit FailureCountingReporter(std::unique_ptr<benchmark::BenchmarkReporter> inner)
        : inner_(std::move(inner)) {}

    bool ReportContext(const Context& context) override { return inner_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failures_.push_back(run.benchmark_name() + ": " + run.error_message);
            }
        }
        inner_->ReportRuns(runs);
    }
    void Finalize() override { inner_->Finalize(); }

    const std::vector<std::string>& failures() const { return failures_; }

  private:
    std::unique_ptr<benchmark::BenchmarkReporter> inner_;
    std::vector<std::string> failures_;
};

// The display reporter for "--benchmark_format=FORMAT" among `argv`: console (the default, in
// colour on a terminal) or json; null, with a one-line error, for any other format.
inline std::unique_ptr<benchmark::BenchmarkReporter> displayReporter(int argc, char** argv) {
    constexpr std::string_view kFormat = "--benchmark_format=";
    std::string_view format = "console";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, kFormat.size()) == kFormat) {
            format = arg.substr(kFormat.size());
        }
    }
    if (format == "json") {
        return std::make_unique<benchmark::JSONReporter>();
    }
    if (format == "console") {
        return std::make_unique<benchmark::ConsoleReporter>(
            isatty(STDOUT_FILENO) != 0 ? benchmark::ConsoleReporter::OO_Color
                                       : benchmark::ConsoleReporter::OO_None);
    }
    std::fprintf(stderr, "--benchmark_format: \"%.*s\" is not console or json\n",
                 static_cast<int>(format.size()), format.data());
    return nullptr;
}

// Runs the cases `argv` selects; 1 when a case could not run (each is named on stderr) or for
// an unknown flag or format, else 0.
inline int runBenchmarks(int argc, char** argv) {
    auto display = displayReporter(argc, argv);
    if (!display) {
        return 1;
    }
    FailureCountingReporter reporter(std::move(display));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string& failure : reporter.failures()) {
        std::fprintf(stderr, "benchmark case could not run: %s\n", failure.c_str());
    }
    return reporter.failures().empty() ? 0 : 1;
}

}  // namespace bench

#define BONBON_BENCHMARK_MAIN()                    \
    int main(int argc, char** argv) {              \
        return ::bench::runBenchmarks(argc, argv); \
    }
