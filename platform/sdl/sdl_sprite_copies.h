// Sprites drawn again and again at another size than their picture's, kept stretched at that
// size. SDL's software renderer stretches a blended sprite into a fresh temporary picture each
// time it is drawn at any scale but 1 (the board's pieces and tiles, 60-pixel pictures in
// 58.5-pixel cells, are all drawn so), then blends that, tinted and faded. A copy is stretched
// once by SDL itself, and blended from then on, tinted and faded, over the window's picture by
// our own four-pixels-at-a-time blend with SDL's arithmetic (into a masked layer's picture, by
// SDL): the very same pixels. A copy is kept from the second time a sprite is drawn at a size
// (in the same frame or the next, whatever its tint or fade): the same burst on every cell of a
// board-wide clear, a glow fading at its full size, a piece at rest come from one copy. A sprite
// drawn once (a burst growing) is stretched in a scratch picture kept for that and blended from
// there, with no picture made or freed for it. The rows of a copy are blended only where they hold
// something (a round glow leaves its corners out).
#pragma once

#include <SDL.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace bonbon {

class SdlSpriteCopies {
  public:
    explicit SdlSpriteCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlSpriteCopies();
    SdlSpriteCopies(const SdlSpriteCopies&) = delete;
    SdlSpriteCopies& operator=(const SdlSpriteCopies&) = delete;

    // Where the window's picture is for the frame about to be drawn: its surface (32-bit
    // RGB, else nullptr: copies are then blended by SDL), the game area in it, and the part of
    // the game area that is drawn (all of it when none).
    void setScreen(SDL_Surface* surface, const SDL_Rect& area, std::optional<SDL_Rect> part);
    // Draws `source`'s region `from` over the whole-pixel rectangle `to`, tinted by `colour`
    // and faded by `alpha`, as SDL_RenderCopy with linear filtering and blending would, from a
    // copy. False when it draws nothing (the caller draws the sprite the usual way): the sprite
    // is drawn at its picture's size, or no copy can be made.
    bool draw(SDL_Texture* source, const SDL_Rect& from, const SDL_Rect& to, SDL_Color colour,
              std::uint8_t alpha, std::uint64_t frame);
    // Notes that the frame about to be drawn draws `source`'s region `from` over `to`; then
    // makes every copy so noted that is missing, the renderer drawing into the scratch picture
    // once for all of them.
    void want(SDL_Texture* source, const SDL_Rect& from, const SDL_Rect& to);
    void makeWanted(std::uint64_t frame);
    // Frees the copies not drawn in the last frame, and the oldest past the memory budget.
    void trim(std::uint64_t frame);
    // Forgets the copies of `source` (its pixels changed or it is going).
    void forget(SDL_Texture* source);
    // Forgets every copy.
    void clear();

    std::size_t count() const { return copies_.size(); }
    std::size_t bytes() const { return bytes_; }
    // Copies made so far.
    std::uint64_t made() const { return made_; }

  private:
    struct Key {
        SDL_Texture* source = nullptr;
        int x = 0, y = 0, w = 0, h = 0;  // the region
        int toW = 0, toH = 0;            // the size drawn
        auto operator<=>(const Key&) const = default;
    };
    // Where a band of rows holds pixels that are not wholly transparent.
    struct Band {
        int y = 0, h = 0, x0 = 0, x1 = 0;
    };
    struct Copy {
        std::vector<std::uint32_t> pixels;  // ARGB, straight alpha, toW × toH, untinted
        std::vector<Band> bands;
        SDL_Texture* texture = nullptr;  // made when SDL blends the copy
        std::uint64_t lastUse = 0;
    };
    bool scratchFor(int w, int h);
    bool stretchIntoScratch(const Key& key, std::vector<std::uint32_t>* pixels);
    Copy* make(const Key& key);
    void findBands(const Key& key, Copy& copy) const;
    bool onScreen() const;
    void blendOnScreen(const std::vector<std::uint32_t>& from, const std::vector<Band>& bands,
                       const SDL_Rect& to, SDL_Color mods);
    void blendBySdl(Copy& copy, const Key& key, const SDL_Rect& to, SDL_Color mods);
    void drop(std::map<Key, Copy>::iterator it);

    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
    // Sprites drawn once without a copy, and when.
    std::map<Key, std::uint64_t> seen_;
    std::size_t bytes_ = 0;
    std::uint64_t made_ = 0;
    SDL_Texture* scratch_ = nullptr;
    std::vector<std::uint32_t> once_;  // a sprite seen once, read back from the scratch
    std::vector<Key> wanted_;
    int scratchW_ = 0, scratchH_ = 0;
    SDL_Surface* screen_ = nullptr;
    SDL_Rect clip_{};     // in the surface's pixels
    SDL_Point origin_{};  // the game area's corner in the surface
};

}  // namespace bonbon
