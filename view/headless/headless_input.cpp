/*
 * Keeps a single scripted reading that the finger calls overwrite or amend and the level polls
 * through touch; screen and world differ only by a factor of 60, so pixel (120, 60) is world point
 * (2, 1).
 */
#include "view/headless/headless_input.h"

namespace bonbon {

Vector3 HeadlessInput::screenToWorld(ScreenPoint p) const {
    return {p.x / PixelsPerUnit, p.y / PixelsPerUnit, 0.0f};
}

ScreenPoint HeadlessInput::worldToScreen(Vector3 world) const {
    return {world.x * PixelsPerUnit, world.y * PixelsPerUnit};
}

TouchReading HeadlessInput::touch(int) const {
    return reading_;
}

void HeadlessInput::press(ScreenPoint p) {
    down_ = true;
    reading_ = TouchReading{ReadingPhase::Began, p, {}, 0.0f};
}

void HeadlessInput::moveTo(ScreenPoint p, float dt) {
    // Must be taken before reading_ is overwritten: it measures from the previous reading's
    // position.
    const ScreenPoint delta{p.x - reading_.position.x, p.y - reading_.position.y};
    reading_ = TouchReading{ReadingPhase::Moved, p, delta, dt};
}

void HeadlessInput::hold(float dt) {
    reading_ = TouchReading{ReadingPhase::Stationary, reading_.position, {}, dt};
}

void HeadlessInput::release() {
    // Position, delta and time stay as the last reading left them.
    down_ = false;
    reading_.phase = ReadingPhase::Ended;
}

}  // namespace bonbon
