// The unchanged ground of the window's picture: the first draw items of a frame that stay the
// same from frame to frame (the board's tiles and frame under everything that moves), kept as
// one picture of the game area. A frame that starts with those items lays the picture down in
// one opaque copy instead of blending each of them again.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/draw_list.h"

namespace bonbon {

class SdlGround {
  public:
    // The picture is kept in `format`, the window's own (copied back as it is).
    SdlGround(SDL_Renderer* renderer, Uint32 format) : renderer_(renderer), format_(format) {}
    ~SdlGround();
    SdlGround(const SdlGround&) = delete;
    SdlGround& operator=(const SdlGround&) = delete;

    // How many first items of `now` may be kept as ground: those drawn alike in `before` (a
    // plain sprite or text, unmasked, the same but for its place in the tree).
    static std::size_t samePrefix(const DrawList& before, const DrawList& now);

    // Items the kept picture holds (0: none).
    std::size_t size() const { return items_.size(); }
    // Whether `now` starts with the kept items.
    bool startsWith(const DrawList& now) const;
    // Lays the kept picture over the whole game area (the viewport).
    void restore(int w, int h);
    // Keeps what the game area (the viewport, `w` × `h`) shows now as the picture of the first
    // `count` items of `now`. False when it cannot (nothing kept then).
    bool save(const DrawList& now, std::size_t count, int w, int h);
    // Keeps nothing.
    void drop() { items_.clear(); }

  private:
    SDL_Renderer* renderer_;
    Uint32 format_;
    SDL_Texture* picture_ = nullptr;
    int w_ = 0, h_ = 0;
    std::vector<DrawItem> items_;
};

}  // namespace bonbon
