// The greedy agent: every swap on a reseeded copy, one move deep; the best standing wins
// (won, goal progress, specials on the board, score), ties to a random one of the best.
#pragma once

#include "tools/bot/agent.h"

namespace bonbon::bot {

class GreedyAgent final : public Agent {
  public:
    using Agent::Agent;
    const lab::PlayMove& choose(const LevelContext& ctx, const std::vector<lab::PlayMove>& legal,
                                LevelFork& fork) override;
};

}  // namespace bonbon::bot
