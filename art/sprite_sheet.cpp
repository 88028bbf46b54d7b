/*
 * Turns a sprite atlas, loaded from the cache or built, into textures and named sprites. Both load
 * functions fetch their atlas and hand it to upload, which prepares the sheet's own atlas, adds
 * the art pages through addAtlasSprites and then drops the pixels from memory. Failures in these
 * steps come back as an error instead of a sheet.
 */
#include "art/sprite_sheet.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "art/map_parts.h"
#include "base/log.h"

namespace bonbon {

// Rounds the camera's density to the nearest step, so small changes in window size can share one
// atlas. Clamping comes last, so the limits hold whatever the rounding gave.
double artDensity(const Camera& camera) {
    double exact = camera.pixelsPerUnit() / kArtPixelsPerUnit;
    double stepped = std::round(exact / kDensityStep) * kDensityStep;
    return std::clamp(stepped, kMinDensity, kMaxDensity);
}

// The atlas keeps Cairo's premultiplied words, which on this little-endian machine are the
// bytes B, G, R, A: each page goes through the same conversion as every Cairo picture, then
// becomes one texture that all its sprites share.
Status addAtlasSprites(const art::AtlasImage& image, SpriteAtlas& atlas, TextureStore& store) {
    static_assert(std::endian::native == std::endian::little,
                  "atlas words are read as B, G, R, A bytes");
    // Grows with the density, so a sprite with twice the pixels keeps its size in world units.
    auto pixelsPerUnit = static_cast<float>(kArtPixelsPerUnit * image.density);
    std::vector<std::vector<Sprite>> byPage(image.pages.size());
    for (const auto& [name, r] : image.sprites) {
        // The negative test must come first: cast to size_t, -1 would turn into a huge index.
        if (r.page < 0 || static_cast<std::size_t>(r.page) >= image.pages.size()) {
            return Error{"sprite '" + name + "' lies on a page the atlas does not have"};
        }
        // The art measures pivots from the top and the sprite from the bottom, so a pivotY of 0.25
        // becomes 0.75.
        byPage[static_cast<std::size_t>(r.page)].push_back(
            Sprite{name, 0, RectI{r.x, r.y, r.w, r.h}, pixelsPerUnit,
                   Vec2{static_cast<float>(r.pivotX), static_cast<float>(1.0 - r.pivotY)}});
    }
    for (std::size_t i = 0; i < image.pages.size(); ++i) {
        const art::AtlasPage& p = image.pages[i];
        // The conversion below reads width times height words through a bare pointer, so a shorter
        // buffer would be read past its end. A page whose pixels were already dropped stops here
        // too.
        if (p.pixels.size() != static_cast<std::size_t>(p.width) * p.height) {
            return Error{"the sprite atlas has no picture"};
        }
        Image page = Image::fromPremultipliedBgra(
            reinterpret_cast<const std::uint8_t*>(p.pixels.data()), p.width, p.height, p.width * 4);
        // Pages go in one by one, so when a later page fails, the earlier ones stay in the atlas.
        if (Status s = atlas.addPage(store, page, std::move(byPage[i])); !s) {
            return s;
        }
    }
    return {};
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
    // A reference into the sheet, not a copy, so clearing the pages below frees the sheet's own
    // pixels.
    art::AtlasImage& image = sheet->loaded_.atlas;
    if (image.sprites.empty()) {
        return Error{"the sprite atlas is empty"};
    }
    // The white sprite first: building uploads what was queued and replaces added pages.
    if (Status s = sheet->atlas_.build(store); !s) {
        return Error{s.error()};
    }
    if (Status s = addAtlasSprites(image, sheet->atlas_, store); !s) {
        return Error{s.error()};
    }
    // The textures now hold the pixels (the cache writer has its own copy).
    for (art::AtlasPage& page : image.pages) {
        // clear alone keeps the capacity; shrink_to_fit asks for the memory back. The page entries
        // remain, so the count logged below is still right.
        page.pixels.clear();
        page.pixels.shrink_to_fit();
    }
    // One is taken off the count for the white sprite, which is not part of the art.
    log::info("sprite atlas: {0} sprites at density {1} on {2} page{3} ({4})",
              sheet->atlas_.size() - 1, density, image.pages.size(),
              image.pages.size() == 1 ? "" : "s", sheet->drawn_ ? "drawn" : "cached");
    return sheet;
}

}  // namespace bonbon
