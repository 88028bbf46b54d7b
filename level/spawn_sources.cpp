/*
 * Decides when special pieces are due and appends requests for them to the queue in the level
 * context; nothing is placed on the board here. Top-ups compare a maximum with the pieces on the
 * board plus those queued, while interval rules look at the move count.
 */
#include "level/spawn_sources.h"

#include <algorithm>

#include "engine/element.h"
#include "engine/grid.h"
#include "level/level_logic.h"

namespace bonbon {

SpawnRequest& SpawnSources::addSpawnRequest(int type) {
    LevelContext& ctx = common->ctx;
    // The reference points into the queue itself, so a caller's change, such as `moveCountExcept`,
    // applies to the waiting request.
    SpawnRequest& r = ctx.spwanRequestQueue.emplace_back(type);
    if (type == ElementType::Pepper) {
        r.param1 = common->creator.pepperStartTurns();
    }
    return r;
}

// Counting the waiting requests keeps repeated top-ups, such as one per stopped pepper, from
// queueing the same shortfall again.
int SpawnSources::countWithQueued(int type) const {
    return common->rule.elementCount(type) + common->ctx.spawnRequestCountInQueue(type);
}

void SpawnSources::spawnToMax(int type, int max) {
    // With a maximum of 3, one piece on the board and one queued, a single request is added. If
    // interval pieces have pushed the count past the maximum, none is.
    for (int n = countWithQueued(type); n < max; ++n) {
        addSpawnRequest(type);
    }
}

bool SpawnSources::isSpawnMove(int rate) const {
    // The rate is tested first to avoid a modulo by zero. Rate 5 fires on moves 5 and 10, but a
    // count of 0 would pass too, so call this after the move is counted.
    return rate > 0 && common->ctx.moveCount % rate == 0;
}

// ---- licorice ----

void SpawnSources::licoLevelStart() {
    const int max = common->ctx.meta->licoMax;
    if (max <= 0) {
        return;
    }
    // Queued requests are not counted here, so a second call before they are served would queue
    // them twice.
    for (int n = common->rule.elementCount(ElementType::Licorice); n < max; ++n) {
        addSpawnRequest(ElementType::Licorice);
    }
}

void SpawnSources::licoMoveCountAdd() {
    if (isSpawnMove(common->ctx.meta->licoSpawnRate)) {
        addSpawnRequest(ElementType::Licorice);
    }
}

// The licorice already waiting and its replacement are held back for the rest of this move,
// so a cleared licorice never drops straight back in during the same refill.
void SpawnSources::licoRemoved() {
    LevelContext& ctx = common->ctx;
    for (SpawnRequest& r : ctx.spwanRequestQueue) {
        if (r.type == ElementType::Licorice) {
            r.moveCountExcept = ctx.moveCount;
        }
    }
    // Adds at most one request, and none if the board and queue already reach `licoMax`.
    if (countWithQueued(ElementType::Licorice) < ctx.meta->licoMax) {
        addSpawnRequest(ElementType::Licorice).moveCountExcept = ctx.moveCount;
    }
}

// ---- peppers, gifts, chameleons ----

void SpawnSources::pepperTopUp() {
    const int max = common->ctx.meta->pepperMax;
    if (max > 0) {
        spawnToMax(ElementType::Pepper, max);
    }
}

void SpawnSources::pepperMoveCountAdd() {
    if (isSpawnMove(common->ctx.meta->pepperSpawnRate)) {
        addSpawnRequest(ElementType::Pepper);
    }
}

void SpawnSources::giftTopUp() {
    const int max = common->ctx.meta->mysteryCandyMax;
    if (max > 0) {
        spawnToMax(ElementType::Gift, max);
    }
}

void SpawnSources::giftMoveCountAdd() {
    if (isSpawnMove(common->ctx.meta->mysteryCandyRate)) {
        addSpawnRequest(ElementType::Gift);
    }
}

void SpawnSources::chameleonTopUp() {
    const int max = common->ctx.meta->chameleonMax;
    if (max > 0) {
        spawnToMax(ElementType::Chameleon, max);
    }
}

void SpawnSources::chameleonMoveCountAdd() {
    if (isSpawnMove(common->ctx.meta->chameleonRate)) {
        addSpawnRequest(ElementType::Chameleon);
    }
}

// ---- keys ----

int SpawnSources::mulockSpawnMax() const {
    int most = 0;
    for (const Grid* g : common->ctx.gridSequence) {
        const Element* top = g->top();
        if (top != nullptr && top->type == ElementType::Mulock) {
            // The largest count is taken, not the sum: mulocks with 2 and 3 layers give 3.
            most = std::max(most, top->slashCount);
        }
    }
    return most;
}

void SpawnSources::keySpwanToMax() {
    const int spawnMax = mulockSpawnMax();
    if (spawnMax <= 0) {
        return;
    }
    spawnToMax(ElementType::Key, std::min(spawnMax, common->ctx.meta->mulockCandyMax));
}

void SpawnSources::keyMoveCountAdd() {
    // This branch ignores `mulockCandyMax`: with 3 layers, a maximum of 1 and one key present, an
    // interval move still adds a second key, while the top-up would add none.
    if (isSpawnMove(common->ctx.meta->mulockCandyRate) &&
        countWithQueued(ElementType::Key) < mulockSpawnMax()) {
        addSpawnRequest(ElementType::Key);
        return;
    }
    keySpwanToMax();
}

}  // namespace bonbon
