// A sprite atlas in memory: one ARGB32 image (premultiplied alpha, Cairo's own format: one
// native-endian 32-bit word per pixel, A in the top byte) and where each named sprite lies in
// it. Saved as a PNG with a small text index beside it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/result.h"

namespace bonbon::art {

struct SpriteRect {
    int x = 0, y = 0, w = 0, h = 0;     // pixels in the atlas, y down from the top
    double pivotX = 0.5, pivotY = 0.5;  // fraction of the size, from the top left

    bool operator==(const SpriteRect&) const = default;
};

struct AtlasImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width × height, rows top first, premultiplied ARGB32
    std::map<std::string, SpriteRect> sprites;
    double density = 1;  // pixels per density-1 pixel the sprites were drawn at
    std::string key;     // the cache key the atlas was drawn for

    std::uint32_t pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    const SpriteRect* find(const std::string& name) const;
    bool operator==(const AtlasImage&) const = default;
};

// Writes `<base>.png` and `<base>.index` into `dir`, each through a temporary file renamed
// into place, PNG first, so that a reader never sees half a file and an index only ever
// describes a complete picture.
Result<bool> saveAtlas(const AtlasImage& atlas, const std::filesystem::path& dir,
                       const std::string& base);

// Reads an atlas saved by `saveAtlas`. A missing, truncated or inconsistent pair (index and
// picture disagree, a sprite outside the picture, a bad line) is an error, never a crash.
Result<AtlasImage> loadAtlas(const std::filesystem::path& dir, const std::string& base);

}  // namespace bonbon::art
