#include "level/lico_logic.h"

#include "engine/element.h"
#include "engine/spawn_request.h"
#include "level/level_logic.h"

namespace bonbon {

// The level starts with `licoMax` licorice: what the board lacks is queued once.
void LicoLogic::onLevelStart() {
    const int max = ctx().meta->licoMax;
    if (max > 0) {
        for (int n = rule().elementCount(ElementType::Licorice); n < max; ++n) {
            queueRequest(ElementType::Licorice);
        }
    }
}

void LicoLogic::onMoveCountAdd() {
    if (intervalDue(ctx().meta->licoSpawnRate)) {
        queueRequest(ElementType::Licorice);
    }
}

// Every licorice still queued, and the replacement, wait until the move count changes.
void LicoLogic::onRemoveElement(Element* e) {
    if (e->type != ElementType::Licorice) {
        return;
    }
    LevelContext& c = ctx();
    for (SpawnRequest& r : c.spwanRequestQueue) {
        if (r.type == ElementType::Licorice) {
            r.moveCountExcept = c.moveCount;
        }
    }
    if (countWithQueued(ElementType::Licorice) < c.meta->licoMax) {
        queueRequest(ElementType::Licorice).moveCountExcept = c.moveCount;
    }
}

}  // namespace bonbon
