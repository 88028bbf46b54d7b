// The random agent: any swap the board offers, uniformly.
#pragma once

#include "tools/bot/agent.h"

namespace bonbon::bot {

class RandomAgent final : public Agent {
  public:
    using Agent::Agent;
    const PlayMove& choose(const LevelContext&, const std::vector<PlayMove>& legal,
                           LevelFork&) override {
        return legal[pick(legal.size())];
    }
};

}  // namespace bonbon::bot
