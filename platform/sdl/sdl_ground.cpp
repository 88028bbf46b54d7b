/*
 * Keeps a picture of the first items of a frame so that later frames can lay it down instead of
 * drawing them. samePrefix() finds how many items two frames share, save() reads them off the
 * screen, and startsWith() must agree before restore() is used. The item list and the picture have
 * to describe the same drawing.
 */
#include "platform/sdl/sdl_ground.h"

#include <algorithm>

#include "base/log.h"

namespace bonbon {
namespace {

// Geometry is left out because its item does not hold the vertices it draws.
bool groundKind(const DrawItem& item) {
    return item.mask < 0 && (item.kind == DrawKind::Sprite || item.kind == DrawKind::Text);
}

// Drawn alike: the same in all but the place in the tree (a visual spawned earlier in the tree
// moves every later one's place without changing what it draws).
bool alike(const DrawItem& a, const DrawItem& b) {
    DrawItem placed = a;
    placed.order = b.order;
    return placed == b;
}

}  // namespace

SdlGround::~SdlGround() {
    SDL_DestroyTexture(picture_);
}

std::size_t SdlGround::samePrefix(const DrawList& before, const DrawList& now) {
    const auto& a = before.items();
    const auto& b = now.items();
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && groundKind(b[i]) && alike(a[i], b[i])) {
        ++i;
    }
    return i;
}

bool SdlGround::startsWith(const DrawList& now) const {
    const auto& b = now.items();
    // With nothing kept there is no match, even for an empty frame.
    if (items_.empty() || b.size() < items_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!alike(items_[i], b[i])) {
            return false;
        }
    }
    return true;
}

void SdlGround::restore(int w, int h) {
    // The same rectangle serves as source and destination, so nothing is stretched.
    const SDL_Rect all{0, 0, std::min(w, w_), std::min(h, h_)};
    SDL_RenderCopy(renderer_, picture_, &all, &all);
}

bool SdlGround::save(const DrawList& now, std::size_t count, int w, int h) {
    // Forgotten first, so that any failure below leaves no ground to match.
    items_.clear();
    if (picture_ == nullptr || w_ != w || h_ != h) {
        SDL_DestroyTexture(picture_);
        picture_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, w, h);
        w_ = w;
        h_ = h;
        if (picture_ == nullptr) {
            log::error("cannot keep the picture's ground: {0}", SDL_GetError());
            w_ = h_ = 0;
            return false;
        }
        // Opaque: laid down as it is.
        SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(picture_, nullptr, &pixels, &pitch) != 0) {
        return false;
    }
    // Reads the current viewport, which the caller has set to the game area.
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, format_, pixels, pitch) == 0;
    SDL_UnlockTexture(picture_);
    if (read) {
        items_.assign(now.items().begin(),
                      now.items().begin() + static_cast<std::ptrdiff_t>(count));
    }
    return read;
}

}  // namespace bonbon
