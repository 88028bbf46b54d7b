/*
 * Scores the swaps found on a forked board, then draws at random among the equal best, or now and
 * then among all the others. choose reads the goal facts once per decision, hands them to
 * personJudgement for each swap, and returns a reference into the caller's list, which must
 * therefore not be empty and must outlive the use of the result.
 */
#include "tools/bot/agent_person.h"

#include <algorithm>

namespace bonbon::bot {

bool ordersWantSpecials(const LevelContext& ctx) {
    if (ctx.meta == nullptr || ctx.meta->gameMode != GameMode::Order || !ctx.meta->orderItem) {
        return false;
    }
    const auto& items = *ctx.meta->orderItem;
    for (std::size_t i = 0; i < items.size() && i < ctx.targetsNow.size(); ++i) {
        // An item numbered from Wrap up counts as a special, so the order of the OrderItem values
        // matters here.
        if (items[i] >= OrderItem::Wrap && ctx.targetsNow[i] < ctx.targetsTotal[i]) {
            return true;
        }
    }
    return false;
}

int personJudgement(const SwapPromise& promise, const PlayMove& swap,
                    const std::vector<Element*>& chain, bool specialsWanted) {
    // A swap of two specials (a chain of two) or a match of four or more makes the specials
    // an order counts.
    constexpr std::size_t kMatch = 3;
    int value = promise.of(chain, &swap);
    // Four plain pieces off the goal cells promise 4 + 4 * 2 = 12 and so rise to 52 here, while a
    // plain three stays at 6.
    if (specialsWanted && chain.size() != kMatch) {
        value += kPersonOrderedSpecialPromise;
    }
    for (const Element* e : chain) {
        if (e->behaviour && e->behaviour->kind() == BehaviourKind::Pepper &&
            static_cast<const Pepper*>(e->behaviour.get())->countdown <= kPersonPepperAlarm) {
            value += kPersonPepperPromise;
        }
    }
    return value;
}

const PlayMove& PersonAgent::choose(const LevelContext& ctx, const std::vector<PlayMove>& legal,
                                    LevelFork& fork) {
    // The board as it is now; the copy is only read, never played.
    LevelPlayer* copy = fork.fork(nextForkSeeds());
    if (copy == nullptr) {
        return legal[pick(legal.size())];
    }
    const SwapPromise promise(ctx);
    const bool specialsWanted = ordersWantSpecials(ctx);
    std::vector<std::pair<int, std::size_t>> judged;  // judgement, index into `legal`
    forEachLegalSwap(copy->logic, [&](const PlayMove& m, const std::vector<Element*>& chain) {
        const auto at = std::find_if(legal.begin(), legal.end(), [&](const PlayMove& l) {
            return l.from == m.from && l.to == m.to;
        });
        if (at != legal.end()) {
            judged.emplace_back(personJudgement(promise, m, chain, specialsWanted),
                                static_cast<std::size_t>(at - legal.begin()));
        }
    });
    if (judged.empty()) {
        return legal[pick(legal.size())];
    }
    // Pairs compare by judgement first, so this is the top one; the index is ignored and ties are
    // left to pick below.
    const int best = std::max_element(judged.begin(), judged.end())->first;
    std::vector<std::size_t> top, worse;
    for (const auto& [value, i] : judged) {
        (value == best ? top : worse).push_back(i);
    }
    // When all swaps are judged equal the test stops early, and no slip number is drawn from rng_.
    const bool slip = !worse.empty() &&
                      std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < kPersonSlipChance;
    const auto& from = slip ? worse : top;
    return legal[from[pick(from.size())]];
}

}  // namespace bonbon::bot
