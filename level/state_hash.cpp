/*
 * Folds a level run's counters and then its board into one number by feeding ints in a fixed
 * order, so changing the order of the `add` calls changes the hash.
 */
#include "level/state_hash.h"

#include <fmt/format.h>

#include "engine/element.h"
#include "engine/grid.h"

namespace bonbon {

void StateHash::add(int v) {
    // The unsigned copy makes the shifts well defined for negatives: -1 feeds four 0xFF bytes.
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) {
        h_ ^= (u >> shift) & 0xFFu;
        h_ *= Prime;
    }
}

std::string StateHash::hex() const {
    return fmt::format("{:016x}", h_);
}

std::string stateHash(const LevelContext& ctx) {
    StateHash h;
    h.add(ctx.score);
    h.add(ctx.moveCount);
    h.add(ctx.overCode);
    for (const Grid* g : ctx.gridSequence) {
        h.add(static_cast<int>(g->elements.size()));
        for (const Element* e : g->elements) {
            h.add(e->type);
            h.add(e->color);
            h.add(e->slashCount);
        }
    }
    return h.hex();
}

}  // namespace bonbon
