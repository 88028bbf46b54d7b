#include "level/key_logic.h"

#include <algorithm>

#include "base/routine.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "engine/m3_sound.h"
#include "level/level_logic.h"

namespace bonbon {

namespace {

// One key shot: the board is busy from launch until the hit. A mulock that has left the
// cell it was aimed in by the time the shot lands is not hit.
Routine keyTo(LevelLogic& logic, Grid* start, Element* mulock, Grid* cell) {
    logic.ctx.triggingSpec += 1;
    co_await logic.performer->fishEmit(start, cell);
    const bool there =
        mulock->grid == cell && mulock->type == ElementType::Mulock &&
        std::find(cell->elements.begin(), cell->elements.end(), mulock) != cell->elements.end();
    if (there) {
        logic.m3.slashElement(mulock);
    }
    logic.ctx.triggingSpec -= 1;
}

}  // namespace

void LevelLogic::keyToTargets(const std::vector<Element*>& mulocks, Grid* start) {
    performer->sound().fish();
    for (Element* mulock : mulocks) {
        if (mulock->grid == nullptr) {
            continue;
        }
        screen.scheduler->start(keyTo(*this, start, mulock, mulock->grid));
    }
}

void KeyLogic::onLevelStart() {
    if (ctx().meta->mulockCandyMax > 0) {
        spwanToMax();
    }
}

void KeyLogic::onMoveCountAdd() {
    common->spawns.keyMoveCountAdd();
}

void KeyLogic::spwanToMax() {
    common->spawns.keySpwanToMax();
}

void KeyLogic::onRemoveElement(Element* e) {
    if (e->type != ElementType::Key) {
        return;
    }
    targets.clear();
    for (Grid* g : ctx().gridSequence) {
        Element* top = g->top();
        if (top != nullptr && top->type == ElementType::Mulock) {
            targets.push_back(top);
        }
    }
    if (!targets.empty()) {
        common->keyToTargets(targets, e->grid);
    }
}

}  // namespace bonbon
