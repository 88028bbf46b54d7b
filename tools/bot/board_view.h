// What the bot reads off a level, as a player would see it: the swaps the board offers, how
// far the goals are, the specials on the board, moves left.
#pragma once

#include <vector>

#include "apps/lab/level_player.h"

namespace bonbon::bot {

// Every swap of neighbours on the board that the rules take (it makes a match or combines two
// specials), right neighbours before lower ones, in scan order.
std::vector<lab::PlayMove> legalSwaps(LevelLogic& logic);

// How good a level's position is for the greedy agent, compared field by field: won first,
// then goal progress, then specials on the board, then score.
struct Standing {
    bool won = false;
    int goalProgress = 0;
    int specials = 0;
    int score = 0;

    auto operator<=>(const Standing&) const = default;
};
Standing standing(const LevelContext& ctx);

// Of the goals, how much is done, in [0, 1] (score levels: the score against the first star).
double goalFraction(const LevelContext& ctx);

// Moves left on a level with a move limit (0 on a timed level).
int movesLeft(const LevelContext& ctx);

// The move as `play --moves` reads it.
std::string moveText(const lab::PlayMove& m);

}  // namespace bonbon::bot
