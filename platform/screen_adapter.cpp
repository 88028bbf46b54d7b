/*
 * Derives the camera's view and the canvas scale from the pixel size of the game area. update() is
 * the per-frame gate and calls adaptScreen only when the size differs from the stored one.
 * adaptScreen sets the camera first and applies the canvas afterwards, because the canvas scale is
 * read from the camera. fitBg uses the view size stored by the last fitting.
 */
#include "platform/screen_adapter.h"

#include <algorithm>

#include "base/log.h"
#include "platform/visual.h"

namespace bonbon {
namespace {

// Scene units across a tall screen and down a wide one.
constexpr float kTallWidth = 9.0f;
constexpr float kWideHeight = 16.0f;
// A background picture is drawn for a view of this size.
constexpr float kBgWidth = 10.1f;
constexpr float kBgHeight = 16.0f;
// Widest game area: 3:4, a portrait tablet.
constexpr int kMaxAspectW = 3;
constexpr int kMaxAspectH = 4;

// Cross-multiplied in 64 bits to stay exact: 720 by 1280 gives 11520 on both sides, so exactly
// 9:16 counts as tall.
bool widerThan9By16(int width, int height) {
    return static_cast<long long>(height) * 9 < static_cast<long long>(width) * 16;
}

}  // namespace

float LayoutCanvas::unitsPerDesignPixel(const Camera& camera) const {
    return match == CanvasMatch::Width ? camera.visibleWidth() / referenceWidth
                                       : camera.visibleHeight() / referenceHeight;
}

void LayoutCanvas::apply(const Camera& camera) const {
    if (node == nullptr) {
        return;
    }
    float s = unitsPerDesignPixel(camera);
    node->setScale({s, s});
    // Only x and y follow the camera; the node keeps its own depth.
    Vec3 p = node->localPosition();
    node->setLocalPosition({camera.position.x, camera.position.y, p.z});
}

bool ScreenAdapter::adaptScreen(int width, int height, Camera& camera, LayoutCanvas* canvas) {
    log::info("adapt camera");
    log::info("screen width:{0}  height:{1}", width, height);
    bool wide = widerThan9By16(width, height);
    if (canvas != nullptr) {
        canvas->match = wide ? CanvasMatch::Height : CanvasMatch::Width;
    }
    camera.viewportWidth = width;
    camera.viewportHeight = height;
    // Compared before the new size is stored below, or it would never report a change.
    bool changed = width != screenWidth || height != screenHeight;
    if (changed && width > 0 && height > 0) {
        if (wide) {
            camera.halfHeight = kWideHeight / 2;
            cameraWidth = kWideHeight * width / height;
        } else {
            // For 720 by 1280 this is 4.5 * 1280 / 720 = 8, a view 9 wide and 16 high.
            camera.halfHeight = kTallWidth / 2 * height / width;
            cameraWidth = kTallWidth;
        }
        screenWidth = width;
        screenHeight = height;
        cameraHeight = camera.halfHeight * 2;
        unitPerPixel = cameraWidth / screenWidth;
        log::info("camera size {0}, {1}", cameraWidth, cameraHeight);
    }
    if (canvas != nullptr) {
        canvas->apply(camera);
    }
    return changed;
}

bool ScreenAdapter::update(int width, int height, Camera& camera, LayoutCanvas* canvas) {
    if (width == screenWidth && height == screenHeight) {
        return false;
    }
    log::info("screen size change");
    return adaptScreen(width, height, camera, canvas);
}

Vec2 ScreenAdapter::fitBg() const {
    // A 768 by 1024 area is 12 units wide, so the picture is stretched by 12 / 10.1, about 1.19,
    // across and stays at 1 down.
    return {std::max(1.0f, cameraWidth / kBgWidth), std::max(1.0f, cameraHeight / kBgHeight)};
}

void ScreenAdapter::fitBg(Visual& bg) const {
    bg.setScale(fitBg());
}

RectI ScreenAdapter::gameArea(int width, int height) {
    if (static_cast<long long>(width) * kMaxAspectH <=
        static_cast<long long>(height) * kMaxAspectW) {
        return {0, 0, width, height};
    }
    // A drawable of 1600 by 1000 gives a width of 750 and bars of 425 on either side.
    int w = height * kMaxAspectW / kMaxAspectH;
    return {(width - w) / 2, 0, w, height};
}

}  // namespace bonbon
