/*
 * Turns touches on a resting board into a swap or a prop hit and counts down to the next hint. A
 * press records the start cell, then either uses the armed prop at once or sets `checkSwitchGrid`,
 * the mark of a drag in progress. While it is set, `tick` reads the finger and tries a swap once
 * it is over another cell; a release inside the start cell can still count as a flick. Both ways
 * end in `startSwap`, which leaves the two pieces in the context for the `Swap` state. The flag is
 * cleared before either attempt, so one press gives at most one.
 */
#include "level/level_state_idle.h"

#include <cmath>
#include <cstdlib>

#include "base/log.h"
#include "base/platform_random.h"
#include "engine/element.h"
#include "engine/float_tolerance.h"
#include "engine/grid.h"
#include "level/level_logic.h"

namespace bonbon {

namespace {

// The cross prop's two sweep colours are drawn in [1, this).
constexpr int kCrossColourEnd = 7;

// With start 4, a value of 7 becomes 5, 1 becomes 3, and 4 stays.
int clampToNeighbour(int v, int start) {
    return std::clamp(v, start - 1, start + 1);
}

}  // namespace

void LevelStateIdle::reset() {
    checkSwitchGrid = false;
    tipCountdown = 0.0f;
    touchMoveSpeed = {};
}

void LevelStateIdle::begin() {
    checkSwitchGrid = false;
    tipCountdown = TipDelay;
}

void LevelStateIdle::tick(float delta) {
    // 1. The timed mode ends from here, even during a drag.
    if (ctx().meta->gameMode == GameMode::Classic) {
        common->checkClassicComplete();
        if (ctx().overCode != OverCode::None) {
            // The return keeps the drag and hint steps from running for a state that has just been
            // left.
            common->toState(LevelStateID::Over);
            return;
        }
    }
    // 2. A drag is read every frame; hint and gate wait.
    if (checkSwitchGrid) {
        updateSwiping();
        return;
    }
    // 3. The hint: first 1 s after entering or the last touch, then about every second.
    if (tipCountdown > 0) {
        // The hint fires in the frame that crosses zero, and the next frame reloads the countdown.
        // With frames of 0.25 s from 1.0, the fourth shows the hint, the fifth reloads and the
        // ninth shows it again.
        tipCountdown -= delta;
        if (tipCountdown <= 0) {
            performer().tipSwap(m3().hintSwap());
        }
    } else {
        tipCountdown = TipDelay;
    }
    // 4.
    common->enableTouch(true);
}

void LevelStateIdle::onTouchDown(ScreenPoint screen) {
    if (ctx().state != LevelStateID::Idle || common->screen.input == nullptr) {
        return;
    }
    // Zero shows no hint by itself: the next tick outside a drag finds it and reloads the full
    // second.
    tipCountdown = 0.0f;
    // Without this, a tap that never moves would be judged on release by the speed of an earlier
    // drag.
    touchMoveSpeed = {};
    const Vector3 world = common->screen.input->screenToWorld(screen);
    touchStartPosition = world;
    touchStartGrid = performer().worldPointToGrid(world);
    touchDownGrid(ctx().dataAtGrid(touchStartGrid));
}

void LevelStateIdle::touchDownGrid(Grid* cell) {
    LevelContext& c = ctx();
    performer().stopTipSwitch(c.possibleMove);
    checkSwitchGrid = false;
    if (cell == nullptr || rule().isEmpty(cell)) {
        return;
    }
    // The hammer wins when both props are selected. A cell with nothing to hit returns before
    // `onUseProp`, so the level stays `Idle` and the prop is not reported as used.
    int prop = -1;
    if (c.propSelect[Prop::Hammer]) {
        if (!rule().hasSlashAble(cell)) {
            return;
        }
        m3().slashGridScore(cell);
        prop = Prop::Hammer;
    } else if (c.propSelect[Prop::Cross]) {
        if (!rule().hasSlashAble(cell)) {
            return;
        }
        propLineLine(cell);
        prop = Prop::Cross;
    } else {
        // Only a cell with a movable piece can start a drag; `tick` takes over from the flag.
        if (rule().findMovableElement(cell) != nullptr) {
            checkSwitchGrid = true;
            performer().tipSelect(cell);
        }
        return;
    }
    // Straight to the cascade, without `begin`: its tick closes the touch gate.
    c.state = LevelStateID::Slashing;
    common->onUseProp(prop);
}

// The cross prop: a hit on the cell, then a row and a column swept through it; the colours
// only tint the sweeps.
void LevelStateIdle::propLineLine(Grid* cell) {
    if (Element* e = rule().findSlashElement(cell)) {
        m3().slashElement(e);
    }
    // Drawn from the platform's generator, so these two draws do not advance the level's seeded
    // ones.
    PlatformRandom& random = *common->screen.random;
    const int colColor = random.range(1, kCrossColourEnd);
    const int rowColor = random.range(1, kCrossColourEnd);
    m3().slashLineLine(cell, colColor, rowColor);
}

void LevelStateIdle::updateSwiping() {
    const LevelInput* input = common->screen.input;
    if (input != nullptr && input->touchCount() > 0) {
        const TouchReading t = input->touch(0);
        const bool moved =
            !nearlyEqual(t.deltaPosition.x, 0.0f) || !nearlyEqual(t.deltaPosition.y, 0.0f);
        // The time test guards the divisions below. A frame without movement keeps the last
        // measured speed.
        if (t.phase == ReadingPhase::Moved && !nearlyEqual(t.deltaTime, 0.0f) && moved) {
            touchMovePosition = input->screenToWorld(t.position);
            // Pixels per second into world units per second.
            const float scale = input->cameraHeight() / input->screenHeight();
            // With a camera height of 10 and a screen height of 2000, 8 pixels in 0.016 s are 500
            // pixels per second, or 2.5 world units, enough for a flick.
            touchMoveSpeed = {t.deltaPosition.x / t.deltaTime * scale,
                              t.deltaPosition.y / t.deltaTime * scale, 0.0f};
            handleTouchMove();
        }
    }
    if (!checkSwitchGrid) {
        performer().untipSelect();
    }
}

void LevelStateIdle::handleTouchMove() {
    touchMoveGrid = performer().worldPointToGrid(touchMovePosition);
    if (touchMoveGrid != touchStartGrid) {
        checkSwitchGrid = false;  // one attempt per drag
    }
    adjustMoveGrid();
    if (touchMoveGrid == touchStartGrid) {
        return;
    }
    if (!startSwap(touchMoveGrid)) {
        checkSwitchGrid = false;
    }
}

// A diagonal keeps the axis of the longer travel (ties horizontal); a drag sampled several
// cells away still means the direct neighbour.
void LevelStateIdle::adjustMoveGrid() {
    // From a start cell (3, 3), a finger in (5, 4) after travelling 1.8 across and 1.1 up gives
    // (5, 3), then (4, 3) after clamping. Travel is measured from the point of the press, not from
    // the cell's centre.
    if (touchMoveGrid.x != touchStartGrid.x && touchMoveGrid.y != touchStartGrid.y) {
        const float dx = std::abs(touchMovePosition.x - touchStartPosition.x);
        const float dy = std::abs(touchMovePosition.y - touchStartPosition.y);
        if (dx >= dy) {
            touchMoveGrid.y = touchStartGrid.y;
        } else {
            touchMoveGrid.x = touchStartGrid.x;
        }
    }
    touchMoveGrid.x = clampToNeighbour(touchMoveGrid.x, touchStartGrid.x);
    touchMoveGrid.y = clampToNeighbour(touchMoveGrid.y, touchStartGrid.y);
}

bool LevelStateIdle::startSwap(Vector2Int target) {
    LevelContext& c = ctx();
    Element* other = rule().findMovableElement(c.dataAtGrid(target));
    Element* mine = rule().findMovableElement(c.dataAtGrid(touchStartGrid));
    if (other == nullptr || mine == nullptr) {
        return false;
    }
    // Both are set before the state change, so that `Swap` finds them on entry; a failed lookup
    // above leaves them as they were.
    c.swap1 = mine;
    c.swap2 = other;
    log::info("switch grid {0}, {1}", target.x, target.y);
    common->toState(LevelStateID::Swap);
    return true;
}

void LevelStateIdle::onTouchUp(ScreenPoint screen) {
    if (ctx().state != LevelStateID::Idle || !checkSwitchGrid || common->screen.input == nullptr) {
        return;
    }
    checkSwitchGrid = false;
    touchEndGrid = performer().worldPointToGrid(common->screen.input->screenToWorld(screen));
    if (touchEndGrid == touchStartGrid) {
        log::info("touch move speed {0}",
                  fmt::format("({0}, {1})", touchMoveSpeed.x, touchMoveSpeed.y));
        // A release that is too slow, or a flick towards a cell without a movable piece, is
        // treated as a plain tap. A release in another cell only removes the selection mark.
        if (!checkSpeed()) {
            touchUpGrid(touchEndGrid);
        }
    }
    performer().untipSelect();
}

// A flick: the faster axis decides, equal speeds go vertical.
bool LevelStateIdle::checkSpeed() {
    const float sx = touchMoveSpeed.x;
    const float sy = touchMoveSpeed.y;
    // Each axis is tested alone: (1.9, 1.9) is no flick at a threshold of 2.0, while (2.5, -0.4)
    // goes one column to the right.
    if (std::abs(sx) < speedThold && std::abs(sy) < speedThold) {
        return false;
    }
    Vector2Int target = touchStartGrid;
    if (std::abs(sx) > std::abs(sy)) {
        target.x += sx > 0 ? 1 : -1;
    } else {
        target.y += sy > 0 ? 1 : -1;
    }
    return startSwap(target);
}

void LevelStateIdle::touchUpGrid(Vector2Int pos) {
    if (Element* e = rule().findMovableElement(ctx().dataAtGrid(pos))) {
        performer().pointerUp(e);
    }
}

void LevelStateIdle::onTouchLeave() {
    if (ctx().state != LevelStateID::Idle) {
        return;
    }
    // Leaving the board abandons the drag without trying a swap.
    checkSwitchGrid = false;
    touchMoveSpeed = {};
    performer().untipSelect();
}

}  // namespace bonbon
