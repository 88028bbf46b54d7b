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
    // True during the frame after the screen's size changed: whatever depends on the camera
    // (content scale, background fit, board position) is laid out again.
    bool resized = false;

    // Tweens, then delayed despawns, then animation players, particles and trails.
    void update(double dt) {
        tweens.update(dt);
        pool.update(dt);
        root.animate(static_cast<float>(dt));
    }
    // Fits the camera (and the canvas, if it has a node) to a game area of width × height.
    bool fitScreen(int width, int height) {
        resized = screen.update(width, height, camera, canvas.node ? &canvas : nullptr);
        return resized;
    }
};

}  // namespace bonbon
