// The person-like agent: plays as someone who knows the genre, without looking ahead. It
// sees only the swap in front of it: the pieces the match takes, which of them the goal
// wants (ice, the way below an ingredient, an ordered colour), the special it makes or sets
// off, and a pepper about to burst. It never simulates the cascade or the refills and never
// looks at the score. Now and then it slips and plays a plainly worse swap.
#pragma once

#include "tools/bot/agent.h"

namespace bonbon::bot {

// Chance per move that the person plays a worse swap than the best it sees.
constexpr double kPersonSlipChance = 0.1;
// A pepper at this countdown or less is one the person hurries to clear.
constexpr int kPersonPepperAlarm = 2;
// What clearing such a pepper is worth against the swap's promise.
constexpr int kPersonPepperPromise = 1000;
// What making a special is worth more when the orders still want specials or special pairs.
constexpr int kPersonOrderedSpecialPromise = 40;

class PersonAgent final : public Agent {
  public:
    using Agent::Agent;
    const PlayMove& choose(const LevelContext& ctx, const std::vector<PlayMove>& legal,
                           LevelFork& fork) override;
};

// What the person thinks of `swap`, whose match takes `chain`: its promise, far more when it
// clears a pepper near bursting, more when it makes or fires specials the orders want.
int personJudgement(const SwapPromise& promise, const PlayMove& swap,
                    const std::vector<Element*>& chain, bool specialsWanted);

// Whether the level's open orders still want special pieces or special pairs.
bool ordersWantSpecials(const LevelContext& ctx);

}  // namespace bonbon::bot
