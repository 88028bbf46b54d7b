#include "tools/bot/agent_mcts.h"

#include <algorithm>
#include <cmath>

namespace bonbon::bot {

namespace {

// A playout's value: 1 for a win, otherwise goal progress plus a little score.
double playoutValue(const LevelContext& ctx) {
    if (ctx.overCode == OverCode::Win) {
        return 1.0 + kScoreWeight;
    }
    const int star = ctx.meta && !ctx.meta->scoreTargets.empty() ? ctx.meta->scoreTargets[0] : 0;
    const double scorePart = star > 0 ? std::min(1.0, static_cast<double>(ctx.score) / star) : 0.0;
    return goalFraction(ctx) + kScoreWeight * scorePart;
}

}  // namespace

const lab::PlayMove& MctsAgent::choose(const LevelContext&, const std::vector<lab::PlayMove>& legal,
                                       LevelFork& fork) {
    std::vector<int> visits(legal.size(), 0);
    std::vector<double> total(legal.size(), 0.0);
    int spent = 0;
    int playouts = 0;
    while (spent < budget_) {
        std::size_t child = 0;
        double bestUcb = -1.0;
        for (std::size_t i = 0; i < legal.size(); ++i) {
            if (visits[i] == 0) {
                child = i;
                break;
            }
            const double ucb =
                total[i] / visits[i] + kExploration * std::sqrt(std::log(playouts) / visits[i]);
            if (ucb > bestUcb) {
                bestUcb = ucb;
                child = i;
            }
        }
        auto copy = fork.fork(nextForkSeeds());
        if (!copy) {
            break;
        }
        copy->play(legal[child]);
        copy->settle();
        ++spent;
        for (int d = 0; d < kRolloutDepth && spent < budget_; ++d) {
            if (copy->ctx().state != LevelStateID::Idle) {
                break;
            }
            const auto moves = legalSwaps(copy->logic);
            if (moves.empty()) {
                break;
            }
            copy->play(moves[pick(moves.size())]);
            copy->settle();
            ++spent;
        }
        ++visits[child];
        total[child] += playoutValue(copy->ctx());
        ++playouts;
    }
    simulated_ += spent;
    std::size_t best = 0;
    for (std::size_t i = 1; i < legal.size(); ++i) {
        if (visits[i] > visits[best] || (visits[i] == visits[best] && visits[i] > 0 &&
                                         total[i] / visits[i] > total[best] / visits[best])) {
            best = i;
        }
    }
    return legal[best];
}

}  // namespace bonbon::bot
