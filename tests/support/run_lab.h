// Runs the built bonbon-lab (or another program of the build, or any program) as a user would
// (argv-style, no shell) and captures what it prints. The build's programs are found through
// $BONBON_BIN_DIR, which CTest sets.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace bonbon::test {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program at `path` with `args`; its stdout and stderr pass through files in
// `scratch`, its stdin reads `input` when given (else it is the test's). The environment is
// this process's.
inline RunResult runProgram(const std::filesystem::path& path, const std::vector<std::string>& args,
                            const std::filesystem::path& scratch,
                            const std::optional<std::string>& input = std::nullopt) {
    RunResult result;
    const std::string exe = path.string();
    const std::string outPath = (scratch / "stdout").string();
    const std::string errPath = (scratch / "stderr").string();
    std::vector<std::string> argvText{exe};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvText) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    const std::string inPath = (scratch / "stdin").string();
    if (input) {
        std::ofstream(inPath, std::ios::binary) << *input;
        posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    }
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(rc, 0) << "cannot start " << exe;
    if (rc != 0) {
        return result;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    return result;
}

// Runs the build's `program` (in $BONBON_BIN_DIR) likewise.
inline RunResult runBuilt(const std::string& program, const std::vector<std::string>& args,
                          const std::filesystem::path& scratch,
                          const std::optional<std::string>& input = std::nullopt) {
    const char* binDir = std::getenv("BONBON_BIN_DIR");
    EXPECT_NE(binDir, nullptr) << "BONBON_BIN_DIR is not set";
    if (binDir == nullptr) {
        return {};
    }
    return runProgram(std::filesystem::path(binDir) / program, args, scratch, input);
}

// Runs bonbon-lab with `args` (and `input` on its stdin, when given).
inline RunResult runLab(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                        const std::optional<std::string>& input = std::nullopt) {
    return runBuilt("bonbon-lab", args, scratch, input);
}

// The lines of a text, without the final newline.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// The last line of a text.
inline std::string lastLine(const std::string& text) {
    const auto all = lines(text);
    return all.empty() ? std::string() : all.back();
}

}  // namespace bonbon::test
