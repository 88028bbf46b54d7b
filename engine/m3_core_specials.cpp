// Setting off the queued specials (tick step 5): each special is dispatched by its type to
// its effect, and its own hit.
#include "base/platform_random.h"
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

void M3Core::triggerSpec(Element* spec) {
    switch (spec->type) {
        case ElementTypeCore::Row:
            specRow(spec);
            break;
        case ElementTypeCore::Col:
            specCol(spec);
            break;
        case ElementTypeCore::Wrap:
            specWrapped(spec, 1);
            break;
        case ElementTypeCore::Delux:
            specDelux(spec);
            break;
        case ElementTypeCore::Fish:
            specFish(spec);
            break;
        case ElementTypeCore::Coconut:
            specCoconut(spec);
            break;
        default:
            break;
    }
}

// The special's own hit: it is released from its effect's hold first.
void M3Core::slashSpec(Element* spec) {
    spec->trigging = false;
    if (spec->grid != nullptr) {
        spec->grid->locking = false;
    }
    slashElement(spec);
}

int M3Core::randomLineType() {
    return random->range(0, 2) == 0 ? ElementTypeCore::Row : ElementTypeCore::Col;
}

}  // namespace bonbon
