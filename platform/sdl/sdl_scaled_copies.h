// Sprites drawn at another size than their picture's, kept stretched at that size. SDL's
// software renderer stretches a blended sprite into a fresh temporary picture each time it is
// drawn at any scale but 1 (the board's pieces and tiles, 60-pixel pictures in 58.5-pixel
// cells, are all drawn so), then blends that picture onto the screen. A copy stretched once the
// same way and blended without scaling draws the very same pixels, and a sprite seen again at
// the same size costs a plain blend. The rows of a large copy are blended only where they hold
// something (a round glow leaves its corners out).
#pragma once

#include <SDL.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace bonbon {

class SdlScaledCopies {
  public:
    explicit SdlScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlScaledCopies();
    SdlScaledCopies(const SdlScaledCopies&) = delete;
    SdlScaledCopies& operator=(const SdlScaledCopies&) = delete;

    // Draws `source`'s region `from` over the whole-pixel rectangle `to` (another size),
    // tinted by `colour` and faded by `alpha`, as SDL_RenderCopy with linear filtering and
    // blending would. False when no copy can be made (the caller draws it the usual way).
    bool draw(SDL_Texture* source, const SDL_Rect& from, const SDL_Rect& to, SDL_Color colour,
              std::uint8_t alpha, std::uint64_t frame);
    // Frees the copies not drawn in the last frames, and the oldest past the memory budget.
    void trim(std::uint64_t frame);
    // Forgets the copies of `source` (its pixels changed or it is going).
    void forget(SDL_Texture* source);
    // Forgets every copy.
    void clear();

    std::size_t count() const { return copies_.size(); }
    std::size_t bytes() const { return bytes_; }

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
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
        std::vector<Band> bands;  // empty: drawn whole
    };
    Copy* make(const Key& key);
    void drop(std::map<Key, Copy>::iterator it);

    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
    std::size_t bytes_ = 0;
    std::vector<std::uint32_t> readBack_;
};

}  // namespace bonbon
