#include "level/pepper_logic.h"

#include <algorithm>

#include "engine/element.h"
#include "engine/grid.h"
#include "level/level_logic.h"

namespace bonbon {

int pepperStartTurns(const LevelMeta& meta) {
    return meta.pepperInitTurns > 0 ? meta.pepperInitTurns : DefaultPepperTurns;
}

void PepperLogic::onLevelStart() {
    topUp();
}

// First the countdown, then the interval rule (not capped by the maximum).
void PepperLogic::onMoveCountAdd() {
    decreasePepperLeftCount();
    if (intervalDue(ctx().meta->pepperSpawnRate)) {
        queueRequest(ElementType::Pepper, pepperStartTurns(*ctx().meta));
    }
}

void PepperLogic::onMoveStop(Element*) {
    topUp();
}

int PepperLogic::decreasePepperLeftCount() {
    int count = 0;
    for (Grid* g : ctx().gridSequence) {
        Element* pepper = rule().findElement(g, ElementType::Pepper);
        if (pepper == nullptr) {
            continue;
        }
        auto* p = dynamic_cast<Pepper*>(pepper->behaviour.get());
        if (p == nullptr) {
            continue;
        }
        p->countdown = std::max(0, p->countdown - 1);
        performer().updatePepperCount(pepper);
        ++count;
    }
    return count;
}

void PepperLogic::topUp() {
    const LevelMeta& meta = *ctx().meta;
    if (meta.pepperMax > 0) {
        queueToMax(ElementType::Pepper, meta.pepperMax, pepperStartTurns(meta));
    }
}

}  // namespace bonbon
