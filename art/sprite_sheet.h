// The drawn art in the window: the start-up atlas of art/ (drawn with Cairo, cached on
// disk) handed to the platform's sprite atlas, so that views make a sprite by its catalogue
// name ("piece/base/3", "fx/burst/1").
#pragma once

#include <filesystem>
#include <memory>

#include "art/atlas_builder.h"
#include "art/atlas_image.h"
#include "base/result.h"
#include "platform/camera.h"
#include "platform/sprite_atlas.h"
#include "platform/texture_store.h"

namespace bonbon {

// Scene units are 60 pixels of art at density 1: a 540 pixel wide game area shows the 9 units
// of the board and the map, and a sprite drawn 60 pixels wide is one unit wide.
inline constexpr float kArtPixelsPerUnit = 60.0f;
// Densities are rounded to quarters so that nearby window sizes share one cached atlas.
inline constexpr double kDensityStep = 0.25;
inline constexpr double kMinDensity = 0.5;
inline constexpr double kMaxDensity = 4.0;

// The art density that makes one atlas pixel one screen pixel for this camera.
double artDensity(const Camera& camera);

// Uploads each page of `image` converted to straight alpha as one page of `atlas` and
// registers every sprite of it under its catalogue name, on the texture of its page, sized in
// scene units by the image's density and with its pivot moved to the bottom-left convention.
Status addAtlasSprites(const art::AtlasImage& image, SpriteAtlas& atlas, TextureStore& store);

// The start-up art in the window: the loaded (or freshly drawn) atlas, whose cache files may
// still be being written, and the platform atlas holding its sprites as textures.
class SpriteSheet {
  public:
    // Loads the start-up atlas of `density` from `cacheDir` (drawing it when the cache is
    // missing or stale), registers its sprites and uploads them to `store`.
    static Result<std::unique_ptr<SpriteSheet>> load(const std::filesystem::path& cacheDir,
                                                     double density, TextureStore& store);

    // The one-sprite atlas of map part template `t` ("map/part/NN"), loaded or drawn likewise.
    static Result<std::unique_ptr<SpriteSheet>> loadMapPart(const std::filesystem::path& cacheDir,
                                                            int t, double density,
                                                            TextureStore& store);

    const SpriteAtlas& atlas() const { return atlas_; }
    SpriteAtlas& atlas() { return atlas_; }
    double density() const { return density_; }
    // Whether the atlas had to be drawn (no usable cache).
    bool drawn() const { return drawn_; }
    // Waits for the cache files of a freshly drawn atlas (logging why they could not be
    // written); call once start-up is over.
    void finishCacheWrite() { loaded_.finishCacheWrite(); }

  private:
    SpriteSheet() = default;
    static Result<std::unique_ptr<SpriteSheet>> upload(art::LoadedAtlas loaded, double density,
                                                       TextureStore& store);
    art::LoadedAtlas loaded_;
    SpriteAtlas atlas_;
    double density_ = 1;
    bool drawn_ = false;
};

}  // namespace bonbon
