/*
 * Turns a level's state into plain numbers and swap lists for the agents, without playing a move.
 * forEachLegalSwap asks the match logic about each neighbouring pair and passes on the chain,
 * which SwapPromise can rate against the goal cells and colours it collected when it was built.
 * ExitMap works out distances to the exits, and goalUnitsLeft uses them to price ingredients on
 * the board or still to come. standing combines that price with the win state, specials, peppers
 * and score into one comparable record.
 */
#include "tools/bot/board_view.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/element_type.h"

namespace bonbon::bot {

namespace {

// A pepper at this countdown bursts after the next move unless that move clears it.
constexpr int kPepperLastTurn = 1;

// A piece that stays put and fills its cell until it is hit away (stone, chocolate, a lock,
// marmalade, a multi-layer block...): it holds up whatever would fall through the cell.
bool holdsUp(const Element* e) {
    return e->behaviour && !e->behaviour->canMove() && e->behaviour->order() >= 0;
}

// A piece lying over ice that a match cannot take: it has to be hit away before the ice.
bool coversIce(const Element* e) {
    return e->type != ElementType::Ice && e->behaviour && !e->behaviour->canMatch() &&
           e->behaviour->order() >= 0;
}

// Only cells that hold ice are priced, so a cover elsewhere costs nothing. The ice is looked for
// first because a cover may come before it in the element list. Ice with two hits left under a
// cover with one gives 2 * 4 + 1 = 9 units; a count of 0 is still priced as one hit.
int iceUnitsLeft(const LevelContext& ctx) {
    int units = 0;
    for (const Grid* g : ctx.gridSequence) {
        const bool iced = std::any_of(g->elements.begin(), g->elements.end(),
                                      [](const Element* e) { return e->type == ElementType::Ice; });
        if (!iced) {
            continue;
        }
        for (const Element* e : g->elements) {
            if (e->type == ElementType::Ice) {
                units += kGoalItemUnits * std::max(1, e->slashCount);
            } else if (coversIce(e)) {
                units += kObstacleHitUnits * std::max(1, e->slashCount);
            }
        }
    }
    return units;
}

// Hits left on the pieces that hold the ingredient in `from` up, along its path to an exit.
int holdUpHits(const LevelContext& ctx, const Grid* from) {
    int hits = 0;
    // Starts at the next cell, so whatever shares the ingredient's own cell is not counted.
    const Grid* g = from->pathNext;
    // The step limit ends the walk even if a path should loop.
    for (int step = 0; g != nullptr && step < ctx.height * ctx.width; ++step) {
        for (const Element* e : g->elements) {
            if (holdsUp(e)) {
                hits += std::max(1, e->slashCount);
            }
        }
        // Tested after the cell's pieces, so a blocker on the exit itself still counts.
        if (g->isExit) {
            break;
        }
        g = g->pathNext;
    }
    return hits;
}

// Needs a non-null ctx.meta, which goalUnitsLeft checks before calling. The index of a kind in
// ingredientsType is also its index in the targets.
int ingredientUnitsLeft(const LevelContext& ctx, const ExitMap& exits) {
    const auto& kinds = ctx.meta->ingredientsType;
    std::vector<int> onBoard(ctx.targetsTotal.size(), 0);
    int units = 0;
    for (const Grid* g : ctx.gridSequence) {
        for (const Element* e : g->elements) {
            if (e->type != ElementType::Drop) {
                continue;
            }
            const auto at = std::find(kinds.begin(), kinds.end(), e->subType);
            const auto i = static_cast<std::size_t>(at - kinds.begin());
            if (at == kinds.end() || i >= onBoard.size()) {
                continue;
            }
            ++onBoard[i];
            // An ingredient with no way out has kNoExit steps, over a million; the cap brings it
            // down to stuckSteps, so it cannot drown the rest of the sum.
            const int steps = std::min(exits.steps(g->col, g->row), exits.stuckSteps());
            units += kDescentStepUnits * steps + kObstacleHitUnits * holdUpHits(ctx, g);
        }
    }
    for (std::size_t i = 0; i < ctx.targetsTotal.size() && i < ctx.targetsNow.size(); ++i) {
        const int left = std::max(0, ctx.targetsTotal[i] - ctx.targetsNow[i]);
        // Ingredients on the board were priced by their own steps above, so only the missing ones
        // are charged stuckSteps. With 3 wanted, 1 delivered, 1 on the board and stuckSteps of 18,
        // this pass adds 4 * 2 + 2 * 18 * 1 = 44.
        const int toCome = std::max(0, left - onBoard[i]);
        units += kExitUnits * left + kDescentStepUnits * exits.stuckSteps() * toCome;
    }
    return units;
}

int specialWeight(int type) {
    switch (type) {
        case ElementTypeCore::Row:
        case ElementTypeCore::Col:
            return kLineWeight;
        case ElementTypeCore::Wrap:
            return kWrapWeight;
        case ElementTypeCore::Delux:
            return kColourBombWeight;
        default:
            return isSpecialType(type) ? kOtherSpecialWeight : 0;
    }
}

// ---- the promise of a swap ----
constexpr int kPiecePromise = 2;     // each piece the chain takes
constexpr int kGoalCellPromise = 3;  // more for a piece on a cell that matters for the goal
constexpr int kSetOffPromise = 3;    // per weight of a special the chain sets off
constexpr int kMadePromise = 4;      // per piece beyond three (a special is made)
constexpr int kPairPromise = 12;     // per weight of the two pieces of a special pair
constexpr int kMatchLength = 3;

}  // namespace

// Keeps a pointer to ctx, which must outlive this object, and records the goal cells and colours
// as they stand now; once a move changes them, a new object is needed.
SwapPromise::SwapPromise(const LevelContext& ctx)
    : ctx_(&ctx), goalCell_(static_cast<std::size_t>(ctx.width * ctx.height), 0) {
    const int mode = ctx.meta != nullptr ? ctx.meta->gameMode : GameMode::ClassicMoves;
    auto mark = [&](const Grid* g) {
        goalCell_[static_cast<std::size_t>(g->col * ctx.height + g->row)] = 1;
    };
    for (const Grid* g : ctx.gridSequence) {
        for (const Element* e : g->elements) {
            if (mode == GameMode::LightUp && e->type == ElementType::Ice) {
                mark(g);
            } else if (mode == GameMode::DropDown && e->type == ElementType::Drop) {
                // The cells the ingredient falls through next, up to the first that holds it.
                const Grid* below = g->pathNext;
                // The walk ends at an exit, at the end of the path or after ctx.height cells; a
                // blocker does not end it, so cells beyond one are marked as well.
                for (int step = 0; below != nullptr && step < ctx.height; ++step) {
                    mark(below);
                    if (below->isExit) {
                        break;
                    }
                    below = below->pathNext;
                }
            }
        }
    }
    if (mode == GameMode::Order && ctx.meta->orderItem) {
        const auto& items = *ctx.meta->orderItem;
        for (std::size_t i = 0; i < items.size() && i < ctx.targetsNow.size(); ++i) {
            const int item = items[i];
            // The item's number becomes the index that of() looks up with a piece's colour, so the
            // two numberings have to agree. Filled orders are left out.
            if (item >= OrderItem::Color1 && item <= OrderItem::Color6 &&
                ctx.targetsNow[i] < ctx.targetsTotal[i]) {
                wantedColour_[static_cast<std::size_t>(item)] = true;
            }
        }
    }
}

// Fewer than three pieces means a special pair, rated by weight alone: a line piece with a wrapped
// one gives 12 * (1 + 2) = 36. Otherwise the terms add up: five pieces, one of them a line special
// and two on goal cells, give 4 * 2 + 5 * 2 + 3 * 1 + 2 * 3 = 27.
int SwapPromise::of(const std::vector<Element*>& chain, const PlayMove* swap) const {
    if (chain.size() < kMatchLength) {
        int weight = 0;
        for (const Element* e : chain) {
            weight += specialWeight(e->type);
        }
        return kPairPromise * weight;
    }
    int promise = kMadePromise * static_cast<int>(chain.size() - kMatchLength);
    for (const Element* e : chain) {
        promise += kPiecePromise + kSetOffPromise * specialWeight(e->type);
        const Grid* g = e->grid;
        int col = g != nullptr ? g->col : -1;
        int row = g != nullptr ? g->row : -1;
        // The two swapped pieces trade coordinates for the lookup only; the pieces themselves are
        // not moved.
        if (swap != nullptr && col == swap->from.x && row == swap->from.y) {
            col = swap->to.x;
            row = swap->to.y;
        } else if (swap != nullptr && col == swap->to.x && row == swap->to.y) {
            col = swap->from.x;
            row = swap->from.y;
        }
        // A piece without a grid has col -1 and skips the cell lookup, yet may still count by its
        // colour. One that meets both tests gets the bonus once.
        const bool goal =
            (col >= 0 && goalCell_[static_cast<std::size_t>(col * ctx_->height + row)]) ||
            (e->color > 0 && e->color < static_cast<int>(wantedColour_.size()) &&
             wantedColour_[static_cast<std::size_t>(e->color)]);
        if (goal) {
            promise += kGoalCellPromise;
        }
    }
    return promise;
}

std::string moveText(const PlayMove& m) {
    return fmt::format("{0},{1}>{2},{3}", m.from.x, m.from.y, m.to.x, m.to.y);
}

void forEachLegalSwap(
    LevelLogic& logic,
    const std::function<void(const PlayMove&, const std::vector<Element*>&)>& take) {
    std::vector<Element*> result;
    const LevelContext& ctx = logic.ctx;
    PlayMove m;
    for (int row = 0; row < ctx.height; ++row) {
        for (int col = 0; col < ctx.width; ++col) {
            // Looking only right and down meets each neighbouring pair once, so no swap is
            // reported in both directions.
            for (const Vector2Int d : {Vector2Int{1, 0}, Vector2Int{0, 1}}) {
                const int c2 = col + d.x;
                const int r2 = row + d.y;
                if (c2 >= ctx.width || r2 >= ctx.height) {
                    continue;
                }
                // The same vector serves each pair, and an empty one is taken to mean that the
                // swap is refused. The callback must leave the board alone, since the scan goes on
                // over it.
                logic.m3.checkSwapAble(col, row, c2, r2, result);
                if (!result.empty()) {
                    m.from = {col, row};
                    m.to = {c2, r2};
                    take(m, result);
                }
            }
        }
    }
}

std::vector<PlayMove> legalSwaps(LevelLogic& logic) {
    std::vector<PlayMove> moves;
    forEachLegalSwap(logic, [&](const PlayMove& m, const std::vector<Element*>&) {
        moves.push_back(m);
        // The scan leaves the text unset, which spares callers that only judge swaps the
        // formatting.
        moves.back().text = moveText(m);
    });
    return moves;
}

// Steps relaxed from the exits until nothing changes: a board has at most 108 cells, so
// the plain repeated pass is cheap and needs no queue.
ExitMap::ExitMap(const LevelContext& ctx)
    : width_(ctx.width),
      height_(ctx.height),
      steps_(static_cast<std::size_t>(ctx.width * ctx.height), kNoExit) {
    for (const Grid* g : ctx.exits) {
        steps_[static_cast<std::size_t>(g->col * height_ + g->row)] = 0;
    }
    // Values only go down and never below 0, so the passes must end. Without exits no pass is made
    // and each cell stays at kNoExit.
    for (bool changed = !ctx.exits.empty(); changed;) {
        changed = false;
        for (const Grid* g : ctx.gridSequence) {
            int& here = steps_[static_cast<std::size_t>(g->col * height_ + g->row)];
            int best = here;
            if (g->pathNext != nullptr) {
                // If the next cell is unreachable this offers kNoExit + 1, which never beats the
                // current value, so unreachable cells keep exactly kNoExit.
                best = std::min(best, steps(g->pathNext->col, g->pathNext->row) + 1);
            }
            for (const int dc : {-1, 1}) {
                if (ctx.dataAtGrid(g->col + dc, g->row) != nullptr) {
                    // A cell beside an exit gets 2 this way, and a cell that falls into that one
                    // gets 3.
                    best = std::min(best, steps(g->col + dc, g->row) + kSideStepCost);
                }
            }
            if (best < here) {
                here = best;
                changed = true;
            }
        }
    }
    for (const Grid* g : ctx.cannons) {
        const int s = steps(g->col, g->row);
        // Spawners that reach no exit are skipped; otherwise one of them would lift entry_ past
        // kNoExit, and stuckSteps with it.
        if (s < kNoExit) {
            entry_ = std::max(entry_, s + 1);
        }
    }
}

int ExitMap::stuckSteps() const {
    // With the farthest spawner 11 steps from an exit, entry_ is 12, but a 9 by 12 board still
    // counts 21.
    return std::max(entry_, width_ + height_);
}

int ExitMap::steps(int col, int row) const {
    if (col < 0 || row < 0 || col >= width_ || row >= height_) {
        return kNoExit;
    }
    return steps_[static_cast<std::size_t>(col * height_ + row)];
}

int goalUnitsLeft(const LevelContext& ctx, const ExitMap& exits) {
    if (ctx.meta == nullptr) {
        return 0;
    }
    switch (ctx.meta->gameMode) {
        case GameMode::LightUp:
            return iceUnitsLeft(ctx);
        case GameMode::DropDown:
            return ingredientUnitsLeft(ctx, exits);
        case GameMode::Order: {
            int units = 0;
            for (std::size_t i = 0; i < ctx.targetsTotal.size() && i < ctx.targetsNow.size(); ++i) {
                units += kGoalItemUnits * std::max(0, ctx.targetsTotal[i] - ctx.targetsNow[i]);
            }
            return units;
        }
        default:
            return 0;
    }
}

Standing standing(const LevelContext& ctx, const ExitMap& exits) {
    Standing s;
    s.won = ctx.overCode == OverCode::Win;
    // A win also sets overCode, so without the second test a won level would count as lost.
    s.alive = ctx.overCode == OverCode::None || s.won;
    for (const Grid* g : ctx.gridSequence) {
        for (const Element* e : g->elements) {
            s.specials += specialWeight(e->type);
            if (e->behaviour && e->behaviour->kind() == BehaviourKind::Pepper &&
                static_cast<const Pepper*>(e->behaviour.get())->countdown <= kPepperLastTurn) {
                --s.calm;
            }
        }
    }
    // A win gets 0, the highest value this field can have, without counting what is left on the
    // board.
    s.goal = s.won ? 0 : -goalUnitsLeft(ctx, exits);
    s.score = ctx.score;
    return s;
}

int movesLeft(const LevelContext& ctx) {
    if (ctx.meta == nullptr || ctx.meta->moveLimit <= 0) {
        return 0;
    }
    // More moves made than the limit allows gives 0, not a negative count.
    return std::max(0, ctx.meta->moveLimit - ctx.moveCount);
}

}  // namespace bonbon::bot
