// A scripted finger for headless runs: the tools and tests put it down, move it and lift it
// one frame at a time, and the level's idle state reads it as it reads the window's touches.
// Screen pixels map to world units at a fixed scale with the board at the world origin.
#pragma once

#include "level/level_input.h"

namespace bonbon {

class HeadlessInput final : public LevelInput {
  public:
    // Pixels per world unit and the screen height of the headless screen.
    static constexpr float PixelsPerUnit = 60.0f;
    static constexpr float ScreenHeightPixels = 960.0f;

    Vector3 screenToWorld(ScreenPoint p) const override;
    // The screen point over a world point.
    ScreenPoint worldToScreen(Vector3 world) const;
    int touchCount() const override { return down_ ? 1 : 0; }
    TouchReading touch(int index) const override;
    float screenHeight() const override { return ScreenHeightPixels; }
    float cameraHeight() const override { return ScreenHeightPixels / PixelsPerUnit; }

    // ---- the finger, one call per frame ----
    // Touches the screen at `p` this frame.
    void press(ScreenPoint p);
    // Moves to `p`, `dt` seconds after the last reading.
    void moveTo(ScreenPoint p, float dt);
    // Stays where it is for a frame of `dt` seconds.
    void hold(float dt);
    // Lifts the finger.
    void release();
    ScreenPoint position() const { return reading_.position; }

  private:
    bool down_ = false;
    TouchReading reading_;
};

}  // namespace bonbon
