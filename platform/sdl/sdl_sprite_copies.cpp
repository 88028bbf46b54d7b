/*
 * Draws sprites at another size than their picture's by letting SDL stretch them into one shared
 * scratch texture, reading the pixels back and blending those. setScreen decides for the coming
 * draws whether blending goes straight into the window's surface or through SDL. A sprite gets a
 * lasting copy in copies_ either ahead of time, through want and then makeWanted, or when draw
 * meets it again soon after noting it in seen_. trim drops what recent frames did not draw and
 * holds bytes_, the shared memory count, to its budget.
 */
#include "platform/sdl/sdl_sprite_copies.h"

#include <algorithm>
#include <iterator>

#include "platform/sdl/sdl_blend.h"

namespace bonbon {
namespace {

// The alpha sits in the top byte of each 32-bit pixel, which findBands relies on when it shifts by
// 24.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
// A copy not drawn for this many frames goes (a sprite on screen is drawn every frame).
constexpr std::uint64_t kUnusedFrames = 1;
// Past this many bytes of copies, the least recently drawn go first.
constexpr std::size_t kBudgetBytes = std::size_t{2} << 20;
// Copies are blended band by band, bands of this many rows; SDL blends a copy narrower than
// this whole.
constexpr int kBandRows = 16;
constexpr int kBandedBySdlFrom = 64;
// Sprites are stretched in a scratch picture kept for that, up to this size (a larger one is
// left to SDL).
constexpr int kScratchStep = 64;
// A multiple of kScratchStep, so rounding a permitted size up never passes this limit.
constexpr int kScratchMost = 512;

std::size_t bytesOf(int w, int h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

}  // namespace

// A copy's texture is null unless SDL has blended it. The renderer must still exist here, since
// destroying a renderer frees its textures too.
SdlSpriteCopies::~SdlSpriteCopies() {
    for (auto& [key, copy] : copies_) {
        SDL_DestroyTexture(copy.texture);
    }
    SDL_DestroyTexture(scratch_);
}

// Direct blending stays off unless every check passes: a null surface, other colour masks, a
// surface that needs locking or an empty visible area all leave screen_ null, and draws then go
// through SDL.
void SdlSpriteCopies::setScreen(SDL_Surface* surface, const SDL_Rect& area,
                                std::optional<SDL_Rect> part) {
    screen_ = nullptr;
    if (surface == nullptr || surface->format->BytesPerPixel != 4 ||
        surface->format->Rmask != 0x00ff0000 || surface->format->Gmask != 0x0000ff00 ||
        surface->format->Bmask != 0x000000ff || SDL_MUSTLOCK(surface)) {
        return;
    }
    origin_ = {area.x, area.y};
    SDL_Rect drawn = area;
    if (part) {
        // The part is given relative to the game area, so it is moved into surface pixels: an area
        // at (100, 50) with a part at (10, 20) starts at (110, 70).
        const SDL_Rect inArea{area.x + part->x, area.y + part->y, part->w, part->h};
        if (!intersect(inArea, area, drawn)) {
            return;
        }
    }
    // Cutting to the surface's bounds as well keeps blendOnScreen from writing outside its memory.
    if (intersect(drawn, {0, 0, surface->w, surface->h}, clip_)) {
        screen_ = surface;
    }
}

// A copy counts once in bytes_ for its pixels and once more if it has a texture, so both are taken
// off here. The key is read before erase destroys it.
void SdlSpriteCopies::drop(std::map<Key, Copy>::iterator it) {
    if (it->second.texture != nullptr) {
        SDL_DestroyTexture(it->second.texture);
        bytes_ -= bytesOf(it->first.toW, it->first.toH);
    }
    bytes_ -= bytesOf(it->first.toW, it->first.toH);
    copies_.erase(it);
}

// Makes sure the scratch texture holds at least w × h. It grows in steps and never shrinks on
// either side: after a 200 × 40 request it is 256 × 64, and a following 40 × 200 makes it 256 ×
// 256. If creation fails its size is set to 0, so the next call tries again.
bool SdlSpriteCopies::scratchFor(int w, int h) {
    if (w > kScratchMost || h > kScratchMost) {
        return false;
    }
    if (w <= scratchW_ && h <= scratchH_) {
        return true;
    }
    const int sw = std::max(scratchW_, (w + kScratchStep - 1) / kScratchStep * kScratchStep);
    const int sh = std::max(scratchH_, (h + kScratchStep - 1) / kScratchStep * kScratchStep);
    SDL_DestroyTexture(scratch_);
    scratch_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, sw, sh);
    scratchW_ = scratch_ != nullptr ? sw : 0;
    scratchH_ = scratch_ != nullptr ? sh : 0;
    if (scratch_ != nullptr) {
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    }
    return scratch_ != nullptr;
}

// The sprite drawn by the renderer itself into the scratch picture's corner, from the source
// unblended, untinted and unfaded: the stretch SDL makes before it blends a scaled sprite. Read
// back into `pixels` when asked (while the scratch is the target).
bool SdlSpriteCopies::stretchIntoScratch(const Key& key, std::vector<std::uint32_t>* pixels) {
    if (!scratchFor(key.toW, key.toH)) {
        return false;
    }
    // The source's blend mode is changed for the stretch and put back afterwards; the previous
    // render target is restored too, so this can run in the middle of a masked layer.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(key.source, &mode);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, scratch_) != 0) {
        return false;
    }
    // Without blending, the stretched pixels replace whatever an earlier sprite left in the
    // scratch, alpha included.
    SDL_SetTextureBlendMode(key.source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(key.source, 255, 255, 255);
    SDL_SetTextureAlphaMod(key.source, 255);
    const SDL_Rect from{key.x, key.y, key.w, key.h};
    const SDL_Rect at{0, 0, key.toW, key.toH};
    bool done = SDL_RenderCopy(renderer_, key.source, &from, &at) == 0;
    if (done && pixels != nullptr) {
        pixels->resize(static_cast<std::size_t>(key.toW) * static_cast<std::size_t>(key.toH));
        done = SDL_RenderReadPixels(renderer_, &at, kFormat, pixels->data(), key.toW * 4) == 0;
    }
    SDL_SetRenderTarget(renderer_, before);
    SDL_SetTextureBlendMode(key.source, mode);
    return done;
}

// Returns null, with nothing stored or counted, when the stretch fails. The pointer leads into
// copies_, whose elements stay in place until they are erased.
SdlSpriteCopies::Copy* SdlSpriteCopies::make(const Key& key) {
    Copy copy;
    if (!stretchIntoScratch(key, &copy.pixels)) {
        return nullptr;
    }
    findBands(key, copy);
    bytes_ += bytesOf(key.toW, key.toH);
    ++made_;
    return &copies_.emplace(key, std::move(copy)).first->second;
}

// Notes, band by band, the columns that hold something.
void SdlSpriteCopies::findBands(const Key& key, Copy& copy) const {
    for (int y0 = 0; y0 < key.toH; y0 += kBandRows) {
        // The band starts empty, with x0 at the right edge and x1 at 0, and each row can only
        // widen it. In a 100-pixel row filled from 40 to 59 they become 40 and 60, and later rows
        // are searched only left of 40 and from 60 on.
        Band band{y0, std::min(kBandRows, key.toH - y0), key.toW, 0};
        for (int y = band.y; y < band.y + band.h; ++y) {
            const std::uint32_t* row = &copy.pixels[static_cast<std::size_t>(y) * key.toW];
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
        // A wholly transparent band is left out, so blending skips its rows.
        if (band.x1 > band.x0) {
            copy.bands.push_back(band);
        }
    }
}

// A null render target means the window itself. While a texture is the target, writing into the
// window's surface would put the sprite in the wrong picture.
bool SdlSpriteCopies::onScreen() const {
    return screen_ != nullptr && SDL_GetRenderTarget(renderer_) == nullptr;
}

// Straight into the window's picture, where it is drawn this frame.
void SdlSpriteCopies::blendOnScreen(const std::vector<std::uint32_t>& from,
                                    const std::vector<Band>& bands, const SDL_Rect& to,
                                    SDL_Color mods) {
    const bool plain = mods.r == 255 && mods.g == 255 && mods.b == 255 && mods.a == 255;
    // SDL may still hold queued draw commands. They must reach the surface first, or they would
    // land on top of this sprite although they were issued before it.
    SDL_RenderFlush(renderer_);
    auto* pixels = static_cast<std::uint32_t*>(screen_->pixels);
    const int pitch = screen_->pitch / 4;
    for (const Band& b : bands) {
        const SDL_Rect band{origin_.x + to.x + b.x0, origin_.y + to.y + b.y, b.x1 - b.x0, b.h};
        SDL_Rect cut;
        if (!intersect(band, clip_, cut)) {
            continue;
        }
        // What clipping removed at the left and top is skipped in the source too: a band with x0
        // of 4 that starts 10 pixels left of the clip reads from column 14. Rows in `from` are
        // exactly to.w pixels apart.
        const int sx = b.x0 + (cut.x - band.x);
        const int sy = b.y + (cut.y - band.y);
        const std::uint32_t* src = &from[static_cast<std::size_t>(sy) * to.w + sx];
        std::uint32_t* onto = pixels + static_cast<std::ptrdiff_t>(cut.y) * pitch + cut.x;
        if (plain) {
            blendOver(src, to.w, onto, pitch, cut.w, cut.h);
        } else {
            blendOverTinted(src, to.w, onto, pitch, cut.w, cut.h, mods.r, mods.g, mods.b, mods.a);
        }
    }
}

// By SDL, into whatever it draws into (a masked layer's picture).
void SdlSpriteCopies::blendBySdl(Copy& copy, const Key& key, const SDL_Rect& to, SDL_Color mods) {
    // The texture is made on first need, as a copy blended only on the window never uses one.
    if (copy.texture == nullptr) {
        copy.texture =
            SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, key.toW, key.toH);
        if (copy.texture == nullptr) {
            return;
        }
        SDL_UpdateTexture(copy.texture, nullptr, copy.pixels.data(), key.toW * 4);
        SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
        bytes_ += bytesOf(key.toW, key.toH);
    }
    SDL_SetTextureColorMod(copy.texture, mods.r, mods.g, mods.b);
    SDL_SetTextureAlphaMod(copy.texture, mods.a);
    // Both sides must reach the limit for banding; smaller copies take a single call.
    if (key.toW < kBandedBySdlFrom || key.toH < kBandedBySdlFrom) {
        SDL_RenderCopy(renderer_, copy.texture, nullptr, &to);
        return;
    }
    for (const Band& b : copy.bands) {
        const SDL_Rect part{b.x0, b.y, b.x1 - b.x0, b.h};
        const SDL_Rect onScreen{to.x + b.x0, to.y + b.y, part.w, part.h};
        SDL_RenderCopy(renderer_, copy.texture, &part, &onScreen);
    }
}

bool SdlSpriteCopies::draw(SDL_Texture* source, const SDL_Rect& from, const SDL_Rect& to,
                           SDL_Color colour, std::uint8_t alpha, std::uint64_t frame) {
    if (to.w <= 0 || to.h <= 0 || from.w <= 0 || from.h <= 0) {
        return false;
    }
    if (to.w == from.w && to.h == from.h) {
        return false;  // SDL blends it as it is
    }
    const SDL_Color mods{colour.r, colour.g, colour.b, alpha};
    const Key key{source, from.x, from.y, from.w, from.h, to.w, to.h};
    auto it = copies_.find(key);
    Copy* copy = nullptr;
    if (it != copies_.end()) {
        copy = &it->second;
    } else {
        // A sprite first drawn in frame 10 gets its copy when drawn again in frame 10 or 11. In
        // frame 12 the gap is 2, so it counts as new and is stamped 12.
        auto [seen, first] = seen_.try_emplace(key, frame);
        if (first || frame - seen->second > kUnusedFrames) {
            // Seen once: stretched in the scratch picture, and blended from there.
            seen->second = frame;
            if (onScreen()) {
                if (!stretchIntoScratch(key, &once_)) {
                    return false;
                }
                // The one-off pixels have no bands worked out, so a single band covers the whole
                // rectangle.
                blendOnScreen(once_, {Band{0, to.h, 0, to.w}}, to, mods);
                return true;
            }
            if (!stretchIntoScratch(key, nullptr)) {
                return false;
            }
            // Only the corner just stretched is drawn, since the scratch may be larger and hold
            // older pixels beyond it.
            const SDL_Rect part{0, 0, to.w, to.h};
            SDL_SetTextureColorMod(scratch_, mods.r, mods.g, mods.b);
            SDL_SetTextureAlphaMod(scratch_, mods.a);
            SDL_RenderCopy(renderer_, scratch_, &part, &to);
            return true;
        }
        // The note has done its work once a copy is due. If making it fails, the next draw starts
        // over as a first sighting.
        seen_.erase(seen);
        copy = make(key);
        if (copy == nullptr) {
            return false;
        }
    }
    copy->lastUse = frame;
    if (onScreen()) {
        blendOnScreen(copy->pixels, copy->bands, to, mods);
    } else {
        blendBySdl(*copy, key, to, mods);
    }
    return true;
}

// Skips what draw would turn down, and sizes too large for the scratch.
void SdlSpriteCopies::want(SDL_Texture* source, const SDL_Rect& from, const SDL_Rect& to) {
    if (to.w > 0 && to.h > 0 && from.w > 0 && from.h > 0 && (to.w != from.w || to.h != from.h) &&
        to.w <= kScratchMost && to.h <= kScratchMost) {
        wanted_.push_back({source, from.x, from.y, from.w, from.h, to.w, to.h});
    }
}

void SdlSpriteCopies::makeWanted(std::uint64_t frame) {
    // Sorting brings equal keys together, which unique needs to remove the repeats.
    std::sort(wanted_.begin(), wanted_.end());
    wanted_.erase(std::unique(wanted_.begin(), wanted_.end()), wanted_.end());
    std::erase_if(wanted_, [&](const Key& k) { return copies_.contains(k); });
    // The scratch is sized once for the widest and the tallest key before it becomes the target,
    // because growing it inside the loop would destroy the texture being drawn into.
    int w = 0, h = 0;
    for (const Key& k : wanted_) {
        w = std::max(w, k.toW);
        h = std::max(h, k.toH);
    }
    if (wanted_.empty() || !scratchFor(w, h)) {
        wanted_.clear();
        return;
    }
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, scratch_) == 0) {
        for (const Key& key : wanted_) {
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(key.source, &mode);
            SDL_SetTextureBlendMode(key.source, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(key.source, 255, 255, 255);
            SDL_SetTextureAlphaMod(key.source, 255);
            const SDL_Rect from{key.x, key.y, key.w, key.h};
            const SDL_Rect at{0, 0, key.toW, key.toH};
            Copy copy;
            copy.pixels.resize(static_cast<std::size_t>(key.toW) *
                               static_cast<std::size_t>(key.toH));
            const bool done =
                SDL_RenderCopy(renderer_, key.source, &from, &at) == 0 &&
                SDL_RenderReadPixels(renderer_, &at, kFormat, copy.pixels.data(), key.toW * 4) == 0;
            SDL_SetTextureBlendMode(key.source, mode);
            // A sprite that fails is left out without stopping the others; draw then handles it as
            // one without a copy.
            if (done) {
                findBands(key, copy);
                // Stamped with this frame so that trim does not drop the copy before it is used.
                copy.lastUse = frame;
                bytes_ += bytesOf(key.toW, key.toH);
                ++made_;
                copies_.emplace(key, std::move(copy));
            }
        }
        SDL_SetRenderTarget(renderer_, before);
    }
    wanted_.clear();
}

void SdlSpriteCopies::trim(std::uint64_t frame) {
    for (auto it = copies_.begin(); it != copies_.end();) {
        // The next position is taken first, because drop erases the element `it` points to.
        auto next = std::next(it);
        if (frame - it->second.lastUse > kUnusedFrames) {
            drop(it);
        }
        it = next;
    }
    std::erase_if(seen_, [&](const auto& s) { return frame - s.second > kUnusedFrames; });
    // The budget outranks use: even copies drawn in this frame go, oldest first, until the total
    // fits.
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

// Keys hold the source's address, so a later texture at the same address would otherwise be drawn
// with the old one's pixels.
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
