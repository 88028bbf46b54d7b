// The frame loop: one thread, one call per frame with the frame's time and input. Each frame:
// read input, call the game, advance the scene, draw. Quitting ends the loop after the frame.
#pragma once

#include <functional>

#include "platform/frame_clock.h"
#include "platform/input.h"

namespace bonbon {

class FrameLoop {
  public:
    using Frame = std::function<void(const FrameTime&, Input&)>;
    virtual ~FrameLoop() = default;
    // Runs frames until quit(); returns the process exit code.
    virtual int run(const Frame& frame) = 0;
    // Ends the loop after the current frame (the game's confirmed quit).
    virtual void quit() = 0;
    virtual FrameClock& clock() = 0;
};

}  // namespace bonbon
