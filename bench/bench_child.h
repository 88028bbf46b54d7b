// Running the bare SDL program (bench_bare_sdl) beside a window benchmark: a child process
// started without a shell, and the per-frame samples it prints.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// Runs `args` (argv-style, no shell) and returns what it wrote on stdout; its stderr goes to
// the file `errFile` when one is named (else it is this process's).
inline std::string runChild(const std::vector<std::string>& args,
                            const std::filesystem::path& errFile = {}) {
    int out[2];
    if (pipe(out) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (!errFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    std::vector<char*> argv;
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while (rc == 0 && (n = read(out[0], buf, sizeof buf)) > 0) {
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    if (rc == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    return text;
}

// The frame times (µs) a bare program printed as "samples"; empty when there are none.
inline std::vector<double> parseSamples(const std::string& bare) {
    std::vector<double> us;
    auto at = bare.find("\"samples\":[");
    if (at == std::string::npos) {
        return us;
    }
    std::istringstream in(bare.substr(at + 11));
    double v = 0;
    char sep = 0;
    while (in >> v) {
        us.push_back(v);
        if (!(in >> sep) || sep != ',') {
            break;
        }
    }
    return us;
}

// The frame times (µs) of `frames` frames of the bare program beside this binary, drawing
// `sprites` sprites (0: its default), or the rectangles listed in the file `rects`; empty when
// it gave none.
inline std::vector<double> bareSamples(const std::filesystem::path& binDir, int frames,
                                       int sprites = 0, const std::string& rects = {}) {
    std::vector<std::string> args = {(binDir / "bench_bare_sdl").string(), "--frames",
                                     std::to_string(frames), "--raw"};
    if (sprites > 0) {
        args.push_back("--sprites");
        args.push_back(std::to_string(sprites));
    }
    if (!rects.empty()) {
        args.push_back("--rects");
        args.push_back(rects);
    }
    std::string bare = runChild(args);
    return parseSamples(bare);
}

// The frame times (µs) of the bare program drawing, frame for frame, as many sprites as
// `counts` says (one frame per count); empty when it gave none.
inline std::vector<double> bareSamplesMatching(const std::filesystem::path& binDir,
                                               const std::vector<double>& counts) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("bonbon_bare_counts_" + std::to_string(::getpid()));
    {
        std::ofstream out(file);
        for (const double n : counts) {
            out << static_cast<long>(n) << '\n';
        }
    }
    std::vector<std::string> args = {(binDir / "bench_bare_sdl").string(),
                                     "--frames",
                                     std::to_string(counts.size()),
                                     "--raw",
                                     "--counts",
                                     file.string()};
    std::string bare = runChild(args);
    std::filesystem::remove(file);
    return parseSamples(bare);
}

}  // namespace bench
