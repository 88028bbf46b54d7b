// Coconuts: a coconut set off or swapped is queued; once the board is at rest it rolls a
// few cells away from another cell (wrapping round the board's edges), turning the pieces
// it passes into line pieces across its way and setting them off.
#include <cmath>

#include "engine/behaviour.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "engine/m3_context.h"
#include "engine/m3_core.h"
#include "engine/m3_performer.h"
#include "engine/m3_rule.h"

namespace bonbon {

namespace {

// Cells a coconut set off by another special rolls.
constexpr int kCoconutRoll = 3;
// Seconds between two pieces turned by a rolling coconut, and before they go off.
constexpr double kCocoChangeSeconds = 0.1;
constexpr double kCocoTrigSeconds = 0.4;

// Brings a position that left the board by one step back in from the opposite edge.
float wrapRound(float v, int size) {
    if (v < 0) {
        return v + static_cast<float>(size);
    }
    if (v >= static_cast<float>(size)) {
        return v - static_cast<float>(size);
    }
    return v;
}

}  // namespace

// Rolls away from a neighbour drawn from the level's `randOther`: first the axis, then the side.
void M3Core::specCoconut(Element* piece) {
    Grid* g = piece->grid;
    g->locking = false;
    const std::uint32_t r1 = ctx->randOther.genrand_int32();
    const std::uint32_t r2 = ctx->randOther.genrand_int32();
    const int side = (r2 % 2 == 0) ? -1 : 1;
    if (r1 % 2 == 1) {
        queueCoconut(piece, g->col, g->row + side, kCoconutRoll);
    } else {
        queueCoconut(piece, g->col + side, g->row, kCoconutRoll);
    }
}

void M3Core::queueCoconut(Element* piece, int col, int row, int count) {
    ctx->queueCoconut.push_back({piece->visual, piece->grid, col, row, count});
    slashElement(piece);
    ctx->queueCoconut.back().obj = performer->trigCoconut(piece->grid);
}

void M3Core::handleCoconut() {
    const CoconutContext context = ctx->queueCoconut.front();
    ctx->queueCoconut.erase(ctx->queueCoconut.begin());
    trigCoco(context);
}

// Lists the pieces on the roll's way: `count` positions from the coconut's cell onwards,
// away from the other cell.
void M3Core::trigCoco(const CoconutContext& context) {
    ctx->triggingCoconut = true;
    std::vector<Element*> pieces;
    const Vector2Int step{context.start->col - context.otherCol,
                          context.start->row - context.otherRow};
    float x = static_cast<float>(context.otherCol);
    float y = static_cast<float>(context.otherRow);
    for (int i = 0; i < context.count; ++i) {
        x = wrapRound(x + static_cast<float>(step.x), ctx->width);
        y = wrapRound(y + static_cast<float>(step.y), ctx->height);
        const int col = static_cast<int>(std::lround(x));
        const int row = static_cast<int>(std::lround(y));
        if (col == context.otherCol && row == context.otherRow) {
            break;
        }
        Grid* g = ctx->dataAtGrid(col, row);
        if (g == nullptr || g->locking) {
            continue;
        }
        Element* top = g->top();
        if (top != nullptr && top->type != ElementTypeCore::Coconut &&
            (rule->isSpecAndCanSlash(top) || top->behaviour->canBeChangeByCoconunt())) {
            pieces.push_back(top);
        }
    }
    scheduler->start(cocoChangeAndTrig(context, std::move(pieces), step));
}

// Turns the listed pieces into line pieces across the roll, one per 0.1 s, then sets them all
// off. Each routine keeps its own list, so two rolls cannot empty each other's.
Routine M3Core::cocoChangeAndTrig(CoconutContext context, std::vector<Element*> pieces,
                                  Vector2Int step) {
    performer->coconutMove(context.obj, step);
    for (Element* e : pieces) {
        e->grid->locking = true;
    }
    for (Element* e : pieces) {
        co_await waitSeconds(kCocoChangeSeconds);
        if (e->behaviour->canBeChangeByCoconunt()) {
            if (e->behaviour->kind() != BehaviourKind::Colour) {
                rule->giveBackBehaviour(
                    e->setBehaviour(rule->takeBehaviour(BehaviourKind::Colour)));
            }
            e->type = step.x != 0 ? ElementTypeCore::Col : ElementTypeCore::Row;
            performer->changeToSpec(e);
        }
    }
    co_await waitSeconds(kCocoTrigSeconds);
    for (Element* e : pieces) {
        e->grid->locking = false;
        addSpecToTrig(e);
    }
    ctx->triggingCoconut = false;
}

}  // namespace bonbon
