// The states that may end a level: `Shuffle` and `Over`.
#include "base/log.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "level/level_logic.h"
#include "level/level_state.h"

namespace bonbon {

// ---- Shuffle ----

void LevelStateShuffle::begin() {
    performer().encoShuffle();
    common->enableTouch(false);
    // The hint is stopped with the moves known so far, before the shuffle runs; the routine reads
    // `possibleMove` again afterwards to decide the outcome.
    performer().stopTipSwitch(ctx().possibleMove);
    const std::vector<Element*>& list = common->shuffle.shuffle();
    // The routine takes the list by value, so its frame keeps its own copy across the waits.
    common->screen.scheduler->start(shuffleColor(list));
}

// Shows the recolouring column by column, then goes on or ends the level.
Routine LevelStateShuffle::shuffleColor(std::vector<Element*> list) {
    LevelContext& c = ctx();
    for (int col = 0; col < c.width; ++col) {
        bool any = false;
        for (Element* e : list) {
            if (e->grid != nullptr && e->grid->col == col) {
                performer().shuffleColor(e);
                any = true;
            }
        }
        // A column without a listed piece costs no wait: pieces in columns 0, 3 and 4 take three
        // waits, 0.192 s in all.
        if (any) {
            co_await waitSeconds(ShuffleColumnSeconds);
        }
    }
    performer().updateMask();
    if (!c.possibleMove.empty()) {
        common->toState(LevelStateID::Slashing);
    } else {
        c.overCode = OverCode::NoShuffle;
        common->toState(LevelStateID::Over);
    }
}

// ---- Over ----

void LevelStateOver::begin() {
    LevelContext& c = ctx();
    switch (c.overCode) {
        case OverCode::Bomb:
            // Touch is closed for the second of the burst; `toOver` opens it again.
            common->enableTouch(false);
            common->screen.scheduler->start(toOverAfter(BombOverSeconds));
            return;
        case OverCode::Win:
            // A win is reported at once only when neither a special nor a move is left; at 18 of
            // 20 moves the bonus phase comes first, and its tick makes the `Level_over` call.
            if (!rule().hasSpecSlash() && c.moveCount >= c.meta->moveLimit) {
                c.state = LevelStateID::None;
                common->dele->Level_over(c.overCode);
                return;
            }
            common->toState(LevelStateID::Bonus);
            common->enableTouch(false);
            return;
        default:
            toOver();
            return;
    }
}

void LevelStateOver::toOver() {
    common->enableTouch(true);
    ctx().state = LevelStateID::None;
    common->dele->Level_over(ctx().overCode);
}

Routine LevelStateOver::toOverAfter(double seconds) {
    co_await waitSeconds(seconds);
    toOver();
}

}  // namespace bonbon
