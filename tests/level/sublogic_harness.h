// Helpers for the sub-logic tests: a started level (idle, or over when its board cannot
// move; tests that play check the state), a move that changes nothing on the board
// (counted, then the first calm board), and counts of pieces on the board.
#pragma once

#include <algorithm>

#include "level/level_logic.h"
#include "tests/level/level_harness.h"

namespace bonbon::test {

// Unless the level says otherwise: 20 moves and a score goal no test reaches, so that the
// level plays on.
inline LevelMeta playingOn(LevelMeta m) {
    if (m.moveLimit == 0) {
        m.moveLimit = 20;
    }
    if (m.scoreTargets.empty()) {
        m.scoreTargets = {1000000, 2000000, 3000000};
    }
    return m;
}

struct StartedLevel : LevelHarness {
    explicit StartedLevel(LevelMeta m, PresenterTiming timing = PresenterTiming::Instant)
        : LevelHarness(playingOn(std::move(m)), timing) {
        start();
        runUntil(LevelStateID::Idle);
    }

    template <typename T>
    T& subLogic() {
        T* found = logic.findSubLogic<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // A counted move; `during` runs as the move's cascade would (after the count, before the
    // first calm board). Then the level plays on until it is idle or over.
    template <typename F>
    void move(F&& during) {
        logic.addMoveCount();
        during();
        logic.toState(LevelStateID::Slashing);
        runUntil(LevelStateID::Idle);
    }
    void quietMove() {
        move([] {});
    }

    // Cells whose stack holds a piece of `type`.
    int cellsWith(int type) const {
        const auto& seq = logic.ctx.gridSequence;
        return static_cast<int>(std::count_if(seq.begin(), seq.end(), [&](const Grid* g) {
            return logic.rule.findElement(g, type) != nullptr;
        }));
    }
    int queued(int type) const { return logic.ctx.spawnRequestCountInQueue(type); }
};

}  // namespace bonbon::test
