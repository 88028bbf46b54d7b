// Draws the sprite catalogue into one atlas at a pixel density, and keeps the result in the
// cache folder so that later starts only load it.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "art/atlas_image.h"
#include "art/sprite_catalogue.h"

namespace bonbon::art {

// Bump whenever any drawing code changes what a sprite looks like (the names and sizes are
// hashed into the key anyway, the drawing itself cannot be): every cached atlas is then
// redrawn at the next start. Keep a line per bump below.
//   1 first drawn set
//   2 board second pass: darker tiles and frame, even jelly sweets, variants in the colour's
//     silhouette, bigger line arrows, clearer ice, a layered cake
constexpr int kArtVersion = 2;

// Gap kept free around each sprite in the atlas so that filtering never picks up a neighbour.
constexpr int kAtlasPadding = 2;

// The cache key of the catalogue drawn at `density`: art version, density and a hash of every
// sprite's name, size and pivot.
std::string atlasKey(const std::vector<SpriteSpec>& sprites, double density);

// Pixel size of a sprite at a density (never below 1).
int pixelsAt(int size, double density);

struct PackedRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Shelf packing: sorts by height, fills rows left to right in a fixed width; `padding` free
// pixels are kept between rectangles and around the edge. Returns one rect per input size in
// input order and sets the atlas size.
std::vector<PackedRect> packShelves(const std::vector<std::pair<int, int>>& sizes, int padding,
                                    int& atlasWidth, int& atlasHeight);

// Draws one sprite into `cr` with its box's top left at (x, y) in device pixels.
void drawSpriteAt(cairo_t* cr, const SpriteSpec& spec, double density, double x, double y);

// Draws and packs the sprites at `density`.
AtlasImage buildAtlas(const std::vector<SpriteSpec>& sprites, double density);

// The file name (without extension) the start-up atlas of a density is cached under.
std::string atlasCacheName(double density);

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
