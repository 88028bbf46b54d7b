// The loading cover: a full-screen curtain that hides the switch between the map and a level.
// It fades in and out, and while it is shown it swallows every touch.
#pragma once

#include "platform/tween.h"
#include "platform/visual.h"
#include "ui/touch_chain.h"
#include "ui/ui_kit.h"

namespace bonbon {

class LoadingCover : public TouchReceiver {
  public:
    // A hidden cover under `parent` (the interface root, in design pixels).
    LoadingCover(Visual& parent, Tweens& tweens, const UiKit& kit);

    // Covers `designSize` design pixels (the screen).
    void cover(Vec2 designSize);
    // Shows it fully transparent above everything and fades it to opaque.
    void fadeIn(float seconds);
    // Fades it out and hides it when the fade ends.
    void fadeOut(float seconds);
    void hide();
    bool shown() const { return root->active(); }

    Visual* root;

    bool takes(Vec2) override { return shown(); }
    void touch(TouchStep, Vec2) override {}

  private:
    Tweens* tweens_;
    Visual* curtain_;
};

}  // namespace bonbon
