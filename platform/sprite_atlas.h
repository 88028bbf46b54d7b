// The sprite atlas: named sprite regions packed into a few texture pages. The art code draws
// each sprite (with Cairo) into an Image, adds it by name, and builds the atlas once.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "platform/geometry.h"
#include "platform/image.h"
#include "platform/texture_store.h"

namespace bonbon {

// Pixels per scene unit of a sprite unless its art says otherwise.
inline constexpr float kDefaultPixelsPerUnit = 100.0f;

// One region of a texture, with how large it is in the scene.
struct Sprite {
    std::string name;
    TextureId texture = 0;
    RectI region;  // texels of the page, top-left origin
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left corner of the region

    Vec2 sizeInUnits() const { return {region.w / pixelsPerUnit, region.h / pixelsPerUnit}; }
};

class SpriteAtlas {
  public:
    // The name of the 4 × 4 white sprite every atlas carries (overlays, bars, tinted quads).
    static constexpr std::string_view kWhite = "white";

    SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;
    ~SpriteAtlas();

    // Queues a picture under `name` (replacing one queued with the same name).
    void add(std::string name, Image image, float pixelsPerUnit = kDefaultPixelsPerUnit,
             Vec2 pivot = {0.5f, 0.5f});
    // Packs every queued picture into pages of at most `pageSize` texels square and uploads
    // them. Fails, naming it, when a picture is larger than a page. Building again replaces the
    // previous pages.
    Status build(TextureStore& store, int pageSize = 2048);
    // Uploads a picture packed elsewhere (a drawn atlas) as one more page and registers its
    // sprites, whose regions lie in it (their texture is set here). Fails, naming it, when a
    // region lies outside the page or the page cannot be uploaded. A later build() replaces
    // these pages as well.
    Status addPage(TextureStore& store, const Image& page, std::vector<Sprite> sprites);

    // The sprite named `name`, or nullptr (logged once per name).
    const Sprite* find(std::string_view name) const;
    std::size_t size() const { return sprites_.size(); }
    std::size_t pageCount() const { return pages_.size(); }

  private:
    struct Pending {
        Image image;
        float pixelsPerUnit;
        Vec2 pivot;
    };
    void release();

    std::map<std::string, Pending, std::less<>> pending_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::vector<TextureId> pages_;
    TextureStore* store_ = nullptr;
    mutable std::vector<std::string> missingLogged_;
};

}  // namespace bonbon
