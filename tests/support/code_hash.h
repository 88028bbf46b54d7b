// The hash of a code folder as the build's own script computes it from the sources as they
// are now (tests/art and tests/sound define where cmake, the script and their folder are).
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/run_lab.h"

namespace bonbon::test {

// The script's hash of `folder`, or "" (with a test failure) when it cannot run.
inline std::string scriptCodeHash(const std::filesystem::path& folder,
                                  const std::filesystem::path& scratch) {
    RunResult r =
        runProgram(BONBON_CMAKE_COMMAND,
                   {"-DFOLDER=" + folder.string(), "-P", BONBON_CODE_HASH_SCRIPT}, scratch);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.exitCode == 0 ? lastLine(r.out) : std::string();
}

// What a code hash looks like: 64 lower-case hex digits.
inline bool looksLikeCodeHash(std::string_view s) {
    return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace bonbon::test
