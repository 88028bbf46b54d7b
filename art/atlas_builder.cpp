#include "art/atlas_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/log.h"
#include "generated/art_code_hash.h"

namespace bonbon::art {

namespace {

// Widest atlas row; 4096 is the texture size every desktop GPU takes.
constexpr int kMaxAtlasWidth = 4096;

std::uint64_t fnvMix(std::uint64_t h, std::string_view s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

}  // namespace

std::string_view artCodeHash() {
    return kArtCodeHash;
}

std::string atlasKey(const std::vector<SpriteSpec>& sprites, double density) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const auto& s : sprites) {
        h = fnvMix(
            h, fmt::format("{0} {1} {2} {3} {4};", s.name, s.width, s.height, s.pivotX, s.pivotY));
    }
    return fmt::format("{0}-cairo{1}-d{2}-{3:016x}", kArtCodeHash, cairo_version_string(),
                       std::lround(density * 100), h);
}

int pixelsAt(int size, double density) {
    return std::max(1, static_cast<int>(std::lround(size * density)));
}

std::vector<PackedRect> packShelves(const std::vector<std::pair<int, int>>& sizes, int padding,
                                    int& atlasWidth, int& atlasHeight) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
    // Width: about square for the total area, but never narrower than the widest sprite.
    double area = 0;
    int widest = 1;
    for (auto [w, h] : sizes) {
        area += static_cast<double>(w + padding) * (h + padding);
        widest = std::max(widest, w + 2 * padding);
    }
    int width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area) * 1.05)));
    width = std::min(std::max(width, widest), std::max(kMaxAtlasWidth, widest));
    std::vector<PackedRect> out(sizes.size());
    int x = padding, y = padding, shelfHeight = 0;
    for (size_t i : order) {
        auto [w, h] = sizes[i];
        if (x + w + padding > width) {
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        out[i] = {x, y, w, h};
        x += w + padding;
        shelfHeight = std::max(shelfHeight, h);
    }
    atlasWidth = width;
    atlasHeight = y + shelfHeight + padding;
    return out;
}

void drawSpriteAt(cairo_t* cr, const SpriteSpec& spec, double density, double x, double y) {
    int pw = pixelsAt(spec.width, density), ph = pixelsAt(spec.height, density);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, pw, ph);
    cairo_clip(cr);
    cairo_scale(cr, static_cast<double>(pw) / spec.width, static_cast<double>(ph) / spec.height);
    cairo_new_path(cr);
    spec.draw(cr, spec.width, spec.height);
    cairo_restore(cr);
}

AtlasImage buildAtlas(const std::vector<SpriteSpec>& sprites, double density) {
    std::vector<std::pair<int, int>> sizes;
    sizes.reserve(sprites.size());
    for (const auto& s : sprites) {
        sizes.emplace_back(pixelsAt(s.width, density), pixelsAt(s.height, density));
    }
    AtlasImage atlas;
    auto rects = packShelves(sizes, kAtlasPadding, atlas.width, atlas.height);
    atlas.density = density;
    atlas.key = atlasKey(sprites, density);
    atlas.pixels.assign(static_cast<size_t>(atlas.width) * atlas.height, 0);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(atlas.pixels.data()), CAIRO_FORMAT_ARGB32, atlas.width,
        atlas.height, atlas.width * 4);
    cairo_t* cr = cairo_create(surface);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& s = sprites[i];
        const auto& r = rects[i];
        drawSpriteAt(cr, s, density, r.x, r.y);
        atlas.sprites[s.name] = SpriteRect{r.x, r.y, r.w, r.h, s.pivotX, s.pivotY};
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return atlas;
}

std::string atlasCacheName(double density) {
    return fmt::format("sprites-d{0}", std::lround(density * 100));
}

LoadedAtlas loadOrBuild(const std::filesystem::path& cacheDir, double density) {
    return loadOrBuildSprites(cacheDir, atlasCacheName(density), spriteCatalogue(), density);
}

LoadedAtlas loadOrBuildSprites(const std::filesystem::path& cacheDir, const std::string& name,
                               const std::vector<SpriteSpec>& sprites, double density) {
    std::string key = atlasKey(sprites, density);
    auto cached = loadAtlas(cacheDir, name);
    if (cached && cached.value().key == key) {
        LoadedAtlas out;
        out.atlas = std::move(cached.value());
        return out;
    }
    if (!cached && std::filesystem::exists(cacheDir / (name + ".index"))) {
        log::error("sprite atlas cache unusable, drawing it again: {0}", cached.error());
    }
    LoadedAtlas out;
    out.atlas = buildAtlas(sprites, density);
    out.drawn = true;
    out.pending_ = std::async(std::launch::async, [copy = out.atlas, cacheDir, name] {
        auto saved = saveAtlas(copy, cacheDir, name);
        return saved ? std::string() : saved.error();
    });
    return out;
}

void LoadedAtlas::finishCacheWrite() {
    if (!pending_.valid()) {
        return;
    }
    std::string failure = pending_.get();
    if (!failure.empty()) {
        log::error("sprite atlas not cached: {0}", failure);
    }
}

}  // namespace bonbon::art
