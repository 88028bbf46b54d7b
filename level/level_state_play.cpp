// The states of a move: `Swap`, `Slashing` and `SlashDone` with the gate move.
#include <algorithm>

#include "base/log.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "level/level_logic.h"
#include "level/level_state.h"

namespace bonbon {

// ---- Swap ----

void LevelStateSwap::begin() {
    performer().switchDone = [this] { onSwitchDone(); };
    performer().swapElement(ctx().swap1, ctx().swap2, false);
}

// The animation has ended: the free swap, a special pair or a match is accepted; anything
// else is played back and counts nothing.
void LevelStateSwap::onSwitchDone() {
    LevelContext& c = ctx();
    rule().switchCandy(c.swap1, c.swap2);
    if (c.propSelect[Prop::FreeSwap]) {
        common->onUseProp(Prop::FreeSwap);
        m3().addGridToCheck(c.swap1->grid);
        m3().addGridToCheck(c.swap2->grid);
        common->toState(LevelStateID::Slashing);
        return;
    }
    // The piece that was dragged onto goes first to the engine.
    if (m3().canSwitchSpec(c.swap2, c.swap1)) {
        common->addMoveCount();
        common->onSwitchSpec(c.swap1, c.swap2);
        m3().switchSpec(c.swap2, c.swap1);
        common->toState(LevelStateID::Slashing);
        return;
    }
    if (hasMatch()) {
        m3().addGridToCheck(c.swap1->grid);
        m3().addGridToCheck(c.swap2->grid);
        common->addMoveCount();
        common->toState(LevelStateID::Slashing);
        return;
    }
    performer().switchDone = [this] { onSwitchBackDone(); };
    performer().swapElement(c.swap1, c.swap2, true);
}

void LevelStateSwap::onSwitchBackDone() {
    rule().switchCandy(ctx().swap1, ctx().swap2);
    common->toState(LevelStateID::Idle);
}

bool LevelStateSwap::hasMatch() {
    matchTest.clear();
    rule().checkMatch(ctx().swap1->grid, matchTest);
    if (!matchTest.empty()) {
        return true;
    }
    rule().checkMatch(ctx().swap2->grid, matchTest);
    return !matchTest.empty();
}

// ---- Slashing ----

void LevelStateSlash::begin() {
    common->dele->Level_enableInput(false);
}

void LevelStateSlash::tick(float delta) {
    m3().tick(delta);
    if (m3().checkAllNormal()) {
        common->toState(LevelStateID::SlashDone);
    } else {
        common->enableTouch(false);
    }
}

// ---- SlashDone ----

void LevelStateSlashDone::begin() {
    LevelContext& c = ctx();
    // 1. The end check; only the latest one counts.
    c.overCode = OverCode::None;
    common->checkComplete();
    if (c.overCode > OverCode::None) {
        common->toState(LevelStateID::Over);
        return;
    }
    // 2. The once-per-move rules, at the first calm board after a move.
    if (lastBeginRound < c.moveCount) {
        lastBeginRound = c.moveCount;
        for (auto& l : common->subLogics) {
            l->onRoundFirstSlashDone();
        }
        if (c.hasGate) {
            moveGate();
            return;
        }
    }
    // 3. - 5.
    if (c.combo > 0) {
        performer().enco(c.combo);
        c.combo = 0;
    }
    if (!c.gridsToCheck.empty()) {
        common->toState(LevelStateID::Slashing);
        return;
    }
    // Only whether a swap is left matters here; the hint searches the best one when it shows.
    c.possibleMove.clear();
    common->toState(m3().anyPossibleSwap() ? LevelStateID::Idle : LevelStateID::Shuffle);
}

// Every gate carries the top piece of its cell one step; all are taken out before any lands,
// so a chain of gates shifts every carried piece at once.
void LevelStateSlashDone::moveGate() {
    LevelContext& c = ctx();
    moving.clear();
    for (Grid* g : c.gridSequence) {
        Element* top = g->top();
        if (g->pathNext_2 == nullptr || top == nullptr || !top->behaviour ||
            top->behaviour->order() < 0) {
            continue;
        }
        rule().removeElement(top);
        top->moveTarget = g->pathNext_2;
        moving.push_back(top);
    }
    for (Element* e : moving) {
        Grid* from = e->grid;
        Grid* to = e->moveTarget;
        if (!from->portalOut_2) {
            performer().slideVisual(e->visual, from->pos, to->pos, GateSlideSeconds);
            continue;
        }
        // Through a jumping gate: a shadow leaves the source while the piece enters the target.
        performer().startMoveGate(e);
        performer().createShadow(e);
        const Vector2Int dirFrom = from->pathDirection_2.value_or(Vector2Int{0, -1});
        const Vector2Int dirTo = to->pathDirection_2.value_or(dirFrom);
        const float w = c.CellWidth;
        const Vector3 shadowEnd{from->pos.x + static_cast<float>(dirFrom.x) * w,
                                from->pos.y + static_cast<float>(dirFrom.y) * w, from->pos.z};
        const Vector3 pieceStart{to->pos.x - static_cast<float>(dirTo.x) * w,
                                 to->pos.y - static_cast<float>(dirTo.y) * w, to->pos.z};
        performer().slideVisual(e->shadow, from->pos, shadowEnd, GateSlideSeconds);
        performer().slideVisual(e->visual, pieceStart, to->pos, GateSlideSeconds);
    }
    performer().updateMaskGate();
    common->screen.scheduler->start(waitMoveDone(GateMoveWaitSeconds));
}

Routine LevelStateSlashDone::waitMoveDone(double seconds) {
    co_await waitSeconds(seconds);
    for (Element* e : moving) {
        Grid* target = e->moveTarget;
        m3().addGridToCheck(target);
        rule().addElement(target, e);
        if (target->portalIn_2) {
            performer().stopMoveGate(e);
        }
        e->moveTarget = nullptr;
        if (e->shadow) {
            performer().removeShadow(e);
        }
    }
    performer().updateMask();
    common->toState(LevelStateID::Slashing);
}

}  // namespace bonbon
