/*
 * Handles the pepper countdown on the board and leaves the queueing of new peppers to the spawn
 * sources.
 */
#include "level/pepper_logic.h"

#include <algorithm>

#include "engine/element.h"
#include "engine/grid.h"
#include "level/level_logic.h"

namespace bonbon {

void PepperLogic::onLevelStart() {
    common->spawns.pepperTopUp();
}

// First the countdown, then the interval rule (not capped by the maximum).
void PepperLogic::onMoveCountAdd() {
    decreasePepperLeftCount();
    common->spawns.pepperMoveCountAdd();
}

void PepperLogic::onMoveStop(Element*) {
    common->spawns.pepperTopUp();
}

int PepperLogic::decreasePepperLeftCount() {
    int count = 0;
    for (Grid* g : ctx().gridSequence) {
        Element* pepper = rule().findElement(g, ElementType::Pepper);
        if (pepper == nullptr) {
            continue;
        }
        // The countdown lives in the behaviour, so an element without a `Pepper` behaviour is
        // skipped and not counted.
        auto* p = dynamic_cast<Pepper*>(pepper->behaviour.get());
        if (p == nullptr) {
            continue;
        }
        // A pepper at 1 goes to 0, and one at 0 stays there but still counts in the result.
        p->countdown = std::max(0, p->countdown - 1);
        performer().updatePepperCount(pepper);
        ++count;
    }
    return count;
}

}  // namespace bonbon
