/*
 * Turns an atlas of packed pixels into a sheet of named sprites with textures. Both loaders get
 * the atlas for a density and hand it to upload, which cuts it into pictures, builds the textures
 * and then drops the pixel copies. An empty atlas or a failed build comes back as an Error, and no
 * sheet is kept.
 */
#include "view/sprite_sheet.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/log.h"
#include "view/art/map_parts.h"

namespace bonbon {

double artDensity(const Camera& camera) {
    double exact = camera.pixelsPerUnit() / kArtPixelsPerUnit;
    // Snaps to the nearest multiple of the step, so nearly equal camera scales share one density:
    // with a step of 0.25, 1.3 would become 1.25. Clamping comes last so that rounding cannot
    // leave the range.
    double stepped = std::round(exact / kDensityStep) * kDensityStep;
    return std::clamp(stepped, kMinDensity, kMaxDensity);
}

// The atlas keeps Cairo's premultiplied words, which on this little-endian machine are the
// bytes B, G, R, A: each region goes through the same conversion as every Cairo picture.
void addAtlasSprites(const art::AtlasImage& image, SpriteAtlas& atlas) {
    static_assert(std::endian::native == std::endian::little,
                  "atlas words are read as B, G, R, A bytes");
    auto pixelsPerUnit = static_cast<float>(kArtPixelsPerUnit * image.density);
    for (const auto& [name, r] : image.sprites) {
        // Indexes whole pixels, row by row: in an atlas 100 wide, a region at x 10, y 2 starts at
        // pixel 210. The stride passed below is the full atlas row in bytes (400 here), not the
        // region's width, so each step down lands on the same column.
        const auto* first = reinterpret_cast<const std::uint8_t*>(
            &image.pixels[static_cast<std::size_t>(r.y) * image.width +
                          static_cast<std::size_t>(r.x)]);
        Image picture = Image::fromPremultipliedBgra(first, r.w, r.h, image.width * 4);
        // The vertical pivot is measured from the opposite edge here, so 0.25 becomes 0.75.
        Vec2 pivot{static_cast<float>(r.pivotX), static_cast<float>(1.0 - r.pivotY)};
        atlas.add(name, std::move(picture), pixelsPerUnit, pivot);
    }
}

Result<std::unique_ptr<SpriteSheet>> SpriteSheet::load(const std::filesystem::path& cacheDir,
                                                       double density, TextureStore& store) {
    return upload(art::loadOrBuild(cacheDir, density), density, store);
}

Result<std::unique_ptr<SpriteSheet>> SpriteSheet::loadMapPart(const std::filesystem::path& cacheDir,
                                                              int t, double density,
                                                              TextureStore& store) {
    return upload(art::loadOrBuildMapPart(cacheDir, t, density), density, store);
}

Result<std::unique_ptr<SpriteSheet>> SpriteSheet::upload(art::LoadedAtlas loaded, double density,
                                                         TextureStore& store) {
    std::unique_ptr<SpriteSheet> sheet(new SpriteSheet());
    sheet->loaded_ = std::move(loaded);
    sheet->density_ = density;
    sheet->drawn_ = sheet->loaded_.drawn;
    art::AtlasImage& image = sheet->loaded_.atlas;
    if (image.sprites.empty()) {
        return Error{"the sprite atlas is empty"};
    }
    addAtlasSprites(image, sheet->atlas_);
    // The textures now hold the pixels (the cache writer has its own copy).
    image.pixels.clear();
    // clear() alone keeps the capacity; this asks for the memory back before the textures are
    // built.
    image.pixels.shrink_to_fit();
    if (Status s = sheet->atlas_.build(store); !s) {
        return Error{s.error()};
    }
    // Only after build has succeeded, since it makes the textures from these pictures.
    sheet->atlas_.dropPictures();
    log::info("sprite atlas: {0} sprites at density {1} ({2})", sheet->atlas_.size() - 1, density,
              sheet->drawn_ ? "drawn" : "cached");
    return sheet;
}

}  // namespace bonbon
