// The orthographic camera and the conversion between screen positions and the scene.
// Screen positions are drawable pixels of the game area, origin at its bottom-left corner,
// y up, whatever the window system uses.
#pragma once

#include "platform/geometry.h"

namespace bonbon {

struct Camera {
    Vec2 position;            // scene point at the centre of the view
    float halfHeight = 8.0f;  // half the visible height in scene units
    int viewportWidth = 540;  // game area in pixels
    int viewportHeight = 960;

    float pixelsPerUnit() const { return viewportHeight / (2.0f * halfHeight); }
    float visibleHeight() const { return 2.0f * halfHeight; }
    float visibleWidth() const { return visibleHeight() * viewportWidth / viewportHeight; }

    Vec2 screenToScene(Vec2 screen) const {
        float ppu = pixelsPerUnit();
        return {position.x + (screen.x - viewportWidth * 0.5f) / ppu,
                position.y + (screen.y - viewportHeight * 0.5f) / ppu};
    }
    Vec2 sceneToScreen(Vec2 scene) const {
        float ppu = pixelsPerUnit();
        return {(scene.x - position.x) * ppu + viewportWidth * 0.5f,
                (scene.y - position.y) * ppu + viewportHeight * 0.5f};
    }
};

}  // namespace bonbon
