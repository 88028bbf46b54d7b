/*
 * Packs queued pictures into texture pages and finds the resulting sprites by name. Pictures wait
 * in pending_ until build() lays them out, uploads the pages and registers one sprite per picture;
 * addPage() skips the packing and registers regions of a page that is already drawn. Both remember
 * the texture store, because release() gives the pages back to it, on destruction too, so the
 * store must outlive the atlas.
 */
#include "platform/sprite_atlas.h"

#include <algorithm>

#include "base/log.h"

namespace bonbon {
namespace {

// Transparent texels between packed pictures, so that filtered edges never pick up a neighbour.
constexpr int kPadding = 1;
constexpr int kWhiteSize = 4;

}  // namespace

// The white picture is queued like any other, so find() knows it only after build(), and a later
// add() under the same name replaces it.
SpriteAtlas::SpriteAtlas() {
    Image white(kWhiteSize, kWhiteSize);
    std::fill(white.rgba.begin(), white.rgba.end(), 255);
    add(std::string(kWhite), std::move(white));
}

SpriteAtlas::~SpriteAtlas() {
    release();
}

// Leaves sprites_ alone, whose texture ids then name released pages; build() therefore clears that
// map right afterwards.
void SpriteAtlas::release() {
    if (store_ != nullptr) {
        for (TextureId id : pages_) {
            store_->releaseTexture(id);
        }
    }
    pages_.clear();
}

void SpriteAtlas::add(std::string name, Image image, float pixelsPerUnit, Vec2 pivot) {
    // Entries stay queued after a build, so the next build() packs them again along with newer
    // ones.
    pending_[std::move(name)] = Pending{std::move(image), pixelsPerUnit, pivot};
}

// Shelf packing: tallest pictures first, left to right along a shelf, a new shelf when the row
// is full, a new page when the page is full.
Status SpriteAtlas::build(TextureStore& store, int pageSize) {
    std::vector<const std::pair<const std::string, Pending>*> order;
    // Sizes are checked before anything is released, so a picture that is too large leaves the
    // previous pages usable. With 2048-texel pages the limit is 2046 a side.
    for (const auto& entry : pending_) {
        const Image& img = entry.second.image;
        if (img.width + 2 * kPadding > pageSize || img.height + 2 * kPadding > pageSize) {
            return Error{"sprite '" + entry.first + "' (" + std::to_string(img.width) + "x" +
                         std::to_string(img.height) + ") does not fit an atlas page of " +
                         std::to_string(pageSize)};
        }
        order.push_back(&entry);
    }
    // Equal heights keep the name order of the map, so the same pictures give the same layout.
    std::stable_sort(order.begin(), order.end(), [](auto* l, auto* r) {
        return l->second.image.height > r->second.image.height;
    });

    // Must run before store_ changes, since the old pages belong to the old store. It also empties
    // pages_, so that page numbers below match its indices.
    release();
    sprites_.clear();
    store_ = &store;
    std::vector<Image> pages;
    struct Placed {
        const std::pair<const std::string, Pending>* entry;
        int page, x, y;
    };
    std::vector<Placed> placed;
    int x = kPadding, y = kPadding, shelf = 0;
    int usedHeight = 0;
    for (auto* entry : order) {
        const Image& img = entry->second.image;
        if (pages.empty()) {
            pages.emplace_back();
        }
        // On a page of 100, a 60x40 picture goes to (1, 1) and x becomes 62. A 50x30 one would
        // need 113, so it opens a shelf at y = 1 + 40 + 1 = 42, and the page ends up 62x73.
        if (x + img.width + kPadding > pageSize) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        if (y + img.height + kPadding > pageSize) {
            pages.emplace_back();
            x = kPadding;
            y = kPadding;
            shelf = 0;
            usedHeight = 0;
        }
        placed.push_back({entry, static_cast<int>(pages.size()) - 1, x, y});
        x += img.width + kPadding;
        shelf = std::max(shelf, img.height);
        usedHeight = std::max(usedHeight, y + img.height + kPadding);
        pages.back().height = usedHeight;
        pages.back().width = std::max(pages.back().width, x);
    }
    // Size every page to what it holds, then copy the pictures in.
    for (auto& page : pages) {
        page = Image(page.width, page.height);
    }
    for (const auto& p : placed) {
        pages[p.page].blit(p.entry->second.image, p.x, p.y);
    }
    for (const auto& page : pages) {
        TextureId id = store.createTexture(page);
        if (id == 0) {
            release();
            return Error{"atlas page could not be uploaded"};
        }
        pages_.push_back(id);
    }
    for (const auto& p : placed) {
        const Image& img = p.entry->second.image;
        sprites_[p.entry->first] =
            Sprite{p.entry->first, pages_[p.page], RectI{p.x, p.y, img.width, img.height},
                   p.entry->second.pixelsPerUnit, p.entry->second.pivot};
    }
    return {};
}

Status SpriteAtlas::addPage(TextureStore& store, const Image& page, std::vector<Sprite> sprites) {
    for (const Sprite& s : sprites) {
        if (s.region.x < 0 || s.region.y < 0 || s.region.w <= 0 || s.region.h <= 0 ||
            s.region.x + s.region.w > page.width || s.region.y + s.region.h > page.height) {
            return Error{"sprite '" + s.name + "' lies outside its page of " +
                         std::to_string(page.width) + "x" + std::to_string(page.height)};
        }
    }
    // release() returns all pages to the one store_, so pages from two stores cannot be mixed.
    if (store_ != nullptr && store_ != &store) {
        return Error{"atlas pages must all live in one texture store"};
    }
    TextureId id = store.createTexture(page);
    if (id == 0) {
        return Error{"atlas page could not be uploaded"};
    }
    store_ = &store;
    pages_.push_back(id);
    for (Sprite& s : sprites) {
        s.texture = id;
        // Copied first, because moving the sprite takes its name along. A sprite already
        // registered under that name is overwritten.
        std::string name = s.name;
        sprites_[std::move(name)] = std::move(s);
    }
    return {};
}

const Sprite* SpriteAtlas::find(std::string_view name) const {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) {
        return &it->second;
    }
    if (std::find(missingLogged_.begin(), missingLogged_.end(), name) == missingLogged_.end()) {
        missingLogged_.emplace_back(name);
        log::error("no sprite {0} in the atlas", name);
    }
    return nullptr;
}

}  // namespace bonbon
