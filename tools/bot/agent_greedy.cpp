#include "tools/bot/agent_greedy.h"

namespace bonbon::bot {

const lab::PlayMove& GreedyAgent::choose(const LevelContext&,
                                         const std::vector<lab::PlayMove>& legal, LevelFork& fork) {
    std::vector<std::size_t> best;
    Standing bestStanding;
    const ForkSeeds seeds = nextForkSeeds();  // one refill guess for every candidate
    for (std::size_t i = 0; i < legal.size(); ++i) {
        auto copy = fork.fork(seeds);
        if (!copy) {
            break;
        }
        copy->play(legal[i]);
        copy->settle();
        ++simulated_;
        const Standing s = standing(copy->ctx());
        if (best.empty() || bestStanding < s) {
            best.assign(1, i);
            bestStanding = s;
        } else if (s == bestStanding) {
            best.push_back(i);
        }
    }
    if (best.empty()) {
        return legal[pick(legal.size())];
    }
    return legal[best[pick(best.size())]];
}

}  // namespace bonbon::bot
