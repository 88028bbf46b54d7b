// Draws the sprite catalogue into an atlas of one or more pages at a pixel density, and keeps
// the result in the cache folder so that later starts only load it.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "art/atlas_image.h"
#include "art/sprite_catalogue.h"

namespace bonbon::art {

// Gap kept free around each sprite in the atlas so that filtering never picks up a neighbour.
constexpr int kAtlasPadding = 2;
// Largest page on either side: the texture size every desktop GPU takes.
constexpr int kMaxAtlasPage = 4096;

// The hash of the drawing code: SHA-256 (64 hex digits) of every source file of art/, made by
// the build, so that a cache drawn by other code is never taken for this code's.
std::string_view artCodeHash();

// The cache key of `sprites` drawn at `density`: the drawing code's hash, Cairo's version, the
// density and a hash of every sprite's name, size and pivot.
std::string atlasKey(const std::vector<SpriteSpec>& sprites, double density);

// Pixel size of a sprite at a density (never below 1).
int pixelsAt(int size, double density);

struct PackedRect {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

struct PackedPages {
    std::vector<PackedRect> rects;               // one per input size, in input order
    std::vector<std::pair<int, int>> pageSizes;  // width, height of each page
};

// Shelf packing: sorts by height, fills rows left to right in a fixed width (about square for
// the total area, at most `maxPage`), and starts a new page when the next row would make the
// page taller than `maxPage`. `padding` free pixels are kept between rectangles and around
// the edges. When more than one page is needed, the pages are made about even in height (the
// same number of pages, cut lower) so that they load side by side in about the same time.
// Each page is as large as what it holds; a sprite larger than `maxPage` gets a page of its
// own, of its size.
PackedPages packShelves(const std::vector<std::pair<int, int>>& sizes, int padding,
                        int maxPage = kMaxAtlasPage);

// Draws one sprite into `cr` with its box's top left at (x, y) in device pixels.
void drawSpriteAt(cairo_t* cr, const SpriteSpec& spec, double density, double x, double y);

// Draws and packs the sprites at `density` into pages of at most `maxPage` pixels a side.
AtlasImage buildAtlas(const std::vector<SpriteSpec>& sprites, double density,
                      int maxPage = kMaxAtlasPage);

// An atlas ready for use and, when it had to be drawn, the writing of its cache files, which
// runs on in the background (encoding the PNG takes longer than drawing). Only the writing
// runs there: it logs nothing itself; `finishCacheWrite` (or the destructor) waits for it and
// logs on the caller's thread why the cache could not be written. Keep this alive through
// start-up and let it go when convenient.
struct LoadedAtlas {
    AtlasImage atlas;
    bool drawn = false;  // the cache was missing, stale or damaged

    LoadedAtlas() = default;
    LoadedAtlas(LoadedAtlas&&) = default;
    LoadedAtlas& operator=(LoadedAtlas&&) = default;
    ~LoadedAtlas() { finishCacheWrite(); }

    // Whether cache files are still being written.
    bool writingCache() const { return pending_.valid(); }
    // Waits for the cache files, logging one error line if they could not be written.
    void finishCacheWrite();

  private:
    friend LoadedAtlas loadOrBuildSprites(const std::filesystem::path&, const std::string&,
                                          const std::vector<SpriteSpec>&, double);
    std::future<std::string> pending_;  // empty message: written
};

// Loads the cached atlas of `density` from `cacheDir` when its key matches the current art,
// otherwise draws it and writes it there (a cache that cannot be written is logged and the
// drawn atlas is still returned). A damaged cache is redrawn.
LoadedAtlas loadOrBuild(const std::filesystem::path& cacheDir, double density);

// The same for any sprite list cached under `cacheName`.
LoadedAtlas loadOrBuildSprites(const std::filesystem::path& cacheDir, const std::string& cacheName,
                               const std::vector<SpriteSpec>& sprites, double density);

}  // namespace bonbon::art
