// Wrapped pieces explode twice: once when set off (the piece stays as a `Wrap2`, falls with
// the refill and waits), and again once the board is quiet (tick step 7).
#include "engine/behaviour.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "engine/m3_context.h"
#include "engine/m3_core.h"
#include "engine/m3_performer.h"
#include "engine/m3_rule.h"

namespace bonbon {

namespace {

// Base points of one blast, per unit of radius.
constexpr int kWrapScorePerRadius = 540;
// Hits a wrapped piece takes: one for each explosion.
constexpr int kWrapHits = 2;

}  // namespace

void M3Core::specWrapped(Element* piece, int r) {
    Grid* g = piece->grid;
    g->locking = false;
    piece->slashCount = kWrapHits;
    slashSpec(piece);
    piece->trigging = true;
    piece->type = ElementTypeCore::Wrap2;
    rule->giveBackBehaviour(piece->setBehaviour(rule->takeBehaviour(BehaviourKind::Wrap2)));
    static_cast<Wrap2*>(piece->behaviour.get())->r = r;
    slashWrap(ctx->SlashCDWrap, r * kWrapScorePerRadius, g, r);
    performer->slashWrap(piece, r);
    ctx->waitingBomb9.push_back(piece);
}

// Hits the square of radius `r` around `center` (clipped by the board, holes skipped), puts
// the points of the square into the center's cell, then gives wrapped side hits around it.
void M3Core::slashWrap(float cooldown, int baseScore, Grid* center, int r) {
    auto& hit = ctx->tmpGrids;
    hit.clear();
    for (int col = center->col - r; col <= center->col + r; ++col) {
        for (int row = center->row - r; row <= center->row + r; ++row) {
            Grid* g = ctx->dataAtGrid(col, row);
            if (g == nullptr || g == center) {
                continue;
            }
            hit.push_back(g);
            slashGrid(g);
            g->slashCD = cooldown;
            center->slashScore += g->slashScore;
            g->slashScore = 0;
        }
    }
    handleBombSides(hit, SideHit::Wrap);
    hit.clear();
    center->slashScore += baseScore;
}

// Wrapped pieces blast a second time only once nothing else is going on.
bool M3Core::timeToBomb9() const {
    if (!ctx->gridsToCheck.empty() || !ctx->specsToTrig.empty() || !ctx->movingHead.empty() ||
        ctx->triggingSpec != 0) {
        return false;
    }
    for (const Grid* g : ctx->gridSequence) {
        if (g->slashCD > 0 || g->stopCD > 0 || g->locking) {
            return false;
        }
    }
    return true;
}

void M3Core::handleBomb9s() {
    tempSpecs.assign(ctx->waitingBomb9.begin(), ctx->waitingBomb9.end());
    ctx->waitingBomb9.clear();
    for (std::size_t i = 0; i < tempSpecs.size(); ++i) {
        specWrapped2(tempSpecs[i]);
    }
}

// The last hit removes the piece; the blast is around the cell it has fallen to.
void M3Core::specWrapped2(Element* piece) {
    const auto* wrap = piece->behaviour->kind() == BehaviourKind::Wrap2
                           ? static_cast<const Wrap2*>(piece->behaviour.get())
                           : nullptr;
    const int r = wrap != nullptr ? wrap->r : 1;
    Grid* g = piece->grid;
    slashSpec(piece);
    slashWrap(ctx->SlashCDWrap2, r * kWrapScorePerRadius, g, r);
    performer->slashWrap2(piece, r);
}

}  // namespace bonbon
