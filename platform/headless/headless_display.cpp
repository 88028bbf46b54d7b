/*
 * Each render turns the scene into a draw list and compares it with the previous one, so
 * framesDrawn_ counts changed or invalidated pictures, not calls.
 */
#include "platform/headless/headless_display.h"

#include "base/log.h"

namespace bonbon {

TextureId HeadlessDisplay::createTexture(const Image& image) {
    TextureId id = next_++;
    textures_[id] = {0, 0, image.width, image.height};
    return id;
}

void HeadlessDisplay::updateTexture(TextureId id, const Image& image) {
    // Only the size is checked, since no pixels are kept; an unknown id gets the same error.
    auto it = textures_.find(id);
    if (it == textures_.end() || it->second.w != image.width || it->second.h != image.height) {
        log::error("texture {0} cannot take a picture of another size", id);
    }
}

void HeadlessDisplay::releaseTexture(TextureId id) {
    textures_.erase(id);
}

bool HeadlessDisplay::render(const Scene& scene) {
    building_.build(scene.root, scene.camera);
    // Compared before the swap, while last_ still holds the previous frame. invalid_ starts true,
    // so the first render counts as drawn.
    bool same = !invalid_ && building_.samePicture(last_) && scene.clearColor == lastClear_;
    last_.swap(building_);
    invalid_ = false;
    lastClear_ = scene.clearColor;
    if (!same) {
        ++framesDrawn_;
    }
    return !same;
}

Status HeadlessDisplay::screenshot(const std::string& path) {
    return Error{"no screenshot of a headless display (" + path + ")"};
}

}  // namespace bonbon
