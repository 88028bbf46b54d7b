// A scene: the root of a visual tree with its camera, its tweens and its visual pool, stepped
// once per frame by the game's loop with the frame clock's time.
#pragma once

#include "platform/camera.h"
#include "platform/geometry.h"
#include "platform/screen_adapter.h"
#include "platform/tween.h"
#include "platform/visual.h"
#include "platform/visual_pool.h"

namespace bonbon {

struct Scene {
    Scene() : root("scene"), pool(&tweens) {}

    Visual root;
    Camera camera;
    Tweens tweens;
    VisualPool pool;
    ScreenAdapter screen;
    LayoutCanvas canvas;
    Color clearColor{0, 0, 0, 1};

    // Tweens, then delayed despawns, then animation players, particles and trails.
    void update(double dt) {
        tweens.update(dt);
        pool.update(dt);
        root.animate(static_cast<float>(dt));
    }
    // Fits the camera (and the canvas, if it has a node) to a game area of width × height.
    void fitScreen(int width, int height) {
        screen.update(width, height, camera, canvas.node ? &canvas : nullptr);
    }
};

}  // namespace bonbon
