// The lines a scripted play prints, as `bonbon-lab play` and `bonbon --moves` print them: one
// after each move and the last with the result, the stars, the targets and the state hash.
// The same level, seeds and moves print the same lines, headless or in the window.
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

#include "engine/level_context.h"

namespace bonbon {

// Every cell in scan order: [col, row, [[type, colour, hits left]…]], stack bottom first.
nlohmann::ordered_json boardJson(const LevelContext& ctx);

// {"move":k,"input":…,"accepted":…,"score":…,"moveCount":…,"state":…}
nlohmann::ordered_json moveLine(const LevelContext& ctx, int move, std::string_view input,
                                bool accepted);

// {"result":…,"score":…,"stars":…,"moveCount":…,"targetsTotal":…,"targetsNow":…,"hash":…}:
// the result is "None" while the level still waits for the player.
nlohmann::ordered_json resultLine(const LevelContext& ctx, int stars);

}  // namespace bonbon
