#include "platform/sdl/sdl_sprite_copies.h"

#include <algorithm>
#include <iterator>

namespace bonbon {
namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
// A copy not drawn for this many frames goes (a sprite on screen is drawn every frame).
constexpr std::uint64_t kUnusedFrames = 1;
// Past this many bytes of copies, the least recently drawn go first.
constexpr std::size_t kBudgetBytes = std::size_t{2} << 20;
// A sprite drawn once is stretched in a scratch picture kept for that, up to this size (a
// larger one is left to SDL).
constexpr int kScratchStep = 64;
constexpr int kScratchMost = 512;
// Copies at least this wide and high are blended band by band, bands of this many rows.
constexpr int kBandedFrom = 64;
constexpr int kBandRows = 16;

std::size_t bytesOf(int w, int h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

}  // namespace

SdlSpriteCopies::~SdlSpriteCopies() {
    for (auto& [key, copy] : copies_) {
        SDL_DestroyTexture(copy.texture);
    }
    SDL_DestroyTexture(scratch_);
}

void SdlSpriteCopies::drop(std::map<Key, Copy>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    bytes_ -= bytesOf(it->first.toW, it->first.toH);
    copies_.erase(it);
}

// The sprite drawn by the renderer itself into `at` of `target`, from the source unblended and
// untinted (faded when the key holds a fade): the stretch SDL makes before it blends a scaled
// sprite. Copies that are large enough get their bands (read while the target is drawn to).
bool SdlSpriteCopies::stretchInto(SDL_Texture* target, const Key& key, const SDL_Rect& at,
                                  Copy* banded) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(key.source, &mode);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target) != 0) {
        return false;
    }
    SDL_SetTextureBlendMode(key.source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(key.source, 255, 255, 255);
    SDL_SetTextureAlphaMod(key.source, static_cast<Uint8>(key.alpha));
    const SDL_Rect from{key.x, key.y, key.w, key.h};
    const bool drawn = SDL_RenderCopy(renderer_, key.source, &from, &at) == 0;
    if (drawn && banded != nullptr && key.toW >= kBandedFrom && key.toH >= kBandedFrom) {
        findBands(key, *banded);
    }
    SDL_SetRenderTarget(renderer_, before);
    SDL_SetTextureBlendMode(key.source, mode);
    return drawn;
}

SdlSpriteCopies::Copy* SdlSpriteCopies::make(const Key& key) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, key.toW, key.toH);
    if (t == nullptr) {
        return nullptr;
    }
    Copy copy;
    copy.texture = t;
    if (!stretchInto(t, key, {0, 0, key.toW, key.toH}, &copy)) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    bytes_ += bytesOf(key.toW, key.toH);
    ++made_;
    return &copies_.emplace(key, std::move(copy)).first->second;
}

