/*
 * Collects down, up and leave events for every touch but follows the movement of one, the first to
 * go down while none is followed. Events and flags last one frame; the followed touch carries over
 * until it lifts or leaves.
 */
#include "platform/input.h"

namespace bonbon {

void Input::press(std::int64_t id, Vec2 position) {
    events_.push_back({TouchPhase::Down, id, position});
    if (firstId_ < 0) {
        firstId_ = id;
        first_.down = true;
        first_.position = position;
        // Makes the first delta count from the press point, not from where the last touch ended.
        lastFramePosition_ = position;
    }
}

void Input::release(std::int64_t id, Vec2 position) {
    events_.push_back({TouchPhase::Up, id, position});
    if (id == firstId_) {
        first_.position = position;
        // Another touch still down is not taken over; the next press is followed.
        firstId_ = -1;
        first_.down = false;
    }
}

void Input::leave(std::int64_t id, Vec2 position) {
    events_.push_back({TouchPhase::Leave, id, position});
    if (id == firstId_) {
        first_.position = position;
        firstId_ = -1;
        first_.down = false;
    }
}

void Input::move(std::int64_t id, Vec2 position) {
    if (id == firstId_) {
        first_.position = position;
    }
}

void Input::endFrame(double frameSeconds) {
    first_.frameTime = frameSeconds;
    first_.delta = first_.down ? first_.position - lastFramePosition_ : Vec2{};
    lastFramePosition_ = first_.position;
}

void Input::beginFrame() {
    events_.clear();
    back_ = false;
    quit_ = false;
    wheel_ = 0;
}

}  // namespace bonbon
