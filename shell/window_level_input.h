// The level's touch readings in the window: the first touch of the platform's input (the
// mouse, or a scripted finger), read once a frame, and the camera's conversion from screen
// pixels to the scene.
#pragma once

#include "level/level_input.h"
#include "platform/camera.h"
#include "platform/input.h"

namespace bonbon {

class WindowLevelInput final : public LevelInput {
  public:
    explicit WindowLevelInput(const Camera& camera) : camera_(&camera) {}

    // Takes this frame's reading of the first touch.
    void read(const Input& input);

    Vector3 screenToWorld(ScreenPoint p) const override;
    int touchCount() const override { return down_ ? 1 : 0; }
    TouchReading touch(int index) const override;
    float screenHeight() const override { return static_cast<float>(camera_->viewportHeight); }
    float cameraHeight() const override { return camera_->visibleHeight(); }

  private:
    const Camera* camera_;
    bool down_ = false;
    TouchReading reading_;
};

}  // namespace bonbon
