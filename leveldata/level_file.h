// Level files named by a path (outside the catalogue), read the way the loader reads
// catalogue levels.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "base/result.h"
#include "leveldata/readers.h"

namespace bonbon {

// The file at `path` as a level document: its text parsed into an object and marked with
// "src" (the dialect: `dialect` if given, else guessed from the folder and the keys) and
// "isHard" (`hard`), replacing what the file has. Errors are the fault alone ("missing file",
// "not JSON: ...", "not an object (...)"); the caller names the file.
Result<nlohmann::json> loadLevelFile(const std::string& path, std::optional<LevelDialect> dialect,
                                     bool hard);

}  // namespace bonbon
