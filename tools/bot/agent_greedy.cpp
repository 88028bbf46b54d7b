/*
 * Plays each offered swap on its own fork, ranks the resulting standings, then picks at random
 * among the equal leaders.
 */
#include "tools/bot/agent_greedy.h"

#include <algorithm>

namespace bonbon::bot {

std::vector<RankedSwap> rankSwaps(const LevelContext& ctx, const std::vector<PlayMove>& legal,
                                  LevelFork& fork, const ForkSeeds& seeds, long& simulated) {
    const ExitMap exits(ctx);
    std::vector<RankedSwap> ranked;
    ranked.reserve(legal.size());
    for (std::size_t i = 0; i < legal.size(); ++i) {
        // A fresh copy for each swap, with the same seeds; a null one ends the loop, leaving the
        // swaps ranked so far.
        LevelPlayer* copy = fork.fork(seeds);
        if (copy == nullptr) {
            break;
        }
        copy->play(legal[i]);
        copy->settle();
        ++simulated;
        ranked.push_back({i, standing(copy->ctx(), exits)});
    }
    // The operands are swapped to sort in descending order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const RankedSwap& a, const RankedSwap& b) {
        return b.standing < a.standing;
    });
    return ranked;
}

const PlayMove& GreedyAgent::choose(const LevelContext& ctx, const std::vector<PlayMove>& legal,
                                    LevelFork& fork) {
    const auto ranked = rankSwaps(ctx, legal, fork, nextForkSeeds(), simulated_);
    if (ranked.empty()) {
        // Reached when not even the first fork succeeded; `legal` must not be empty.
        return legal[pick(legal.size())];
    }
    std::vector<std::size_t> best;
    for (const RankedSwap& r : ranked) {
        // Equal standings sit together at the front, so the first different one ends the ties.
        if (r.standing != ranked.front().standing) {
            break;
        }
        best.push_back(r.index);
    }
    std::sort(best.begin(), best.end());
    return legal[best[pick(best.size())]];
}

}  // namespace bonbon::bot
