// The greedy agent: every swap on a copy reseeded from the agent's own source (one refill
// guess for all of them, so that they are compared on the same luck), one move deep; the best
// standing wins (won, not lost, no pepper about to burst, goal progress, specials on the
// board, score), ties to a random one of the best.
#pragma once

#include "tools/bot/agent.h"

namespace bonbon::bot {

// A swap of the offered list and the standing it leads to.
struct RankedSwap {
    std::size_t index = 0;  // into the offered list
    Standing standing;
};

// Every swap of `legal` played on a copy of the level reseeded with `seeds`, the best standing
// first (ties in the order offered); `simulated` counts the moves played. Shorter than
// `legal` when the level cannot be copied.
std::vector<RankedSwap> rankSwaps(const LevelContext& ctx, const std::vector<PlayMove>& legal,
                                  LevelFork& fork, const ForkSeeds& seeds, long& simulated);

class GreedyAgent final : public Agent {
  public:
    using Agent::Agent;
    const PlayMove& choose(const LevelContext& ctx, const std::vector<PlayMove>& legal,
                           LevelFork& fork) override;
};

}  // namespace bonbon::bot
