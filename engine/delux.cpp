// Colour bombs: striking (or converting and setting off) every piece of one colour, and the
// board clear of two colour bombs swapped together, ring by ring from the second bomb's cell.
#include <algorithm>

#include "engine/behaviour.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "engine/m3_context.h"
#include "engine/m3_core.h"
#include "engine/m3_delegate.h"
#include "engine/m3_performer.h"
#include "engine/m3_rule.h"

namespace bonbon {

namespace {

// Seconds between two rings of the board clear.
constexpr double kRingSeconds = 0.1;
// Extra points of a ring hit on an ordinary piece.
constexpr int kRingBaseBonus = 60;

void lockAll(M3Context& ctx, bool on) {
    for (Grid* g : ctx.gridSequence) {
        g->locking = on;
    }
}

}  // namespace

// A colour bomb set off by another special strikes a colour the level rules choose.
void M3Core::specDelux(Element* piece) {
    scheduler->start(deluxEmit(piece, 0, del->M3_randColor(), nullptr));
}

// The colour-bomb routine. `type` 0 strikes every piece of `color`; a special type turns them
// into that special and sets them off. `proto` is the piece swapped with the bomb, or null.
Routine M3Core::deluxEmit(Element* center, int type, int color, Element* proto) {
    center->grid->locking = true;
    center->trigging = true;
    std::vector<Element*> listed;
    for (Grid* g : ctx->gridSequence) {
        if (g->locking || (proto != nullptr && g == proto->grid)) {
            continue;
        }
        Element* e = rule->findElementCanMatch(g);
        if (e == nullptr || e->color != color) {
            continue;
        }
        if (type != 0) {
            const bool line = type == ElementTypeCore::Row || type == ElementTypeCore::Col;
            e->type = line ? randomLineType() : type;
            if (e->behaviour->kind() != BehaviourKind::Colour) {
                rule->giveBackBehaviour(
                    e->setBehaviour(rule->takeBehaviour(BehaviourKind::Colour)));
            }
        }
        g->locking = true;
        e->trigging = true;
        listed.push_back(e);
    }
    if (proto != nullptr) {
        proto->grid->locking = true;
        proto->trigging = true;
    }
    co_await performer->deluxEmit(center, listed, color, type);
    slashSpec(center);
    if (proto != nullptr) {
        slashSpec(proto);
    }
    for (Element* e : listed) {
        Grid* g = e->grid;
        g->locking = false;
        e->trigging = false;
        performer->deluxEmitDone(e);
        if (type != 0) {
            addSpecToTrig(e);
        } else if (M3Rule::checkSide(slashGridScore(g))) {
            handleBombSide(g, SideHit::Delux);
        }
    }
}

// A colour bomb swapped with a coloured piece strikes that piece's colour, the piece included.
void M3Core::deluxColor(Element* a, Element* b) {
    const bool firstIsBomb = a->type == ElementTypeCore::Delux || b->type != ElementTypeCore::Delux;
    Element* bomb = firstIsBomb ? a : b;
    Element* other = firstIsBomb ? b : a;
    scheduler->start(deluxEmit(bomb, 0, other->color, other));
}

// A colour bomb swapped with a special turns the special's colour into its type.
void M3Core::deluxSpec(Element* center, Element* proto) {
    scheduler->start(deluxEmit(center, proto->type, proto->color, proto));
}

// Two colour bombs: after the presentation, both go and every ring around the second bomb's
// cell is hit, 0.1 s apart. Every cell stays locked until the last ring, so nothing falls.
Routine M3Core::deluxDeluxClear(Element* first, Element* second) {
    first->grid->locking = true;
    second->grid->locking = true;
    co_await performer->deluxDelux(first, second);
    Grid* c = second->grid;
    const int rmax = std::max({ctx->width - c->col, c->col, ctx->height - c->row, c->row});
    co_await nextFrame();
    slashElement(first);
    slashElement(second);
    lockAll(*ctx, true);
    for (int i = 1; i <= rmax; ++i) {
        for (int j = -i; j <= i; ++j) {
            deluxGrid(c->col - i, c->row + j);
            deluxGrid(c->col + i, c->row + j);
        }
        for (int j = -(i - 1); j <= i - 1; ++j) {
            deluxGrid(c->col + j, c->row - i);
            deluxGrid(c->col + j, c->row + i);
        }
        if (i < rmax) {
            co_await waitSeconds(kRingSeconds);
        }
    }
    lockAll(*ctx, false);
}

// One ring hit: a special is hit as a plain piece and does not go off.
void M3Core::deluxGrid(int col, int row) {
    Grid* g = ctx->dataAtGrid(col, row);
    if (g == nullptr) {
        return;
    }
    g->locking = false;
    Element* e = rule->findSlashElement(g);
    g->locking = true;
    if (e == nullptr) {
        return;
    }
    slashElement(e);
    if (e->type == ElementTypeCore::Base) {
        g->slashScore += kRingBaseBonus;
    }
}

}  // namespace bonbon
