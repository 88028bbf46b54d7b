// The boot step: the loading screen shown from launch while the game scene is built, kept
// fully opaque for 20 more frames once it is, and removed once the game says the map has been
// placed ("boot done"). It never waits for ever for a part of the map: the map reports ready
// even when a part fails to load.
#pragma once

#include "platform/localization.h"
#include "platform/scene.h"
#include "platform/sprite_atlas.h"

namespace bonbon {

class Boot {
  public:
    // Frames the loading screen stays after the game scene is built.
    static constexpr int kHoldFrames = 20;
    // Above the interface.
    static constexpr int kSortingLayer = 20;

    // The loading screen under `sceneRoot`, fitted to the scene's camera.
    Boot(Scene& scene, const SpriteAtlas& atlas, Localization& loc);
    ~Boot();
    Boot(const Boot&) = delete;
    Boot& operator=(const Boot&) = delete;

    // One frame: `sceneLoaded` once the game scene has been built, `loadingDone` once the
    // map is placed. Removes the loading screen when both have held long enough.
    void frame(bool sceneLoaded, bool loadingDone);
    // Fits the screen again (after a resize).
    void fit();
    bool done() const { return loadingCanvas == nullptr; }

    Visual* loadingCanvas;

  private:
    void remove();
    Scene* scene_;
    Localization* loc_;
    Visual* background_ = nullptr;
    Visual* content_ = nullptr;
    int heldFrames_ = 0;
};

}  // namespace bonbon
