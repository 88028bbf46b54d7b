// The level a lab command plays: a level file named on the command line, or a catalogue
// level by number (as the game controller hands it out: a hard level gets its extra moves).
#pragma once

#include <optional>
#include <string>

#include "base/result.h"
#include "engine/level_meta.h"

namespace bonbon::lab {

// Moves a hard level gets on top of its file's, as the game controller gives them.
inline constexpr int kHardExtraMoves = 5;

// The description of `file` or, without one, of catalogue level `level` (from the data
// folder of `--data`, or the usual one). Errors name the file or level and the fault.
Result<LevelMeta> loadLevelMeta(const std::optional<std::string>& file, std::optional<int> level);

}  // namespace bonbon::lab
