// Hits on cells and pieces, the layers a hit passes to, side damage, removal and the queue
// of specials waiting to be set off.
#include <algorithm>
#include <array>

#include "base/log.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "engine/m3_context.h"
#include "engine/m3_core.h"
#include "engine/m3_delegate.h"
#include "engine/m3_performer.h"
#include "engine/m3_rule.h"

namespace bonbon {

namespace {

// Extra points when `slashGridScore` hits an ordinary piece.
constexpr int kBasePieceHitBonus = 60;
// Most layers a cell stack holds (ice, piece, cover, lock and room to spare).
constexpr std::size_t kMaxLayers = 8;

}  // namespace

// Hits what a hit strikes in the cell, without telling the presentation: a special ready to
// go off is queued instead (nothing returned). Nothing in a locked or cooling cell.
Element* M3Core::slashGridWithoutDestroy(Grid* cell) {
    if (cell == nullptr || cell->locking || cell->slashCD > 0) {
        return nullptr;
    }
    Element* e = rule->findSlashElement(cell);
    if (e == nullptr) {
        return nullptr;
    }
    if (rule->isSpecAndCanSlash(e)) {
        addSpecToTrig(e);
        return nullptr;
    }
    slashElementNoPerformer(e);
    return e;
}

Element* M3Core::slashGrid(Grid* cell) {
    Element* e = slashGridWithoutDestroy(cell);
    if (e != nullptr) {
        performer->slash(e);
    }
    return e;
}

Element* M3Core::slashGridScore(Grid* cell) {
    Element* e = slashGrid(cell);
    if (e != nullptr && e->type == ElementTypeCore::Base) {
        cell->slashScore += kBasePieceHitBonus;
    }
    return e;
}

// A hit that used up a piece which damages its neighbours lists the cell for side hits.
void M3Core::slashGridCheckSide(Grid* cell, std::vector<Grid*>& list) {
    Element* e = slashGrid(cell);
    if (e != nullptr && e->slashCount <= 0 && e->behaviour->triggerSide()) {
        list.push_back(cell);
    }
}

void M3Core::slashElement(Element* e) {
    slashElementNoPerformer(e);
    performer->slash(e);
}

// One hit on a piece: a hit less, its score in its cell (with the current combo), the layers
// it passes to, the cell's hit cool-down, the level rules told, and removal when used up.
void M3Core::slashElementNoPerformer(Element* e) {
    Grid* g = e->grid;
    if (g == nullptr) {
        log::error("no element in grid {0}, {1}", -1, -1);
        return;
    }
    e->slashCount -= 1;
    g->slashColor = e->color;
    g->slashScore += e->behaviour->slashScore(ctx->combo);
    slashCascade(e);
    g->slashCD = ctx->SlashCD;
    g->stopCD = 0.0f;
    del->M3_onSlash(e);
    if (e->behaviour->canRemove()) {
        removeElement(e);
    }
}

// The layers of the cell that a hit on `e` passes to each take a hit.
void M3Core::slashCascade(Element* e) {
    rule->cascadeSlash(e, cascadeSet);
    // A removal below may hit again and reuse the scratch list: work on a copy.
    std::array<Element*, kMaxLayers> layers{};
    const std::size_t count = std::min(cascadeSet.size(), layers.size());
    std::copy_n(cascadeSet.begin(), count, layers.begin());
    Grid* g = e->grid;
    for (std::size_t i = 0; i < count; ++i) {
        Element* layer = layers[i];
        layer->slashCount -= 1;
        performer->slash(layer);
        g->slashScore += rule->slashScore(layer);
        if (layer->behaviour->canRemove()) {
            removeElement(layer);
        }
    }
}

// A side hit strikes the top piece when it takes hits of this kind; it ignores the cell's
// lock and cool-down.
void M3Core::onSideDestroy(Grid* cell, int kind) {
    Element* e = rule->onSideDestroy(cell, kind);
    if (e == nullptr) {
        return;
    }
    cell->slashCD = ctx->SlashCD;
    e->slashCount -= 1;
    performer->slash(e);
    cell->slashScore += rule->slashScore(e);
    del->M3_onSlash(e);
    if (e->behaviour->canRemove()) {
        removeElement(e);
    }
}

void M3Core::handleBombSide(Grid* cell, int kind) {
    for (const auto& d : around) {
        onSideDestroy(ctx->dataAtGrid(cell->col + d[0], cell->row + d[1]), kind);
    }
}

// Side hits around every listed cell, sparing the listed cells themselves; a neighbour of two
// listed cells is hit twice.
void M3Core::handleBombSides(const std::vector<Grid*>& cells, int kind) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Grid* cell = cells[i];
        for (const auto& d : around) {
            Grid* n = ctx->dataAtGrid(cell->col + d[0], cell->row + d[1]);
            if (n != nullptr && std::find(cells.begin(), cells.end(), n) == cells.end()) {
                onSideDestroy(n, kind);
            }
        }
    }
}

// Takes the piece off the board; it is handed back at the end of the tick. A piece that is
// not in its cell is left alone (the refusal is logged by the stack edit). A wrapped piece
// taken before its second blast (struck by a colour bomb it was swapped with) blasts no more:
// its pointer must not outlive the piece.
void M3Core::removeElement(Element* e) {
    if (!rule->removeElement(e)) {
        return;
    }
    if (e->type == ElementTypeCore::Wrap2) {
        auto& waiting = ctx->waitingBomb9;
        waiting.erase(std::remove(waiting.begin(), waiting.end(), e), waiting.end());
    }
    del->M3_onRemoveElement(e);
    toDestroy.push_back(e);
}

void M3Core::addSpecToTrig(Element* e) {
    auto& queue = ctx->specsToTrig;
    if (std::find(queue.begin(), queue.end(), e) != queue.end()) {
        log::error("duplicate add spec {0}-{1}", e->grid != nullptr ? e->grid->col : -1,
                   e->grid != nullptr ? e->grid->row : -1);
        return;
    }
    queue.push_back(e);
    if (e->grid != nullptr) {
        e->grid->locking = true;
    }
    e->trigging = true;
}

}  // namespace bonbon
