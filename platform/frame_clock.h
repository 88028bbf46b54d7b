// The frame clock: the elapsed seconds handed to the game each frame. Tweens, animations and
// pool timers all run on it (never on wall time), so a paused clock pauses them.
#pragma once

#include <algorithm>
#include <cstdint>

namespace bonbon {

// Headless runs and screenshots step by exactly this much.
inline constexpr double kFixedFrameSeconds = 1.0 / 60.0;
// A frame after a stall (a dragged window, a debugger) counts at most this long.
inline constexpr double kMaxFrameSeconds = 0.1;

struct FrameTime {
    double dt = 0;    // seconds of game time this frame
    double time = 0;  // game time since start
    std::uint64_t frame = 0;
};

class FrameClock {
  public:
    // Advances by a measured frame of `realSeconds`; returns the frame's game time.
    const FrameTime& tick(double realSeconds) {
        double dt = paused_ ? 0.0 : std::clamp(realSeconds, 0.0, kMaxFrameSeconds) * timeScale_;
        now_.dt = dt;
        now_.time += dt;
        ++now_.frame;
        return now_;
    }
    const FrameTime& now() const { return now_; }
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    void setTimeScale(double scale) { timeScale_ = std::max(0.0, scale); }

  private:
    FrameTime now_;
    bool paused_ = false;
    double timeScale_ = 1.0;
};

}  // namespace bonbon
