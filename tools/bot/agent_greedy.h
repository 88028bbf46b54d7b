// The greedy agent: every swap on a copy reseeded from the agent's own source (one refill
// guess for all of them, so that they are compared on the same luck), one move deep; the best
// standing wins (won, not lost, no pepper about to burst, goal progress, specials on the
// board, score), ties to a random one of the best.
#pragma once

#include "tools/bot/agent.h"

namespace bonbon::bot {

class GreedyAgent final : public Agent {
  public:
    using Agent::Agent;
    const PlayMove& choose(const LevelContext& ctx, const std::vector<PlayMove>& legal,
                           LevelFork& fork) override;
};

}  // namespace bonbon::bot
