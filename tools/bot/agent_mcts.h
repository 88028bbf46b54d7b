// The search agent: Monte Carlo search over the swaps of the board. Each playout takes a swap
// chosen by UCB1 on a freshly reseeded copy, then a few random swaps, and scores the goals
// reached; the swap tried most often is played. The budget counts every simulated move.
#pragma once

#include "tools/bot/agent.h"

namespace bonbon::bot {

// Random swaps after the first one in a playout.
constexpr int kRolloutDepth = 3;
// UCB1's exploration weight.
constexpr double kExploration = 0.7;
// Weight of the score (against the first star) in a playout's value beside goal progress.
constexpr double kScoreWeight = 0.05;

class MctsAgent final : public Agent {
  public:
    MctsAgent(std::uint32_t seed, int budget) : Agent(seed), budget_(budget) {}
    const lab::PlayMove& choose(const LevelContext& ctx, const std::vector<lab::PlayMove>& legal,
                                LevelFork& fork) override;

  private:
    int budget_;
};

}  // namespace bonbon::bot
