// The seams where the special pieces plug into the tick: setting off the queued specials
// (step 5), the second blasts of wrapped pieces (step 7) and rolling coconuts (step 8).
// Their effects (line sweeps, blasts, colour bombs, fish, coconuts) are built on these.
#include "base/log.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "engine/m3_context.h"
#include "engine/m3_core.h"

namespace bonbon {

// Sets off every queued special; specials queued meanwhile wait for the next tick.
void M3Core::trigSpecs() {
    if (ctx->specsToTrig.empty()) {
        return;
    }
    tempSpecs.assign(ctx->specsToTrig.begin(), ctx->specsToTrig.end());
    ctx->specsToTrig.clear();
    for (std::size_t i = 0; i < tempSpecs.size(); ++i) {
        triggerSpec(tempSpecs[i]);
    }
}

// Dispatches a special to its effect by type. No effect is built yet: the special stays held
// (`trigging`, its cell locked), so the board does not come to rest, and the gap is logged.
void M3Core::triggerSpec(Element* spec) {
    switch (spec->type) {
        case ElementTypeCore::Row:
        case ElementTypeCore::Col:
        case ElementTypeCore::Wrap:
        case ElementTypeCore::Delux:
        case ElementTypeCore::Fish:
        case ElementTypeCore::Coconut:
            log::error("no effect for special {0} at {1}, {2}", spec->type,
                       spec->grid != nullptr ? spec->grid->col : -1,
                       spec->grid != nullptr ? spec->grid->row : -1);
            break;
        default:
            break;
    }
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

// The second blast is not built yet; the waiting pieces stay listed and the gap is logged.
void M3Core::handleBomb9s() {
    log::error("no second blast for {0} wrapped pieces", ctx->waitingBomb9.size());
}

// Rolling coconuts are not built yet; the queue stays and the gap is logged.
void M3Core::handleCoconut() {
    log::error("no roll for {0} queued coconuts", ctx->queueCoconut.size());
}

}  // namespace bonbon
