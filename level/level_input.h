// The touch input the level rules read: screen-to-world conversion and, per frame, the
// readings of the touches that are down. Positions and movements are screen pixels in the
// scene's convention (origin at the bottom left, y up). The window and the headless runs
// each provide one.
#pragma once

#include "base/vector3.h"

namespace bonbon {

struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

enum class ReadingPhase { Began, Moved, Stationary, Ended, Canceled };

// One touch as read this frame.
struct TouchReading {
    ReadingPhase phase = ReadingPhase::Began;
    ScreenPoint position;
    ScreenPoint deltaPosition;  // movement since the previous frame
    float deltaTime = 0.0f;     // seconds since the previous reading
};

class LevelInput {
  public:
    virtual ~LevelInput() = default;

    // The world point under a screen point.
    virtual Vector3 screenToWorld(ScreenPoint p) const = 0;
    // Touches down this frame.
    virtual int touchCount() const = 0;
    // The reading of touch `index` (0 the first), valid for 0 <= index < touchCount().
    virtual TouchReading touch(int index) const = 0;
    // Screen height in pixels and the visible world height: speeds are scaled by their ratio.
    virtual float screenHeight() const = 0;
    virtual float cameraHeight() const = 0;
};

}  // namespace bonbon
