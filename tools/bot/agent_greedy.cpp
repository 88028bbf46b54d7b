#include "tools/bot/agent_greedy.h"

namespace bonbon::bot {

const PlayMove& GreedyAgent::choose(const LevelContext& ctx, const std::vector<PlayMove>& legal,
                                    LevelFork& fork) {
    const ExitMap exits(ctx);
    std::vector<std::size_t> best;
    Standing bestStanding;
    const ForkSeeds seeds = nextForkSeeds();
    for (std::size_t i = 0; i < legal.size(); ++i) {
        LevelPlayer* copy = fork.fork(seeds);
        if (copy == nullptr) {
            break;
        }
        copy->play(legal[i]);
        copy->settle();
        ++simulated_;
        const Standing s = standing(copy->ctx(), exits);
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
