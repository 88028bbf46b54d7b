/*
 * Reduces a frame's touch events to one reading, which the level then polls as its only touch.
 * read() has to run before the level looks, since a reading stays until the next call.
 */
#include "shell/window_level_input.h"

namespace bonbon {

void WindowLevelInput::read(const Input& input) {
    const FirstTouch& first = input.firstTouch();
    bool began = false;
    bool ended = false;
    for (const TouchEvent& e : input.events()) {
        if (e.id != 0) {
            continue;
        }
        began = began || e.phase == TouchPhase::Down;
        ended = ended || e.phase != TouchPhase::Down;
    }
    down_ = first.down;
    ReadingPhase phase = ReadingPhase::Stationary;
    // A press still held wins over movement in the same frame. `ended` is set by every phase but
    // Down, so it means a lift only when the touch is no longer down.
    if (began && first.down) {
        phase = ReadingPhase::Began;
    } else if (ended && !first.down) {
        phase = ReadingPhase::Ended;
    } else if (first.moved()) {
        phase = ReadingPhase::Moved;
    }
    reading_ = TouchReading{phase,
                            {first.position.x, first.position.y},
                            {first.delta.x, first.delta.y},
                            static_cast<float>(first.frameTime)};
}

Vector3 WindowLevelInput::screenToWorld(ScreenPoint p) const {
    const Vec2 s = camera_->screenToScene({p.x, p.y});
    return {s.x, s.y, 0.0f};
}

TouchReading WindowLevelInput::touch(int) const {
    return reading_;
}

}  // namespace bonbon