// A sprite seen once: stretched into the scratch picture and blended from there, with no
// picture of its own made or freed.
bool SdlSpriteCopies::drawOnce(const Key& key, const SDL_Rect& to, SDL_Color colour,
                               std::uint8_t alpha) {
    if (key.toW > kScratchMost || key.toH > kScratchMost) {
        return false;
    }
    if (key.toW > scratchW_ || key.toH > scratchH_) {
        const int w =
            std::max(scratchW_, (key.toW + kScratchStep - 1) / kScratchStep * kScratchStep);
        const int h =
            std::max(scratchH_, (key.toH + kScratchStep - 1) / kScratchStep * kScratchStep);
        SDL_DestroyTexture(scratch_);
        scratch_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        scratchW_ = scratch_ != nullptr ? w : 0;
        scratchH_ = scratch_ != nullptr ? h : 0;
        if (scratch_ == nullptr) {
            return false;
        }
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect part{0, 0, key.toW, key.toH};
    if (!stretchInto(scratch_, key, part, nullptr)) {
        return false;
    }
    SDL_SetTextureColorMod(scratch_, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(scratch_, alpha);
    SDL_RenderCopy(renderer_, scratch_, &part, &to);
    return true;
}

// Reads the copy just drawn (the render target) and notes, band by band, the columns that
// hold something.
void SdlSpriteCopies::findBands(const Key& key, Copy& copy) {
    readBack_.resize(static_cast<std::size_t>(key.toW) * static_cast<std::size_t>(key.toH));
    if (SDL_RenderReadPixels(renderer_, nullptr, kFormat, readBack_.data(), key.toW * 4) != 0) {
        return;
    }
    for (int y0 = 0; y0 < key.toH; y0 += kBandRows) {
        Band band{y0, std::min(kBandRows, key.toH - y0), key.toW, 0};
        for (int y = band.y; y < band.y + band.h; ++y) {
            const std::uint32_t* row = &readBack_[static_cast<std::size_t>(y) * key.toW];
            for (int x = 0; x < band.x0; ++x) {
                if ((row[x] >> 24) != 0) {
                    band.x0 = x;
                    break;
                }
            }
            for (int x = key.toW - 1; x >= band.x1; --x) {
                if ((row[x] >> 24) != 0) {
                    band.x1 = x + 1;
                    break;
                }
            }
        }
        if (band.x1 > band.x0) {
            copy.bands.push_back(band);
        }
    }
    if (copy.bands.empty()) {
        // Wholly transparent: one empty band, nothing blended.
        copy.bands.push_back({0, 0, 0, 0});
    }
}

bool SdlSpriteCopies::draw(SDL_Texture* source, const SDL_Rect& from, const SDL_Rect& to,
                           SDL_Color colour, std::uint8_t alpha, std::uint64_t frame) {
    if (to.w <= 0 || to.h <= 0 || from.w <= 0 || from.h <= 0) {
        return false;
    }
    // A tinted sprite keeps its fade to the draw (the tint is applied first).
    const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255;
    const bool faded = alpha < 255 && white;
    if (!faded && to.w == from.w && to.h == from.h) {
        return false;
    }
    const Key key{source, from.x, from.y, from.w, from.h, to.w, to.h, faded ? alpha : 255};
    auto it = copies_.find(key);
    Copy* copy = nullptr;
    if (it != copies_.end()) {
        copy = &it->second;
    } else {
        auto [seen, first] = seen_.try_emplace(key, frame);
        if (first || frame - seen->second > kUnusedFrames) {
            seen->second = frame;
            return drawOnce(key, to, colour, faded ? 255 : alpha);
        }
        seen_.erase(seen);
        copy = make(key);
        if (copy == nullptr) {
            return false;
        }
    }
    copy->lastUse = frame;
    SDL_SetTextureColorMod(copy->texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(copy->texture, faded ? 255 : alpha);
    if (copy->bands.empty()) {
        const SDL_Rect all{0, 0, to.w, to.h};
        SDL_RenderCopy(renderer_, copy->texture, &all, &to);
        return true;
    }
    for (const Band& b : copy->bands) {
        if (b.h <= 0) {
            continue;
        }
        const SDL_Rect part{b.x0, b.y, b.x1 - b.x0, b.h};
        const SDL_Rect onScreen{to.x + b.x0, to.y + b.y, part.w, part.h};
        SDL_RenderCopy(renderer_, copy->texture, &part, &onScreen);
    }
    return true;
}

void SdlSpriteCopies::trim(std::uint64_t frame) {
    for (auto it = copies_.begin(); it != copies_.end();) {
        auto next = std::next(it);
        if (frame - it->second.lastUse > kUnusedFrames) {
            drop(it);
        }
        it = next;
    }
    std::erase_if(seen_, [&](const auto& s) { return frame - s.second > kUnusedFrames; });
    while (bytes_ > kBudgetBytes && !copies_.empty()) {
        auto oldest = std::min_element(copies_.begin(), copies_.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        drop(oldest);
    }
}

void SdlSpriteCopies::clear() {
    while (!copies_.empty()) {
        drop(copies_.begin());
    }
    seen_.clear();
}

void SdlSpriteCopies::forget(SDL_Texture* source) {
    for (auto it = copies_.begin(); it != copies_.end();) {
        auto next = std::next(it);
        if (it->first.source == source) {
            drop(it);
        }
        it = next;
    }
    std::erase_if(seen_, [&](const auto& s) { return s.first.source == source; });
}

}  // namespace bonbon
