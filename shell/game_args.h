// The game's switches shared by `bonbon` and `bonbon-lab scenario`: --seed S, --profile DIR,
// --date YYYY-MM-DD, --edition NAME, --ads instant|local|none, --rich.
#pragma once

#include <string>
#include <vector>

#include "base/result.h"
#include "shell/game_session.h"

namespace bonbon {

// Reads the switch at `args[i]` into `out` (moving `i` onto its value): true when it was one
// of them, false when it is not; an error names a bad value.
Result<bool> parseGameArg(const std::vector<std::string>& args, std::size_t& i,
                          GameWindowArgs& out);

}  // namespace bonbon
