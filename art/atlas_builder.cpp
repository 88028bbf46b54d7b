/*
 * Packs sprites into pages, draws them with Cairo and decides whether a cached atlas can be used
 * instead. loadOrBuildSprites compares the cached key with atlasKey; on a mismatch or a failed
 * load it calls buildAtlas, which sizes the sprites, packs them with packShelves and draws each
 * into its rectangle. The finished atlas is returned at once while a background task saves a copy,
 * and finishCacheWrite collects that task's message. Sprites and rectangles are matched by input
 * index throughout.
 */
#include "art/atlas_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "art_code_hash.h"
#include "base/log.h"

namespace bonbon::art {

namespace {

// One FNV-1a run that continues from `h`, so several strings can be chained into a single hash.
std::uint64_t fnvMix(std::uint64_t h, std::string_view s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// The shelf packing with pages cut at `pageLimit` (at most `maxPage`) pixels high.
PackedPages packWithLimit(const std::vector<std::pair<int, int>>& sizes, int padding, int maxPage,
                          int pageLimit) {
    // Indices are sorted, not the sizes, so each rectangle can be stored at its input position.
    // The stable sort keeps equal heights in input order, and the same list packs the same way
    // every time.
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
    // With padding 2 and maxPage 4096, a side of 4092 still fits and 4093 does not.
    auto oversized = [&](int w, int h) {
        return w + 2 * padding > maxPage || h + 2 * padding > maxPage;
    };
    // Width: about square for the total area, at most a page, never narrower than the widest
    // sprite that fits a page.
    double area = 0;
    int widest = 1;
    for (auto [w, h] : sizes) {
        area += static_cast<double>(w + padding) * (h + padding);
        if (!oversized(w, h)) {
            widest = std::max(widest, w + 2 * padding);
        }
    }
    // A hundred 30×30 sprites with padding 2 count as 32×32 each, 102400 in all; the root is 320
    // and the width about 336, which takes ten sprites a row.
    int width = std::min(static_cast<int>(std::ceil(std::sqrt(area) * 1.05)), maxPage);
    width = std::max(width, widest);
    PackedPages out;
    out.rects.resize(sizes.size());
    int x = padding, y = padding, shelfHeight = 0;
    // Also set after an oversized sprite, so that the next one opens a page and the big one stays
    // alone.
    bool pageFull = true;  // no page yet
    auto newPage = [&] {
        out.pageSizes.emplace_back(0, 0);
        x = padding;
        y = padding;
        shelfHeight = 0;
        pageFull = false;
    };
    for (size_t i : order) {
        auto [w, h] = sizes[i];
        bool alone = oversized(w, h);
        // x + y exceeds 2 * padding once something stands on the page, so an oversized sprite
        // never joins others.
        if (pageFull || (alone && x + y > 2 * padding)) {
            newPage();
        } else if (x + w + padding > width) {
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
            // Rows only get lower: a page that cannot take a row's first sprite ends there.
            if (y + h + padding > pageLimit) {
                // The sprite is then placed without a second look at the limit. Even a limit below
                // its height gives pages of one row, which lets the search in packShelves start
                // from 1.
                newPage();
            }
        }
        auto page = static_cast<int>(out.pageSizes.size()) - 1;
        out.rects[i] = {page, x, y, w, h};
        x += w + padding;
        shelfHeight = std::max(shelfHeight, h);
        auto& [pageWidth, pageHeight] = out.pageSizes.back();
        pageWidth = std::max(pageWidth, x);
        pageHeight = std::max(pageHeight, y + h + padding);
        pageFull = alone;
    }
    return out;
}

}  // namespace

PackedPages packShelves(const std::vector<std::pair<int, int>>& sizes, int padding, int maxPage) {
    PackedPages packed = packWithLimit(sizes, padding, maxPage, maxPage);
    size_t pages = packed.pageSizes.size();
    // With one page or none there is nothing to even out.
    if (pages < 2) {
        return packed;
    }
    // The same number of pages, as even in height as the rows allow: the pages of a cached
    // atlas decode side by side, so the tallest one sets the time. Fewer pages never come from
    // a lower limit, so the lowest limit that needs no more pages is found by halving.
    int low = 1, high = maxPage;
    // `high` is always a limit known to need no more than `pages` pages. The first try with
    // maxPage 4096 is 2048: if it is enough, `high` drops to 2048, otherwise `low` becomes 2049.
    while (low < high) {
        int mid = low + (high - low) / 2;
        if (packWithLimit(sizes, padding, maxPage, mid).pageSizes.size() <= pages) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    // The search keeps only the limit, so the winning layout is packed again.
    return packWithLimit(sizes, padding, maxPage, high);
}

std::string_view artCodeHash() {
    return kArtCodeHash;
}

// The draw functions cannot be hashed from the list, so the code hash stands for them. The key
// must stay free of spaces, because loadAtlas reads it back as one word.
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
    // Halves round away from zero: 45 at density 1.5 is 67.5 and becomes 68.
    return std::max(1, static_cast<int>(std::lround(size * density)));
}

void drawSpriteAt(cairo_t* cr, const SpriteSpec& spec, double density, double x, double y) {
    int pw = pixelsAt(spec.width, density), ph = pixelsAt(spec.height, density);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The clip keeps a drawing that strays outside its box off the neighbouring sprites.
    cairo_rectangle(cr, 0, 0, pw, ph);
    cairo_clip(cr);
    // Scaled by the rounded pixel size, not by the density, so the picture fills its box exactly:
    // 45 units over 68 pixels is about 1.511, not 1.5.
    cairo_scale(cr, static_cast<double>(pw) / spec.width, static_cast<double>(ph) / spec.height);
    cairo_new_path(cr);
    spec.draw(cr, spec.width, spec.height);
    // Sprites of a page share one context, so the clip and the transform must be undone before the
    // next.
    cairo_restore(cr);
}

AtlasImage buildAtlas(const std::vector<SpriteSpec>& sprites, double density, int maxPage) {
    std::vector<std::pair<int, int>> sizes;
    sizes.reserve(sprites.size());
    for (const auto& s : sprites) {
        sizes.emplace_back(pixelsAt(s.width, density), pixelsAt(s.height, density));
    }
    PackedPages packed = packShelves(sizes, kAtlasPadding, maxPage);
    AtlasImage atlas;
    atlas.density = density;
    atlas.key = atlasKey(sprites, density);
    for (auto [w, h] : packed.pageSizes) {
        AtlasPage& page = atlas.pages.emplace_back();
        page.width = w;
        page.height = h;
        page.pixels.assign(static_cast<size_t>(w) * h, 0);
    }
    std::vector<cairo_surface_t*> surfaces;
    std::vector<cairo_t*> contexts;
    for (AtlasPage& page : atlas.pages) {
        // The surface draws straight into page.pixels without a copy, so that buffer must not be
        // resized until the surface is destroyed. A row is width * 4 bytes, as ARGB32 takes four
        // per pixel.
        surfaces.push_back(cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(page.pixels.data()), CAIRO_FORMAT_ARGB32, page.width,
            page.height, page.width * 4));
        contexts.push_back(cairo_create(surfaces.back()));
    }
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& s = sprites[i];
        const auto& r = packed.rects[i];
        drawSpriteAt(contexts[static_cast<size_t>(r.page)], s, density, r.x, r.y);
        // If a name occurs twice, the later rectangle is the one kept.
        atlas.sprites[s.name] = SpriteRect{r.page, r.x, r.y, r.w, r.h, s.pivotX, s.pivotY};
    }
    for (size_t i = 0; i < surfaces.size(); ++i) {
        cairo_destroy(contexts[i]);
        // Flushed so that all drawing has reached page.pixels before the atlas is returned.
        cairo_surface_flush(surfaces[i]);
        cairo_surface_destroy(surfaces[i]);
    }
    return atlas;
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
    // A missing index is a normal first start and a stale key a normal change of art, so neither
    // is logged; only an index that exists but cannot be loaded is.
    if (!cached && std::filesystem::exists(cacheDir / (name + ".index"))) {
        log::error("sprite atlas cache unusable, drawing it again: {0}", cached.error());
    }
    LoadedAtlas out;
    out.atlas = buildAtlas(sprites, density);
    out.drawn = true;
    // The task works on its own copy, so the caller may move or change the returned atlas
    // meanwhile. Failure comes back as text.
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
    // get() leaves the future invalid, so a second call, or the destructor after an explicit call,
    // returns at once.
    std::string failure = pending_.get();
    if (!failure.empty()) {
        log::error("sprite atlas not cached: {0}", failure);
    }
}

}  // namespace bonbon::art
