// Touch input as the game sees it: down, up and leave events with screen positions, the first
// touch's movement and frame time once per frame, and the back key. Backends feed it (the mouse
// is the first touch in the window); the bot and the tests feed it directly. Screen positions
// are drawable pixels of the game area, origin bottom-left, y up.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.h"

namespace bonbon {

enum class TouchPhase { Down, Up, Leave };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Down;
    std::int64_t id = 0;  // 0 is the first touch (the mouse)
    Vec2 position;
};

// The first touch during the last frame.
struct FirstTouch {
    bool down = false;
    Vec2 position;
    Vec2 delta;            // movement in pixels since the previous frame
    double frameTime = 0;  // seconds since the previous frame
    bool moved() const { return down && (delta.x != 0 || delta.y != 0); }
};

class Input {
  public:
    // ---- fed by the backend during a frame
    void press(std::int64_t id, Vec2 position);
    void release(std::int64_t id, Vec2 position);
    // The touch left the game area (or the window) while down.
    void leave(std::int64_t id, Vec2 position);
    void move(std::int64_t id, Vec2 position);
    void pressBack() { back_ = true; }
    // The mouse wheel turned by `steps` notches (positive: away from the user, content moves down).
    void scrollWheel(float steps) { wheel_ += steps; }
    void requestQuit() { quit_ = true; }
    // Closes the frame: the first touch's movement since the last endFrame and the frame time.
    void endFrame(double frameSeconds);
    // Forgets this frame's events (called by the loop before reading the next frame's).
    void beginFrame();

    // ---- read by the game
    const std::vector<TouchEvent>& events() const { return events_; }
    const FirstTouch& firstTouch() const { return first_; }
    bool backPressed() const { return back_; }
    // Wheel notches turned this frame.
    float wheelSteps() const { return wheel_; }
    // The window was closed this frame: the game confirms the quit (saving the record first).
    bool quitRequested() const { return quit_; }

  private:
    std::vector<TouchEvent> events_;
    FirstTouch first_;
    Vec2 lastFramePosition_;
    std::int64_t firstId_ = -1;
    bool back_ = false;
    float wheel_ = 0;
    bool quit_ = false;
};

}  // namespace bonbon
