#include "tools/bot/board_view.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/element_type.h"

namespace bonbon::bot {

std::string moveText(const lab::PlayMove& m) {
    return fmt::format("{0},{1}>{2},{3}", m.from.x, m.from.y, m.to.x, m.to.y);
}

std::vector<lab::PlayMove> legalSwaps(LevelLogic& logic) {
    std::vector<lab::PlayMove> moves;
    std::vector<Element*> result;
    const LevelContext& ctx = logic.ctx;
    for (int row = 0; row < ctx.height; ++row) {
        for (int col = 0; col < ctx.width; ++col) {
            for (const Vector2Int d : {Vector2Int{1, 0}, Vector2Int{0, 1}}) {
                const int c2 = col + d.x;
                const int r2 = row + d.y;
                if (c2 >= ctx.width || r2 >= ctx.height) {
                    continue;
                }
                logic.m3.checkSwapAble(col, row, c2, r2, result);
                if (!result.empty()) {
                    lab::PlayMove m;
                    m.from = {col, row};
                    m.to = {c2, r2};
                    m.text = moveText(m);
                    moves.push_back(std::move(m));
                }
            }
        }
    }
    return moves;
}

Standing standing(const LevelContext& ctx) {
    Standing s;
    s.won = ctx.overCode == OverCode::Win;
    for (std::size_t i = 0; i < ctx.targetsTotal.size() && i < ctx.targetsNow.size(); ++i) {
        s.goalProgress += std::min(ctx.targetsNow[i], ctx.targetsTotal[i]);
    }
    for (const Grid* g : ctx.gridSequence) {
        for (const Element* e : g->elements) {
            if (isSpecialType(e->type)) {
                ++s.specials;
            }
        }
    }
    s.score = ctx.score;
    return s;
}

double goalFraction(const LevelContext& ctx) {
    if (ctx.overCode == OverCode::Win) {
        return 1.0;
    }
    int total = 0;
    int done = 0;
    for (std::size_t i = 0; i < ctx.targetsTotal.size() && i < ctx.targetsNow.size(); ++i) {
        total += ctx.targetsTotal[i];
        done += std::min(ctx.targetsNow[i], ctx.targetsTotal[i]);
    }
    if (total > 0) {
        return static_cast<double>(done) / total;
    }
    const int target = ctx.meta && !ctx.meta->scoreTargets.empty() ? ctx.meta->scoreTargets[0] : 0;
    return target > 0 ? std::min(1.0, static_cast<double>(ctx.score) / target) : 0.0;
}

int movesLeft(const LevelContext& ctx) {
    if (ctx.meta == nullptr || ctx.meta->moveLimit <= 0) {
        return 0;
    }
    return std::max(0, ctx.meta->moveLimit - ctx.moveCount);
}

}  // namespace bonbon::bot
