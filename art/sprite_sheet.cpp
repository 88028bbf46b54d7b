#include "art/sprite_sheet.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/log.h"
#include "art/map_parts.h"

namespace bonbon {

double artDensity(const Camera& camera) {
    double exact = camera.pixelsPerUnit() / kArtPixelsPerUnit;
    double stepped = std::round(exact / kDensityStep) * kDensityStep;
    return std::clamp(stepped, kMinDensity, kMaxDensity);
}

// The atlas keeps Cairo's premultiplied words, which on this little-endian machine are the
// bytes B, G, R, A: the whole picture goes through the same conversion as every Cairo picture,
// then becomes one texture that all its sprites share.
Status addAtlasSprites(const art::AtlasImage& image, SpriteAtlas& atlas, TextureStore& store) {
    static_assert(std::endian::native == std::endian::little,
                  "atlas words are read as B, G, R, A bytes");
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        return Error{"the sprite atlas has no picture"};
    }
    auto pixelsPerUnit = static_cast<float>(kArtPixelsPerUnit * image.density);
    std::vector<Sprite> sprites;
    sprites.reserve(image.sprites.size());
    for (const auto& [name, r] : image.sprites) {
        sprites.push_back(
            Sprite{name, 0, RectI{r.x, r.y, r.w, r.h}, pixelsPerUnit,
                   Vec2{static_cast<float>(r.pivotX), static_cast<float>(1.0 - r.pivotY)}});
    }
    Image page =
        Image::fromPremultipliedBgra(reinterpret_cast<const std::uint8_t*>(image.pixels.data()),
                                     image.width, image.height, image.width * 4);
    return atlas.addPage(store, page, std::move(sprites));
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
    // The white sprite first: building uploads what was queued and replaces added pages.
    if (Status s = sheet->atlas_.build(store); !s) {
        return Error{s.error()};
    }
    if (Status s = addAtlasSprites(image, sheet->atlas_, store); !s) {
        return Error{s.error()};
    }
    // The texture now holds the pixels (the cache writer has its own copy).
    image.pixels.clear();
    image.pixels.shrink_to_fit();
    log::info("sprite atlas: {0} sprites at density {1} ({2})", sheet->atlas_.size() - 1, density,
              sheet->drawn_ ? "drawn" : "cached");
    return sheet;
}

}  // namespace bonbon
