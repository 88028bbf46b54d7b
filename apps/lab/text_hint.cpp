#include "apps/lab/text_hint.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "engine/element_type.h"

#include "tools/bot/agent_greedy.h"
#include "tools/bot/board_view.h"

namespace bonbon::lab {
namespace {

// The copies of a hint all refill alike (one guess of the luck), and the same every time.
constexpr bot::ForkSeeds kHintSeeds{1, 2, 3};

std::string plural(int n, std::string_view one, std::string_view many) {
    return fmt::format("{0} {1}", n, n == 1 ? one : many);
}

// Layers of ice left on the board.
int iceLayers(const LevelContext& ctx) {
    int layers = 0;
    for (const Grid* g : ctx.gridSequence) {
        for (const Element* e : g->elements) {
            layers += e->type == ElementType::Ice ? std::max(1, e->slashCount) : 0;
        }
    }
    return layers;
}

// What the swap did to the goal, from the level before it and a copy after it.
std::string whyOf(const LevelContext& before, const bot::Standing& was, const LevelContext& after,
                  const bot::Standing& now) {
    std::vector<std::string> parts;
    if (now.won) {
        parts.emplace_back("wins the level");
    } else if (!now.alive) {
        parts.emplace_back("loses the level");
    }
    if (now.calm > was.calm) {
        parts.push_back(now.calm - was.calm == 1 ? "defuses a pepper about to burst"
                                                 : "defuses the peppers about to burst");
    }
    int done = 0;
    for (std::size_t i = 0; i < after.targetsNow.size() && i < before.targetsNow.size(); ++i) {
        done += after.targetsNow[i] - before.targetsNow[i];
    }
    const int mode = before.meta->gameMode;
    const int iceHits = mode == GameMode::LightUp ? iceLayers(before) - iceLayers(after) : 0;
    if (!now.won) {
        if (iceHits > 0) {
            parts.push_back(plural(iceHits, "ice layer hit", "ice layers hit"));
        } else if (done > 0 && mode != GameMode::LightUp) {
            parts.push_back(mode == GameMode::DropDown
                                ? plural(done, "ingredient down", "ingredients down")
                                : plural(done, "order item", "order items"));
        } else if (now.goal > was.goal) {
            parts.push_back(mode == GameMode::DropDown ? "brings an ingredient nearer its exit"
                                                       : "clears the way to the goal");
        }
    }
    if (now.specials > was.specials) {
        parts.emplace_back("makes a special");
    }
    parts.push_back(fmt::format("+{0} points", after.score - before.score));
    std::string out;
    for (const auto& p : parts) {
        out += (out.empty() ? "" : ", ") + p;
    }
    return out;
}

}  // namespace

std::vector<GoalHint> goalHints(LevelPlayer& player, bot::LevelFork& fork, std::size_t count) {
    fork.adopt(player);
    const auto legal = bot::legalSwaps(player.logic);
    long simulated = 0;
    auto ranked = bot::rankSwaps(player.ctx(), legal, fork, kHintSeeds, simulated);
    // On a score level the score is the goal: it comes before the specials kept on the board
    // (the greedy bot keeps them; a player is better told to spend them).
    const int mode = player.ctx().meta->gameMode;
    if (mode == GameMode::ClassicMoves || mode == GameMode::Classic) {
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            const auto& x = a.standing;
            const auto& y = b.standing;
            return std::tie(x.won, x.alive, x.calm, x.score) >
                   std::tie(y.won, y.alive, y.calm, y.score);
        });
    }
    const bot::ExitMap exits(player.ctx());
    const bot::Standing was = bot::standing(player.ctx(), exits);
    std::vector<GoalHint> out;
    for (const bot::RankedSwap& r : ranked) {
        if (out.size() >= count) {
            break;
        }
        // Played once more, to say what it did.
        LevelPlayer* copy = fork.fork(kHintSeeds);
        if (copy == nullptr) {
            break;
        }
        copy->play(legal[r.index]);
        copy->settle();
        out.push_back({legal[r.index], whyOf(player.ctx(), was, copy->ctx(), r.standing)});
    }
    return out;
}

}  // namespace bonbon::lab
