// The hint of `bonbon-lab text`: the swaps ranked as the greedy bot judges them (a win, then
// not losing, then no pepper about to burst, then goal progress, then specials, then score;
// on a score level the score is the goal progress), each with a few words on what it does for
// the goal. The game's own hint (the first match
// its search finds) is shown beside it, as the game's rules give it.
#pragma once

#include <string>
#include <vector>

#include "tools/bot/level_fork.h"
#include "view/headless/level_player.h"

namespace bonbon::lab {

struct GoalHint {
    PlayMove move;
    std::string why;  // "clears 2 ice", "defuses a pepper", "+180 points"...
};

// Up to `count` swaps of `player`'s level, best for the goal first; `fork` copies the level
// (it is made to adopt `player`). Empty when no swap makes a match or the level cannot be
// copied now.
std::vector<GoalHint> goalHints(LevelPlayer& player, bot::LevelFork& fork, std::size_t count);

}  // namespace bonbon::lab
