// Who receives a touch: the receivers are asked in order (loading cover, touch blocker, dialog
// stack, money bar and HUD, then the board or the map) and the first that takes a touch down
// keeps that touch until it is lifted or leaves; nobody below it hears of it.
#pragma once

#include <vector>

#include "platform/geometry.h"

namespace bonbon {

// A step of a touch as the interface hears it (the platform's down, up and leave; the level
// rules have phases of their own).
enum class TouchStep { Down, Up, Leave };

class TouchReceiver {
  public:
    virtual ~TouchReceiver() = default;
    // Whether this receiver takes a touch down at `scenePoint` (it then hears the rest of it).
    virtual bool takes(Vec2 scenePoint) = 0;
    // A phase of a touch this receiver took.
    virtual void touch(TouchStep phase, Vec2 scenePoint) = 0;
};

class TouchChain {
  public:
    // Receivers from the top down; they must outlive the chain.
    void add(TouchReceiver& r) { receivers_.push_back(&r); }
    // Hands the event to its receiver, which it returns (nullptr: nobody took it, so it belongs
    // to what lies under the interface).
    TouchReceiver* dispatch(TouchStep phase, Vec2 scenePoint);
    // The receiver holding the touch that is down, if any.
    TouchReceiver* holder() const { return holder_; }

  private:
    std::vector<TouchReceiver*> receivers_;
    TouchReceiver* holder_ = nullptr;
    bool down_ = false;
};

}  // namespace bonbon
