// Reading a whole input file (a level, a design or calibration table, the settings, a text
// table) with a size limit checked before anything is read, so a huge file is refused with one
// line instead of filling the memory on its way to the JSON reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"

namespace bonbon {

// The largest input file read: far above any file of the game (a level is about 2 KB, the
// calibration table of every level about 200 KB), far below what would strain the memory.
inline constexpr std::uintmax_t kMaxInputFileBytes = 4 * 1024 * 1024;

// The fault of an input file of `bytes` bytes when that is over the limit, else empty.
std::string inputFileSizeFault(std::uintmax_t bytes);

// The fault of a text read whole, else empty: over the size limit, or holding a NUL byte (the
// JSON reader takes a NUL for the end of the text and would accept whatever garbage follows).
std::string inputTextFault(std::string_view text);

// The whole text of `file`, or the fault alone: "missing file", "not a regular file",
// "cannot be read: <reason>", "too large: <n> bytes, more than the 4 MiB an input file may
// have", "not a text file: a NUL byte at offset <n>".
Result<std::string> readTextFile(const std::filesystem::path& file);

}  // namespace bonbon
