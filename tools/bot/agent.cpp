/*
 * Turns agent names into kinds and kinds into agents, and gives the agents their shared random
 * draws. Seeds and picks come from the same `rng_`, so adding, dropping or reordering a draw
 * changes every later choice for a given seed.
 */
#include "tools/bot/agent.h"

#include "tools/bot/agent_greedy.h"
#include "tools/bot/agent_mcts.h"
#include "tools/bot/agent_person.h"
#include "tools/bot/agent_random.h"

namespace bonbon::bot {

std::optional<AgentKind> agentKindNamed(std::string_view name) {
    if (name == "random") {
        return AgentKind::Random;
    }
    if (name == "greedy") {
        return AgentKind::Greedy;
    }
    if (name == "mcts") {
        return AgentKind::Mcts;
    }
    if (name == "person") {
        return AgentKind::Person;
    }
    // Matching is exact and case-sensitive, so "Greedy" ends up here.
    return std::nullopt;
}

std::string_view agentKindName(AgentKind kind) {
    switch (kind) {
        case AgentKind::Random:
            return "random";
        case AgentKind::Greedy:
            return "greedy";
        case AgentKind::Mcts:
            return "mcts";
        case AgentKind::Person:
            return "person";
    }
    return "random";
}

ForkSeeds Agent::nextForkSeeds() {
    ForkSeeds s;
    s.candy = rng_();
    s.other = rng_();
    s.platform = rng_();
    return s;
}

std::size_t Agent::pick(std::size_t n) {
    // Without the zero check, `n - 1` would wrap to the largest size_t. The 0 returned for an
    // empty range is not a valid index.
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
}

std::unique_ptr<Agent> makeAgent(AgentKind kind, std::uint32_t seed, int budget) {
    switch (kind) {
        case AgentKind::Random:
            return std::make_unique<RandomAgent>(seed);
        case AgentKind::Greedy:
            return std::make_unique<GreedyAgent>(seed);
        case AgentKind::Mcts:
            // Only this kind uses `budget`; the others ignore it.
            return std::make_unique<MctsAgent>(seed, budget);
        case AgentKind::Person:
            return std::make_unique<PersonAgent>(seed);
    }
    return nullptr;
}

}  // namespace bonbon::bot
