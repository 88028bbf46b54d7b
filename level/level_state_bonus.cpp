// The bonus phase of a won level (`Bonus`).
#include "base/log.h"
#include "base/platform_random.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "level/level_logic.h"
#include "level/level_state.h"

namespace bonbon {

void LevelStateBonus::reset() {
    preparing = true;
    toTrig.clear();
}

// The requests still waiting from play are dropped once, here; what the phase's own removals
// queue (ingredients, peppers) is served as usual.
void LevelStateBonus::begin() {
    common->dele->Level_enableInput(false);
    preparing = true;
    ctx().spwanRequestQueue.clear();
    common->screen.scheduler->start(showBonus());
}

Routine LevelStateBonus::showBonus() {
    performer().encoBonus();
    co_await waitSeconds(BonusShowSeconds);
    if (ctx().moveCount < ctx().meta->moveLimit) {
        co_await genSpecs();
    }
    preparing = false;
    co_await trigSpecDelay();
}

// Each move left turns one ordinary piece into a line piece worth `BonusMoveScore`; moves
// beyond the number of ordinary pieces are dropped without points.
Routine LevelStateBonus::genSpecs() {
    LevelContext& c = ctx();
    const int n = c.meta->moveLimit - c.moveCount;
    candidates_.clear();
    for (Grid* g : c.gridSequence) {
        for (Element* e : g->elements) {
            if (e->type == ElementTypeCore::Base) {
                candidates_.push_back(e);
            }
        }
    }
    const auto& picked = common->util.randElement(candidates_, n, c.randOther);
    chosen_.assign(picked.begin(), picked.end());
    Util::randWholeList(chosen_, c.randOther);
    for (Element* e : chosen_) {
        c.moveCount += 1;
        performer().updateMoveCount();
        e->type =
            common->screen.random->range(0, 2) == 0 ? ElementTypeCore::Col : ElementTypeCore::Row;
        performer().bonusSpec(e);
        m3().addScore(BonusMoveScore, e->color, e->grid->pos, BonusScoreDelay);
        co_await waitSeconds(BonusSpecSeconds);
    }
    c.moveCount = c.meta->moveLimit;
    performer().updateMoveCount();
    co_await waitSeconds(BonusSpecsDoneSeconds);
}

// One batch: every cell with a special able to fire is locked first, so that the board does
// not settle and the waiting specials stay out of reach; then, in shuffled order, each cell
// is unlocked and its special (if still there) fired, one per frame.
Routine LevelStateBonus::trigSpecDelay() {
    LevelContext& c = ctx();
    toTrig.clear();
    for (Grid* g : c.gridSequence) {
        if (g->locking || rule().findSpecSlash(g) == nullptr) {
            continue;
        }
        log::info("add spec {0}, {1}", g->col, g->row);
        g->locking = true;
        toTrig.push_back(g);
    }
    Util::randWholeList(toTrig, c.randOther);
    for (std::size_t i = 0; i < toTrig.size(); ++i) {
        Grid* g = toTrig[i];
        g->locking = false;
        if (Element* spec = rule().findSpecSlash(g)) {
            m3().addSpecToTrig(spec);
            co_await nextFrame();
        }
    }
}

void LevelStateBonus::tick(float delta) {
    if (preparing) {
        return;
    }
    m3().tick(delta);
    if (!m3().checkAllNormal()) {
        return;
    }
    if (rule().hasSpecSlash()) {
        common->screen.scheduler->start(trigSpecDelay());
        return;
    }
    ctx().state = LevelStateID::None;
    common->dele->Level_over(ctx().overCode);
}

}  // namespace bonbon
