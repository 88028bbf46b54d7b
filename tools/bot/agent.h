// The bot's players behind one interface. An agent is shown the real level read-only (the
// board, the goals, the moves or time left) and the swaps it offers; to look ahead it asks
// the level's fork for copies, reseeded from the agent's own random source.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "tools/bot/board_view.h"
#include "tools/bot/level_fork.h"

namespace bonbon::bot {

enum class AgentKind { Random, Greedy, Mcts, Person };

std::optional<AgentKind> agentKindNamed(std::string_view name);
std::string_view agentKindName(AgentKind kind);

// Simulated moves per decision of the search agent when none is given.
constexpr int kDefaultBudget = 200;

class Agent {
  public:
    explicit Agent(std::uint32_t seed) : rng_(seed) {}
    virtual ~Agent() = default;

    // One of `legal` (never empty) for the level as `ctx` shows it.
    virtual const PlayMove& choose(const LevelContext& ctx, const std::vector<PlayMove>& legal,
                                   LevelFork& fork) = 0;

    // Moves played on look-ahead copies so far.
    long simulatedMoves() const { return simulated_; }

  protected:
    // Seeds for a look-ahead copy, drawn from the agent's own source.
    ForkSeeds nextForkSeeds();
    // A uniform index in [0, n).
    std::size_t pick(std::size_t n);

    std::mt19937 rng_;
    long simulated_ = 0;
};

std::unique_ptr<Agent> makeAgent(AgentKind kind, std::uint32_t seed, int budget);

}  // namespace bonbon::bot
