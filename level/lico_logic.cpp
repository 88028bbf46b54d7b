/*
 * Passes level events on to the licorice part of the spawn sources; removals of other piece types
 * are filtered out here.
 */
#include "level/lico_logic.h"

#include "engine/element.h"
#include "level/level_logic.h"

namespace bonbon {

void LicoLogic::onLevelStart() {
    common->spawns.licoLevelStart();
}

void LicoLogic::onMoveCountAdd() {
    common->spawns.licoMoveCountAdd();
}

void LicoLogic::onRemoveElement(Element* e) {
    if (e->type == ElementType::Licorice) {
        common->spawns.licoRemoved();
    }
}

}  // namespace bonbon
