#include "level/chameleon_logic.h"

#include <utility>

#include "base/log.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "level/level_logic.h"

namespace bonbon {

void ChameleonLogic::onLevelStart() {
    common->spawns.chameleonTopUp();
}

void ChameleonLogic::onMoveCountAdd() {
    common->spawns.chameleonMoveCountAdd();
}

void ChameleonLogic::onRemoveElement(Element* e) {
    if (e->type == ElementType::Chameleon) {
        common->spawns.chameleonTopUp();
    }
}

// Each chameleon exchanges its two colours; its cell is checked again, so that a run made by
// the new colour is cleared before the player moves.
void ChameleonLogic::onRoundFirstSlashDone() {
    for (Grid* g : ctx().gridSequence) {
        Element* e = rule().findElement(g, ElementType::Chameleon);
        if (e == nullptr) {
            continue;
        }
        if (e->color == e->color2) {
            log::error("wtf");
        }
        std::swap(e->color, e->color2);
        performer().chameleonChangeColor(e);
        m3().addGridToCheck(g);
    }
}

}  // namespace bonbon
