// A sprite atlas in memory: one or more pages, each an ARGB32 image (premultiplied alpha,
// Cairo's own format: one native-endian 32-bit word per pixel, A in the top byte), and where
// each named sprite lies in them. Saved as one PNG per page with a small text index beside
// them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/result.h"

namespace bonbon::art {

struct SpriteRect {
    int page = 0;                       // the page of the atlas the sprite lies in
    int x = 0, y = 0, w = 0, h = 0;     // pixels in that page, y down from the top
    double pivotX = 0.5, pivotY = 0.5;  // fraction of the size, from the top left

    bool operator==(const SpriteRect&) const = default;
};

// One picture of an atlas: one texture once uploaded.
struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width × height, rows top first, premultiplied ARGB32

    std::uint32_t pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool operator==(const AtlasPage&) const = default;
};

struct AtlasImage {
    std::vector<AtlasPage> pages;
    std::map<std::string, SpriteRect> sprites;
    double density = 1;  // pixels per density-1 pixel the sprites were drawn at
    std::string key;     // the cache key the atlas was drawn for

    const SpriteRect* find(const std::string& name) const;
    // The pixel (x, y) of sprite `r`, counted from the sprite's top left.
    std::uint32_t spritePixel(const SpriteRect& r, int x, int y) const {
        return pages[static_cast<size_t>(r.page)].pixel(r.x + x, r.y + y);
    }
    bool operator==(const AtlasImage&) const = default;
};

// The file name (without extension) the start-up atlas of a density is cached under.
std::string atlasCacheName(double density);

// The file name of page `page` of the atlas saved as `base`: `<base>.png` for the first,
// `<base>-page2.png`, `<base>-page3.png`… for the others.
std::string atlasPageFileName(const std::string& base, int page);

// Writes one PNG per page and `<base>.index` into `dir`, each through a temporary file renamed
// into place, pages first, so that a reader never sees half a file and an index only ever
// describes complete pictures. Page files a larger atlas left under `base` are removed.
Result<bool> saveAtlas(const AtlasImage& atlas, const std::filesystem::path& dir,
                       const std::string& base);

// Reads an atlas saved by `saveAtlas` (its pages decoded side by side). A missing, truncated
// or inconsistent set (index and pictures disagree, a sprite outside its page or on a page
// that is not there, a bad line) is an error, never a crash.
Result<AtlasImage> loadAtlas(const std::filesystem::path& dir, const std::string& base);

}  // namespace bonbon::art
