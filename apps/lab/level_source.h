// The level a lab command plays: a level file named on the command line, or a catalogue level
// by number from the data folder of `--data` (or the usual one), handed out by the level
// launch as the game hands it out.
#pragma once

#include <optional>
#include <string>

#include "base/result.h"
#include "game/level_launch.h"

namespace bonbon::lab {

// `file` played as `asLevel` (default the last level), or else catalogue level `level`.
// Errors name the file or level and the fault.
Result<LaunchedLevel> launchLevel(const std::optional<std::string>& file, std::optional<int> level,
                                  std::optional<int> asLevel = std::nullopt);

}  // namespace bonbon::lab
