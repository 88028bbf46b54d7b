// Sprites drawn again and again at another size than their picture's, or faded, kept as they
// are drawn. SDL's software renderer stretches a blended sprite into a fresh temporary picture
// each time it is drawn at any scale but 1 (the board's pieces and tiles, 60-pixel pictures in
// 58.5-pixel cells, are all drawn so), and blends a faded sprite through its slowest path. A
// copy stretched once the same way and blended without scaling draws the very same pixels; a
// copy that also holds the fade blends through SDL's fast path (within a level of the slow
// one). A copy is kept from the second time a sprite is drawn alike (in the same frame or the
// next): the same burst on every cell of a board-wide clear or a piece at rest comes from one
// copy. A sprite drawn once (a burst growing) is stretched and faded in a scratch picture kept
// for that, with no picture made or freed for it. The rows of a large copy are blended only
// where they hold something (a round glow leaves its corners out).
#pragma once

#include <SDL.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace bonbon {

class SdlSpriteCopies {
  public:
    explicit SdlSpriteCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlSpriteCopies();
    SdlSpriteCopies(const SdlSpriteCopies&) = delete;
    SdlSpriteCopies& operator=(const SdlSpriteCopies&) = delete;

    // Draws `source`'s region `from` over the whole-pixel rectangle `to`, tinted by `colour`
    // and faded by `alpha`, as SDL_RenderCopy with linear filtering and blending would, from a
    // copy. False when it draws nothing (the caller draws the sprite the usual way): the sprite
    // is drawn at its picture's size unfaded, or no copy can be made.
    bool draw(SDL_Texture* source, const SDL_Rect& from, const SDL_Rect& to, SDL_Color colour,
              std::uint8_t alpha, std::uint64_t frame);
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
        int alpha = 255;                 // the fade held in the copy (255: none)
        auto operator<=>(const Key&) const = default;
    };
    // Where a band of rows holds pixels that are not wholly transparent.
    struct Band {
        int y = 0, h = 0, x0 = 0, x1 = 0;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
        std::vector<Band> bands;  // empty: drawn whole
    };
    bool stretchInto(SDL_Texture* target, const Key& key, const SDL_Rect& at, Copy* banded);
    Copy* make(const Key& key);
    bool drawOnce(const Key& key, const SDL_Rect& to, SDL_Color colour, std::uint8_t alpha);
    void findBands(const Key& key, Copy& copy);
    void drop(std::map<Key, Copy>::iterator it);

    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
    // Sprites drawn once without a copy, and when.
    std::map<Key, std::uint64_t> seen_;
    std::size_t bytes_ = 0;
    std::uint64_t made_ = 0;
    std::vector<std::uint32_t> readBack_;
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
};

}  // namespace bonbon
