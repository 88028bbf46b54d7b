// The interface showcase of `bonbon --ui NAME [--lang Chinese]` and of the interface benchmark:
// one interface screen over a plain level background, for
// looking at it and for screenshots: the HUD of each game mode ("hud-moves", "hud-time",
// "hud-ice", "hud-drop", "hud-order") or a dialog over the HUD ("enter", "pause", "success",
// "failed", "continue", "watchad", "alert", "alert1", "note", "price", "levellist", "coins"), a
// held button ("pressed") and the house advert card over the level ("adcard"). Taps work as in the
// game; the dialogs' buttons close them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/routine.h"
#include "platform/localization.h"
#include "platform/scene.h"
#include "platform/sprite_atlas.h"

namespace bonbon {

class Input;

class UiScene {
  public:
    // Every screen name the switch knows.
    static const std::vector<std::string>& names();

    UiScene(Scene& scene, const SpriteAtlas& atlas, Localization& loc, const std::string& name);
    ~UiScene();
    UiScene(const UiScene&) = delete;
    UiScene& operator=(const UiScene&) = delete;

    // One frame: taps through the interface's touch order, the HUD's bar, the routines
    // (ui_showcase_input.cpp: the platform's input and the level rules' touch phases never meet
    // in one file).
    void frame(double dt, const Input& input);
    // A touch step at a screen position (origin bottom left).
    void touch(int step, Vec2 screen);
    void advance(double dt, float wheelSteps);
    // For the frame benchmark: keeps the pause dialog fading in and out, the coin fly-in
    // coming back and the score and bar moving, as a busy level screen would.
    void churn(double dt);

  private:
    struct Parts;
    void buildBoard(const SpriteAtlas& atlas);
    void fit();
    Scene* scene_;
    Localization* loc_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace bonbon
