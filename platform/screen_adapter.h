// Screen fitting: the board and the map are 9 scene units wide on tall screens and 16 high on
// wide ones; the layout canvas scales to its reference width or height to match. Windows wider
// than 3:4 show the game in a centred 3:4 area with bars beside it.
#pragma once

#include "platform/camera.h"
#include "platform/geometry.h"

namespace bonbon {

class Visual;

enum class CanvasMatch { Width, Height };

// A layout canvas: UI laid out in design pixels of a reference resolution, scaled into the
// scene so that its reference width (or height) fills the camera's view.
struct LayoutCanvas {
    Visual* node = nullptr;  // the canvas visual, scaled and centred on the camera
    float referenceWidth = 720;
    float referenceHeight = 1280;
    CanvasMatch match = CanvasMatch::Width;

    // Scene units per design pixel for this camera.
    float unitsPerDesignPixel(const Camera& camera) const;
    // Places and scales `node` for the camera.
    void apply(const Camera& camera) const;
};

struct ScreenAdapter {
    int screenWidth = 0;
    int screenHeight = 0;
    float cameraWidth = 0;
    float cameraHeight = 0;
    float unitPerPixel = 0;

    // Fits canvas and camera to a game area of width × height pixels; logs "adapt camera",
    // "screen width:{0}  height:{1}" and, when the size changed, "camera size {0}, {1}".
    // Returns whether the size differed from the last fitting.
    bool adaptScreen(int width, int height, Camera& camera, LayoutCanvas* canvas);
    // The per-frame check: on a size change logs "screen size change" and fits again.
    bool update(int width, int height, Camera& camera, LayoutCanvas* canvas);
    // Scale that makes a background picture cover the view: horizontally
    // max(1, cameraWidth / 10.1), vertically max(1, cameraHeight / 16).
    Vec2 fitBg() const;
    // Gives `bg` that scale.
    void fitBg(Visual& bg) const;

    // The game area inside a drawable of width × height pixels: all of it up to 3:4, else a
    // centred 3:4 area. Origin at the drawable's bottom-left corner.
    static RectI gameArea(int width, int height);
};

}  // namespace bonbon
