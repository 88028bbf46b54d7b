// The headless frame loop: fixed frames of 1/60 s as fast as the machine runs them, until quit
// or a frame limit.
#pragma once

#include <cstdint>

#include "platform/frame_loop.h"

namespace bonbon {

class HeadlessLoop : public FrameLoop {
  public:
    // 0 frames: no limit.
    explicit HeadlessLoop(std::uint64_t maxFrames = 0) : maxFrames_(maxFrames) {}
    int run(const Frame& frame) override;
    void quit() override { quit_ = true; }
    FrameClock& clock() override { return clock_; }
    Input& input() { return input_; }

  private:
    FrameClock clock_;
    Input input_;
    std::uint64_t maxFrames_;
    bool quit_ = false;
};

}  // namespace bonbon
