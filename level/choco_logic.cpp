/*
 * Decides after each move whether chocolate grows and puts the new piece on the board. Events
 * during the move set a flag and a countdown; the first calm board reads them, collects candidate
 * cells, and draws one to cover. Levels without chocolate skip all this until a gift brings some.
 */
#include "level/choco_logic.h"

#include <algorithm>

#include "base/log.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "level/level_logic.h"

namespace bonbon {

void ChocoLogic::reset() {
    chocoDestroy = false;
    chocoLevel = false;
    createrCountDown = 1;
}

void ChocoLogic::onLevelStart() {
    // Looks through all the pieces of a cell, so chocolate lying under something else also counts.
    chocoLevel = std::any_of(ctx().gridSequence.begin(), ctx().gridSequence.end(), [](Grid* g) {
        return std::any_of(g->elements.begin(), g->elements.end(), [](const Element* e) {
            return e->type == ElementType::Choco || e->type == ElementType::ChocoCreator;
        });
    });
}

void ChocoLogic::onMoveCountAdd() {
    chocoDestroy = false;
}

void ChocoLogic::onRemoveElement(Element* e) {
    if (e->type == ElementType::Choco) {
        chocoDestroy = true;
        // Fountains have to wait again. If move 1 destroys chocolate, move 2 without a loss only
        // lowers the count from 1 to 0, and fountains join in from move 3.
        createrCountDown = 1;
    }
}

void ChocoLogic::onGiftChoco() {
    chocoLevel = true;
    chocoDestroy = true;
    createrCountDown = 1;
}

// At the first calm board after a move: no growth after a move that destroyed chocolate;
// otherwise one cell next to a chocolate (or, after a quiet move, a fountain) is taken.
void ChocoLogic::onRoundFirstSlashDone() {
    if (!chocoLevel) {
        return;
    }
    if (chocoDestroy) {
        // Returns before the countdown is touched, so this move does not count as a quiet one.
        chocoDestroy = false;
        return;
    }
    addChocoGrids.clear();
    checkSide(ElementType::Choco);
    if (createrCountDown <= 0) {
        checkSide(ElementType::ChocoCreator);
    } else {
        createrCountDown -= 1;
    }
    if (addChocoGrids.empty()) {
        log::info("no place to add choco");
        return;
    }
    const auto index = ctx().randOther.nextUint(static_cast<std::uint32_t>(addChocoGrids.size()));
    addChoco(addChocoGrids[index]);
}

void ChocoLogic::checkSide(int type) {
    LevelContext& c = ctx();
    for (Grid* g : c.gridSequence) {
        const Element* top = g->top();
        if (top == nullptr || top->type != type) {
            continue;
        }
        for (const auto& [dx, dy] : m3().around) {
            Grid* n = c.dataAtGrid(g->col + dx, g->row + dy);
            // The neighbour may lie off the board, and a cell with pathNext_2 set is not taken.
            if (n == nullptr || n->pathNext_2 != nullptr) {
                continue;
            }
            const Element* t = n->top();
            if (t != nullptr && t->behaviour && t->behaviour->canBeEatenByChoco()) {
                addChocoGrids.push_back(n);
            }
        }
    }
}

// The swallowed pieces leave without a removal event: they count for no goal and score
// nothing.
void ChocoLogic::addChoco(Grid* target) {
    log::info("add choro at ({0}, {1})", target->col, target->row);
    // The top is read again after each removal. The loop ends at a piece with a negative order, so
    // those layers stay under the chocolate.
    for (Element* top = target->top();
         top != nullptr && top->behaviour && top->behaviour->order() >= 0; top = target->top()) {
        // A refused removal would leave the same piece on top and loop forever.
        if (!rule().removeElement(top)) {
            break;
        }
        performer().removeElement(top);
        common->M3_destroyElement(top);
    }
    Element* choco = common->creator.createWithType(ElementType::Choco);
    if (!rule().addElement(target, choco)) {
        // The cell refused the chocolate, so the unused piece goes back to the factory.
        common->creator.destroy(choco);
        return;
    }
    performer().createAndLayoutElement(choco);
    performer().appear(choco);
}

}  // namespace bonbon
