// Fish: flights to cells the level rules choose. A fish set off hits its targets; a fish
// swapped with a special turns the ordinary pieces it reaches into that special first.
#include "engine/element.h"
#include "engine/grid.h"
#include "engine/m3_context.h"
#include "engine/m3_core.h"
#include "engine/m3_delegate.h"
#include "engine/m3_performer.h"
#include "engine/m3_sound.h"

namespace bonbon {

namespace {

// Seconds a piece turned by a fish shows as a special before it goes off.
constexpr double kFishChangeSeconds = 0.5;

}  // namespace

void M3Core::specFish(Element* piece) {
    del->M3_fishTarget(fishTarget);
    std::vector<Grid*> targets = fishTarget;
    Grid* from = piece->grid;
    slashSpec(piece);
    performer->sound().fish();
    for (Grid* t : targets) {
        t->locking = true;
    }
    for (Grid* t : targets) {
        scheduler->start(fishTo(from, t));
    }
}

Routine M3Core::fishTo(Grid* from, Grid* target) {
    ctx->triggingSpec += 1;
    co_await performer->fishEmit(from, target);
    target->locking = false;
    slashGridScore(target);
    ctx->triggingSpec -= 1;
}

// Both pieces are hit in place (neither goes off); the fish then flies to the targets the
// level rules choose for a fish swap, each ordinary piece there becoming a `type` special.
void M3Core::switchFishSpecType(Element* fish, Element* other, int type) {
    Grid* from = fish->grid;
    slashElement(fish);
    slashElement(other);
    del->M3_fishTargetSpec(fishTarget);
    std::vector<Grid*> targets = fishTarget;
    performer->sound().fish();
    for (Grid* t : targets) {
        t->locking = true;
    }
    for (Grid* t : targets) {
        scheduler->start(fishToSpec(from, t, type));
    }
}

Routine M3Core::fishToSpec(Grid* from, Grid* target, int type) {
    ctx->triggingSpec += 1;
    co_await performer->fishEmit(from, target);
    Element* top = target->top();
    if (top != nullptr && top->type == ElementTypeCore::Base) {
        const bool line = type == ElementTypeCore::Row || type == ElementTypeCore::Col;
        top->type = line ? randomLineType() : type;
        performer->changeToSpec(top);
        co_await waitSeconds(kFishChangeSeconds);
        target->locking = false;
        addSpecToTrig(top);
    } else {
        target->locking = false;
        slashGridScore(target);
    }
    ctx->triggingSpec -= 1;
}

}  // namespace bonbon
