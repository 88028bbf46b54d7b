// The display: textures, the size of the game area, drawing a scene and taking screenshots.
// The window draws with SDL; the headless display only builds the draw list.
#pragma once

#include <string>

#include "base/result.h"
#include "platform/draw_list.h"
#include "platform/geometry.h"
#include "platform/scene.h"
#include "platform/texture_store.h"

namespace bonbon {

class Display : public TextureStore {
  public:
    // The game area in pixels (the centred 3:4 area of a wide window).
    virtual RectI gameArea() const = 0;
    // Draws the scene; returns false when the picture equals the last one drawn and nothing
    // needed drawing (an idle screen).
    virtual bool render(const Scene& scene) = 0;
    // Forces the next render to draw (after an expose or a resize).
    virtual void invalidate() = 0;
    // Writes what is on screen (the whole window, bars included) as a PNG file.
    virtual Status screenshot(const std::string& path) = 0;
    // The draw list of the last rendered frame.
    virtual const DrawList& lastDrawList() const = 0;
};

}  // namespace bonbon
