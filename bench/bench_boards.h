// Boards for the engine benchmarks: random full boards with spawners, their start matches
// cleared, from the engine test harness.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tests/engine/engine_harness.h"

namespace bonbon::bench {

// Ticks after which a board that has not come to rest is given up.
inline constexpr int kMaxTicks = 3000;

// Ticks until the board rests; kMaxTicks + 1 when it does not.
inline int settle(test::EngineHarness& h) {
    for (int i = 1; i <= kMaxTicks; ++i) {
        h.step(test::kFrame);
        if (h.core.checkAllNormal()) {
            return i;
        }
    }
    return kMaxTicks + 1;
}

// A random 9 x `height` board with spawners and random refill, its start matches cleared;
// null when it never came to rest.
inline std::unique_ptr<test::EngineHarness> settledBoard(std::uint32_t seed, int height) {
    auto h = std::make_unique<test::EngineHarness>(test::randomFullBoard(9, height),
                                                   PresenterTiming::Instant, seed);
    h->del.randomRefill = true;
    for (Grid* g : h->ctx.gridSequence) {
        h->core.addGridToCheck(g);
    }
    if (settle(*h) > kMaxTicks) {
        return nullptr;
    }
    return h;
}

}  // namespace bonbon::bench
