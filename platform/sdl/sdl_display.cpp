/*
 * Turns a scene into pixels with SDL. render() builds a draw list, compares it with the previous
 * frame's and then skips the frame, repaints one clipped rectangle or draws the whole window,
 * starting from the kept ground where that still matches. Unmasked items go straight through
 * drawItem(), while drawMasked() composes a masked layer offscreen first. The lists last_ and
 * building_ change places in each drawn frame, so a comparison depends on which side of the swap
 * it stands. A change that the list cannot show, such as new texture pixels, must set invalid_.
 */
#include "platform/sdl/sdl_display.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>

#include "base/log.h"
#include "platform/screen_adapter.h"

namespace bonbon {
namespace {

// Every texture uses the window surface's layout, so the software blitter copies directly.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// Values outside 0 to 1 are clamped first, and the rest rounds to the nearest level: 0.5 gives
// 127.5, which becomes 128.
Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Repacks R, G, B, A bytes into ARGB words without multiplying by alpha. The image must hold width
// × height × 4 bytes, since the loop's length comes from the size alone.
std::vector<std::uint32_t> toArgb(const Image& image) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(image.width) * image.height);
    const std::uint8_t* p = image.rgba.data();
    for (auto& px : out) {
        px = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
             (std::uint32_t{p[1]} << 8) | p[2];
        p += 4;
    }
    return out;
}

// A frame that changes more than this share of the game area is drawn whole.
constexpr float kPartialShare = 0.4f;
// Pixels around a changed sprite's bounds redrawn too (linear filtering reaches past them).
constexpr float kPartialMargin = 2.0f;
// The ground is kept again when this many more first items are drawn as in the last frame.
constexpr std::size_t kGroundStep = 24;

// The ground is kept in this format; if SDL cannot name the window's, the textures' format stands
// in.
Uint32 windowFormat(SDL_Window* window) {
    const Uint32 f = SDL_GetWindowPixelFormat(window);
    return f == SDL_PIXELFORMAT_UNKNOWN ? kTextureFormat : f;
}

// A sprite's bounds on screen, whatever its turn: the circle round its pivot through its
// farthest corner.
RectF spriteBounds(const DrawItem& item) {
    // The farther edge on each axis gives the radius: a 100 × 50 sprite with its pivot at (50, 25)
    // has hypot(50, 25) ≈ 55.9, plus the margin 57.9, so a square about 115.8 wide.
    const float rx = std::max(item.px, item.w - item.px);
    const float ry = std::max(item.py, item.h - item.py);
    const float r = std::hypot(rx, ry) + kPartialMargin;
    return {item.x - r, item.y - r, 2 * r, 2 * r};
}

// Only `a` may be empty, as the region is before the first changed sprite. `b` comes from
// spriteBounds(), whose margin makes it at least 4 pixels wide.
RectF unite(const RectF& a, const RectF& b) {
    if (a.empty()) {
        return b;
    }
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Where two frames of the same shape differ (sprites moved, turned, tinted or swapped, in the
// game area's pixels); nothing when they differ in anything else (texts, lines, masks, the
// number of things drawn) or over most of the area.
std::optional<SDL_Rect> changedRegion(const DrawList& before, const DrawList& now,
                                      const RectI& area) {
    // The vertices are compared as a whole because a geometry item holds only a range into them,
    // so equal items could still draw different shapes.
    if (before.items().size() != now.items().size() || !before.masks().empty() ||
        !now.masks().empty() || before.vertices() != now.vertices()) {
        return std::nullopt;
    }
    RectF dirty;
    for (std::size_t i = 0; i < now.items().size(); ++i) {
        const DrawItem& a = before.items()[i];
        const DrawItem& b = now.items()[i];
        if (a == b) {
            continue;
        }
        if (a.kind != DrawKind::Sprite || b.kind != DrawKind::Sprite) {
            return std::nullopt;
        }
        // Both the old and the new bounds are needed: the old place must be painted over as well
        // as the new one filled.
        dirty = unite(unite(dirty, spriteBounds(a)), spriteBounds(b));
    }
    // Edges go outwards to whole pixels and are then cut to the game area: a span from 10.4 to
    // 30.7 becomes 10 to 31.
    const int x0 = std::max(0, static_cast<int>(std::floor(dirty.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(dirty.y)));
    const int x1 = std::min(area.w, static_cast<int>(std::ceil(dirty.x + dirty.w)));
    const int y1 = std::min(area.h, static_cast<int>(std::ceil(dirty.y + dirty.h)));
    // A region wholly outside the area also ends here and leads to a whole frame. In an area of
    // 1000 × 500, the limit is 200000 pixels.
    if (x1 <= x0 || y1 <= y0 ||
        static_cast<float>((x1 - x0) * (y1 - y0)) >
            kPartialShare * static_cast<float>(area.w * area.h)) {
        return std::nullopt;
    }
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// The whole pixels an unturned, unflipped sprite covers. The software renderer cuts a
// rectangle's corner and its size to whole pixels each on its own, which leaves a pixel gap
// between sprites that meet at a half pixel (board tiles 58.5 pixels wide). Rounding both edges
// lets neighbours share their edge.
SDL_Rect wholePixels(const DrawItem& item, float dx, float dy) {
    // The size is the difference of two rounded edges, not a rounded width. Tiles 58.5 wide at 0
    // and 58.5 cover 0 to 59 and 59 to 117, so they are 59 and 58 pixels wide and meet exactly.
    const float x = item.x - item.px + dx;
    const float y = item.y - item.py + dy;
    const int x0 = static_cast<int>(std::lround(x));
    const int y0 = static_cast<int>(std::lround(y));
    return {x0, y0, static_cast<int>(std::lround(x + item.w)) - x0,
            static_cast<int>(std::lround(y + item.h)) - y0};
}

// The angle is compared exactly, so a full turn of 360 still takes the path for turned sprites.
bool upright(const DrawItem& item) {
    return item.angle == 0 && !item.flipX && !item.flipY;
}

}  // namespace

SdlDisplay::SdlDisplay(SDL_Window* window, SDL_Renderer* renderer, std::unique_ptr<SdlText> text)
    : window_(window),
      renderer_(renderer),
      text_(std::move(text)),
      copies_(renderer),
      ground_(renderer, windowFormat(window)) {
    // SDL returns null when no video driver is running; the empty name then matches none below,
    // and every drawn frame is a whole one.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view d = driver != nullptr ? driver : "";
    keepsPicture_ = d == "x11" || d == "offscreen" || d == "dummy";
}

// SDL frees a renderer's textures along with it, so the display must be destroyed before the
// renderer it was given.
SdlDisplay::~SdlDisplay() {
    for (auto& [id, t] : textures_) {
        SDL_DestroyTexture(t);
    }
    for (auto& m : maskTargets_) {
        SDL_DestroyTexture(m.target);
        SDL_DestroyTexture(m.composed);
    }
}

// Returns 0 on failure. Real ids start at 1, so 0 can stand for no texture in a draw item.
TextureId SdlDisplay::createTexture(const Image& image) {
    if (image.width <= 0 || image.height <= 0) {
        log::error("cannot make a texture of an empty picture");
        return 0;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
    if (t == nullptr) {
        log::error("cannot create a texture of {0}x{1}: {2}", image.width, image.height,
                   SDL_GetError());
        return 0;
    }
    auto argb = toArgb(image);
    // The pitch is in bytes, four to a pixel.
    SDL_UpdateTexture(t, nullptr, argb.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // Ids only count up and are not given out again after a release, so an old id cannot come to
    // mean a newer picture.
    TextureId id = next_++;
    textures_[id] = t;
    return id;
}

// Replaces the pixels in place, so the id stays valid. An unknown id or a different size is logged
// and changes nothing.
void SdlDisplay::updateTexture(TextureId id, const Image& image) {
    SDL_Texture* t = texture(id);
    int w = 0, h = 0;
    if (t == nullptr || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0 || w != image.width ||
        h != image.height) {
        log::error("texture {0} cannot take a picture of another size", id);
        return;
    }
    auto argb = toArgb(image);
    SDL_UpdateTexture(t, nullptr, argb.data(), image.width * 4);
    // Copies made from the old pixels must go. The draw list looks the same after this change, so
    // invalid_ is what makes the next render() draw, and it also makes that frame drop the kept
    // ground.
    copies_.forget(t);
    invalid_ = true;
}

void SdlDisplay::releaseTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it != textures_.end()) {
        // The copies are looked up by the texture's pointer, so they are forgotten while it still
        // names this texture. An unknown id is ignored.
        copies_.forget(it->second);
        SDL_DestroyTexture(it->second);
        textures_.erase(it);
    }
}

void SdlDisplay::keepSpriteCopies(bool on) {
    keepCopies_ = on;
    if (!on) {
        copies_.clear();
    }
    // The list does not show which way sprites are drawn, so the next frame has to be forced.
    invalid_ = true;
}

SDL_Texture* SdlDisplay::texture(TextureId id) const {
    auto it = textures_.find(id);
    // An unknown id, 0 included, gives null; callers then skip the sprite or draw geometry without
    // a picture.
    return it == textures_.end() ? nullptr : it->second;
}

void SdlDisplay::drawableSize(int& w, int& h) const {
    // The fallback is the window's size in screen units, which can be smaller than its pixels on a
    // HiDPI screen.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        SDL_GetWindowSize(window_, &w, &h);
    }
}

RectI SdlDisplay::gameArea() const {
    int w = 0, h = 0;
    drawableSize(w, h);
    return ScreenAdapter::gameArea(w, h);
}

// One timed draw. The item is copied because the report is printed after the drawing is over.
struct ProfRec {
    double us;
    DrawItem it;
    double first;
};
static std::vector<ProfRec> gProf;
// Read once when the program starts; any value, even an empty one, turns the timing on.
static bool gProfOn = std::getenv("BONBON_PROF") != nullptr;
// Processor time of the whole process in microseconds, so waiting is not counted but work on other
// threads is.
static double nowUs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec * 1e-3;
}
static double gT0 = 0;
// Draws through drawItem2() and, when timing is on, records the cost. Items drawn into a mask's
// target are recorded too, since drawMasked() also calls this.
void SdlDisplay::drawItem(const DrawItem& item, const DrawList& list, float dx, float dy) {
    if (gProfOn) {
        double t0 = nowUs();
        drawItem2(item, list, dx, dy);
        gProf.push_back({nowUs() - t0, item, 0});
        return;
    }
    drawItem2(item, list, dx, dy);
}
// `dx` and `dy` shift the item into the current target: 0 on the screen, minus the layer's corner
// in a mask target.
void SdlDisplay::drawItem2(const DrawItem& item, const DrawList& list, float dx, float dy) {
    switch (item.kind) {
        case DrawKind::Sprite: {
            SDL_Texture* t = texture(item.texture);
            if (t == nullptr) {
                return;
            }
            // Tested after rounding to a level, so a faint alpha such as 0.001 counts as nothing
            // too.
            const Uint8 alpha = byte(item.color.a);
            if (alpha == 0) {
                return;  // nothing to see (a spark at its end)
            }
            // Tint and fade stay set on the texture, and sprites may share one, so they are set
            // anew for each sprite.
            SDL_SetTextureColorMod(t, byte(item.color.r), byte(item.color.g), byte(item.color.b));
            SDL_SetTextureAlphaMod(t, alpha);
            SDL_Rect src{item.source.x, item.source.y, item.source.w, item.source.h};
            SDL_FRect dst{item.x - item.px + dx, item.y - item.py + dy, item.w, item.h};
            if (upright(item)) {
                const SDL_Rect whole = wholePixels(item, dx, dy);
                if (whole.w <= 0 || whole.h <= 0) {
                    return;  // an unused digit of a score
                }
                // When draw() returns false, SDL draws the sprite from its full texture instead.
                // The fade is passed apart from the tint, whose own alpha is therefore 255.
                if (!keepCopies_ ||
                    !copies_.draw(t, src, whole,
                                  {byte(item.color.r), byte(item.color.g), byte(item.color.b), 255},
                                  alpha, framesDrawn_)) {
                    SDL_RenderCopy(renderer_, t, &src, &whole);
                }
            } else {
                // The centre counts from the corner of `dst`, so the pivot lands on the item's x
                // and y at any angle. These sprites keep fractional positions.
                SDL_FPoint centre{item.px, item.py};
                int flip =
                    (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
                SDL_RenderCopyExF(renderer_, t, &src, &dst, item.angle, &centre,
                                  static_cast<SDL_RendererFlip>(flip));
            }
            return;
        }
        case DrawKind::Text: {
            const auto& r =
                text_->get(*item.text, static_cast<int>(std::lround(item.pixelSize)), framesDrawn_);
            if (r.texture == nullptr) {
                return;
            }
            float w = static_cast<float>(r.width);
            float h = static_cast<float>(r.height);
            // The anchor's distance from the left edge. For a text 80 wide at x = 200, the picture
            // starts at 200 when left aligned, 160 when centred and 120 when right aligned;
            // vertically it is always centred on y.
            float ax = item.text->style.align == TextAlign::Left    ? 0
                       : item.text->style.align == TextAlign::Right ? w
                                                                    : w / 2;
            // A text with colours of its own gets a white tint, which leaves them unchanged; the
            // item's alpha still fades it.
            if (r.ownColours) {
                SDL_SetTextureColorMod(r.texture, 255, 255, 255);
            } else {
                SDL_SetTextureColorMod(r.texture, byte(item.color.r), byte(item.color.g),
                                       byte(item.color.b));
            }
            SDL_SetTextureAlphaMod(r.texture, byte(item.color.a));
            SDL_FRect dst{item.x - ax + dx, item.y - h / 2 + dy, w, h};
            if (item.angle == 0) {
                SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
            } else {
                // Turning happens round the alignment anchor, so a left-aligned text swings about
                // its left end.
                SDL_FPoint centre{ax, h / 2};
                SDL_RenderCopyExF(renderer_, r.texture, nullptr, &dst, item.angle, &centre,
                                  SDL_FLIP_NONE);
            }
            return;
        }
        case DrawKind::Geometry: {
            SDL_Texture* t = item.texture ? texture(item.texture) : nullptr;
            // With no texture, the size stays 1 so that the divisions below remain defined.
            int tw = 1, th = 1;
            if (t != nullptr) {
                SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
                SDL_SetTextureColorMod(t, 255, 255, 255);
                SDL_SetTextureAlphaMod(t, 255);
            }
            vertices_.clear();
            for (std::uint32_t i = 0; i < item.vertexCount; ++i) {
                const DrawVertex& v = list.vertices()[item.firstVertex + i];
                SDL_Vertex out;
                out.position = {v.x + dx, v.y + dy};
                out.color = {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)};
                // u and v run across the item's source rectangle, while SDL wants shares of the
                // whole texture. With source.x 64, source.w 32, a texture 256 wide and u = 0.5,
                // the result is 80 / 256 = 0.3125.
                out.tex_coord = {(item.source.x + v.u * item.source.w) / tw,
                                 (item.source.y + v.v * item.source.h) / th};
                vertices_.push_back(out);
            }
            // Without an index list, each three vertices in a row make one triangle.
            SDL_RenderGeometry(renderer_, t, vertices_.data(), static_cast<int>(vertices_.size()),
                               nullptr, 0);
            return;
        }
    }
}

// Draws every item under mask `m` into an offscreen target, multiplies its alpha by the mask
// image, and lays the result over the game area. The target holds premultiplied colour after
// blending onto transparent black, which is turned back into straight alpha here.
void SdlDisplay::drawMasked(int m, const DrawList& list, const RectI& area) {
    const DrawMask& dm = list.masks()[m];
    // The layer is limited to the part of the mask's rectangle inside the game area, so the target
    // is no larger than what can be seen.
    int x0 = std::max(0, static_cast<int>(std::floor(dm.rect.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(dm.rect.y)));
    int x1 = std::min(area.w, static_cast<int>(std::ceil(dm.rect.x + dm.rect.w)));
    int y1 = std::min(area.h, static_cast<int>(std::ceil(dm.rect.y + dm.rect.h)));
    int w = x1 - x0, h = y1 - y0;
    const AlphaImage& img = dm.mask->image;
    if (w <= 0 || h <= 0 || img.width <= 0 || img.height <= 0) {
        return;
    }
    // Each mask index keeps its pair of textures between frames. They are made anew only when the
    // visible size changes.
    if (maskTargets_.size() <= static_cast<std::size_t>(m)) {
        maskTargets_.resize(m + 1);
    }
    MaskTarget& mt = maskTargets_[m];
    if (mt.w != w || mt.h != h) {
        SDL_DestroyTexture(mt.target);
        SDL_DestroyTexture(mt.composed);
        mt.target = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        mt.composed =
            SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
        mt.w = w;
        mt.h = h;
        if (mt.target == nullptr || mt.composed == nullptr) {
            log::error("cannot create the mask target: {0}", SDL_GetError());
            // Sizes here are above zero, so storing 0 makes the next frame try again.
            mt.w = mt.h = 0;
            return;
        }
        SDL_SetTextureBlendMode(mt.composed, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(renderer_, mt.target);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The shift by the layer's corner puts its first visible pixel at (0, 0) of the target.
    for (const DrawItem& item : list.items()) {
        if (item.mask == m) {
            drawItem(item, list, static_cast<float>(-x0), static_cast<float>(-y0));
        }
    }
    // Read straight into the streaming texture's memory and compose there.
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(mt.composed, nullptr, &locked, &pitch) != 0) {
        SDL_SetRenderTarget(renderer_, nullptr);
        log::error("cannot lock the mask texture: {0}", SDL_GetError());
        return;
    }
    // This reads the current target, so it must come before the switch back to the window.
    SDL_RenderReadPixels(renderer_, nullptr, kTextureFormat, locked, pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_Rect vp{area.x, 0, area.w, area.h};
    int dw = 0, dh = 0;
    drawableSize(dw, dh);
    // The game area's y counts from the bottom of the window and SDL's from the top: with dh 1080,
    // area.y 60 and area.h 1000, the top is at 20.
    vp.y = dh - area.y - area.h;
    SDL_RenderSetViewport(renderer_, &vp);

    // The mask column of each screen column (-1 outside the mask's area).
    maskColumns_.resize(static_cast<std::size_t>(w));
    // Samples at pixel centres. With the rectangle at 0 and 40 wide, column 10 gives 10.5 / 40 =
    // 0.2625, which in a mask 8 wide is 2.1, so column 2. The clamp catches fx = 1, which would
    // land one past the end.
    for (int x = 0; x < w; ++x) {
        float fx = (static_cast<float>(x0 + x) + 0.5f - dm.rect.x) / dm.rect.w;
        maskColumns_[x] = fx >= 0 && fx <= 1
                              ? std::clamp(static_cast<int>(fx * img.width), 0, img.width - 1)
                              : -1;
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) +
                                                     static_cast<std::ptrdiff_t>(y) * pitch);
        // Mask rows count from the bottom of the masked area.
        float fy = (dm.rect.y + dm.rect.h - (static_cast<float>(y0 + y) + 0.5f)) / dm.rect.h;
        // These rows still hold the layer's unmasked pixels from the read, so they must be
        // cleared.
        if (fy < 0 || fy > 1) {
            std::fill_n(row, w, 0u);
            continue;
        }
        const std::uint8_t* maskRow =
            &img.alpha[static_cast<std::size_t>(
                           std::clamp(static_cast<int>(fy * img.height), 0, img.height - 1)) *
                       img.width];
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            int mx = maskColumns_[x];
            std::uint32_t ma = mx < 0 ? 0 : maskRow[mx];
            // Leaving here on zero alpha also keeps the divisions below from dividing by zero.
            if (a == 0 || ma == 0) {
                row[x] = 0;
                continue;
            }
            // Divides the alpha out with rounding: a red of 100 at alpha 128 gives (25500 + 64) /
            // 128 = 199. The limit of 255 stops a channel from spilling into its neighbour when it
            // is larger than the alpha.
            if (a < 255) {
                std::uint32_t r = std::min(255u, (((p >> 16) & 0xff) * 255 + a / 2) / a);
                std::uint32_t g = std::min(255u, (((p >> 8) & 0xff) * 255 + a / 2) / a);
                std::uint32_t b = std::min(255u, ((p & 0xff) * 255 + a / 2) / a);
                p = r << 16 | g << 8 | b;
            }
            // The two alphas multiply with rounding: 128 and 128 give (16384 + 127) / 255 = 64.
            row[x] = ((a * ma + 127) / 255) << 24 | (p & 0xffffffu);
        }
    }
    // The composed pixels reach the texture only on unlocking, so this comes before the copy.
    SDL_UnlockTexture(mt.composed);
    SDL_Rect dst{x0, y0, w, h};
    SDL_RenderCopy(renderer_, mt.composed, nullptr, &dst);
}

// Returns false when the picture would be the same as the last one; nothing is then drawn or
// presented, and the frame counter stands still.
bool SdlDisplay::render(const Scene& scene) {
    gT0 = nowUs();
    building_.build(scene.root, scene.camera);
    int dw = 0, dh = 0;
    drawableSize(dw, dh);
    RectI area = ScreenAdapter::gameArea(dw, dh);
    // The last list can be compared only if nothing forced a redraw and the background colour and
    // area are unchanged.
    const bool sameFrame = !invalid_ && scene.clearColor == lastClear_ && area == lastArea_;
    if (sameFrame && building_.samePicture(last_)) {
        return false;
    }
    // Must be worked out before the swap, while last_ still holds the previous frame.
    const std::optional<SDL_Rect> part =
        sameFrame && keepsPicture_ ? changedRegion(last_, building_, area) : std::nullopt;
    // From here last_ is the frame being drawn and building_ the one before it.
    last_.swap(building_);
    invalid_ = false;
    lastClear_ = scene.clearColor;
    lastArea_ = area;
    ++framesDrawn_;

    const Color& c = scene.clearColor;
    if (part) {
        // Only where the frame changed: the background there, then everything over it, clipped.
        SDL_Rect vp{area.x, dh - area.y - area.h, area.w, area.h};
        SDL_RenderSetViewport(renderer_, &vp);
        // The clip counts from the viewport's corner, as the changed region does, so the viewport
        // is set first.
        SDL_RenderSetClipRect(renderer_, &*part);
        SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), 255);
        SDL_RenderFillRect(renderer_, &*part);
        copies_.setScreen(SDL_GetWindowSurface(window_), vp, *part);
        // Every item is sent again in order, and the clip limits what changes. The ground is left
        // alone here; the next whole frame checks it against its own list.
        for (const DrawItem& item : last_.items()) {
            drawItem(item, last_, 0, 0);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderPresent(renderer_);
        text_->trim(framesDrawn_);
        copies_.trim(framesDrawn_);
        if (gProfOn) {
            std::fprintf(stderr, "PARTIAL items=%zu\n", gProf.size());
            gProf.clear();
        }
        ++framesPartlyDrawn_;
        return true;
    }
    // The ground kept from earlier frames, when this one starts with its items; and where to
    // keep it anew, when more first items are drawn as in the last frame.
    const bool onGround = sameFrame && ground_.startsWith(last_);
    if (!onGround) {
        // The loops below start at ground_.size(), so a ground that is not laid down must not stay
        // counted.
        ground_.drop();
    }
    // building_ holds the previous frame since the swap, so this counts the first items drawn
    // alike in both.
    const std::size_t same = sameFrame ? SdlGround::samePrefix(building_, last_) : 0;
    // Reading the screen back has a cost, so a ground grows only in steps. With 100 items kept,
    // 110 alike change nothing and 124 save a new ground; 0 means not to save.
    const std::size_t keepAt = same >= ground_.size() + kGroundStep ? same : 0;

    SDL_RenderSetViewport(renderer_, nullptr);
    bool bars = area.w != dw || area.h != dh;
    // One pass over the screen: the bars' black first only when there are bars.
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    } else {
        SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), 255);
    }
    // Without bars, the kept ground covers the whole window and clearing would be wasted.
    if (bars || !onGround) {
        SDL_RenderClear(renderer_);
    }
    SDL_Rect vp{area.x, dh - area.y - area.h, area.w, area.h};
    SDL_RenderSetViewport(renderer_, &vp);
    if (onGround) {
        ground_.restore(area.w, area.h);
        ++framesOnGround_;
    } else if (bars) {
        SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), 255);
        SDL_Rect all{0, 0, area.w, area.h};
        SDL_RenderFillRect(renderer_, &all);
    }

    copies_.setScreen(SDL_GetWindowSurface(window_), vp, std::nullopt);
    // One flag for each mask, reset every whole frame.
    maskDone_.assign(last_.masks().size(), false);
    const auto& items = last_.items();
    if (keepCopies_) {
        // The copies this frame needs, made together (the renderer draws into one scratch
        // picture once rather than once a sprite).
        for (std::size_t i = ground_.size(); i < items.size(); ++i) {
            const DrawItem& item = items[i];
            // Only sprites that drawItem2() would try to draw from a copy are asked for. Masked
            // ones are left out, as they are drawn at another offset.
            if (item.kind == DrawKind::Sprite && item.mask < 0 && upright(item) &&
                item.color.a > 0) {
                if (SDL_Texture* t = texture(item.texture)) {
                    copies_.want(t, {item.source.x, item.source.y, item.source.w, item.source.h},
                                 wholePixels(item, 0, 0));
                }
            }
        }
        copies_.makeWanted(framesDrawn_);
    }
    for (std::size_t i = ground_.size(); i < items.size(); ++i) {
        // Saved before item keepAt is drawn, so the screen holds exactly the items before it. If
        // all the items match, the loop ends before reaching keepAt and nothing is saved.
        if (i == keepAt && keepAt > 0) {
            ground_.save(last_, keepAt, area.w, area.h);
        }
        const DrawItem& item = items[i];
        if (item.mask < 0) {
            drawItem(item, last_, 0, 0);
        } else if (!maskDone_[item.mask]) {
            // A masked layer is drawn as one picture where its first item falls.
            maskDone_[item.mask] = true;
            drawMasked(item.mask, last_, area);
        }
    }
    // The present time in the report runs from here, so it also includes both trims.
    double tp = nowUs();
    SDL_RenderPresent(renderer_);
    text_->trim(framesDrawn_);
    copies_.trim(framesDrawn_);
    if (gProfOn) {
        double total = 0;
        for (auto& r : gProf)
            total += r.us;
        double present = nowUs() - tp;
        std::fprintf(stderr,
                     "FRAME firstextra=0 items=%zu drawus=%.0f render=%.0f present=%.0f copies=%zu "
                     "ground=%zu of=%zu\n",
                     gProf.size(), total, nowUs() - gT0, present, copies_.count(), ground_.size(),
                     last_.items().size());
        double cat[6] = {0};
        int cnt[6] = {0};
        for (auto& r : gProf) {
            const DrawItem& i = r.it;
            // Sorts each draw for the report: 0 at its picture's own size, 1 stretched, 2 turned
            // or flipped, 3 geometry, 4 text. Stretched sprites over 14400 pixels move to 5, as
            // one of 130 × 130 does.
            int c = i.kind == DrawKind::Text                                             ? 4
                    : i.kind == DrawKind::Geometry                                       ? 3
                    : (i.angle != 0 || i.flipX || i.flipY)                               ? 2
                    : (std::lround(i.w) == i.source.w && std::lround(i.h) == i.source.h) ? 0
                                                                                         : 1;
            if (c == 1 && i.w * i.h > 120 * 120)
                c = 5;
            cat[c] += r.us;
            cnt[c]++;
        }
        std::fprintf(stderr,
                     "CAT blit=%.0f/%d scaled=%.0f/%d rot=%.0f/%d geom=%.0f/%d text=%.0f/%d "
                     "bigscaled=%.0f/%d\n",
                     cat[0], cnt[0], cat[1], cnt[1], cat[2], cnt[2], cat[3], cnt[3], cat[4], cnt[4],
                     cat[5], cnt[5]);
        // Lists single draws above 300 microseconds, or all of them when the total passes 1500 and
        // BONBON_PROF_ALL is set.
        for (auto& r : gProf)
            if (r.us > 300 || (total > 1500 && std::getenv("BONBON_PROF_ALL"))) {
                const DrawItem& i = r.it;
                std::fprintf(stderr,
                             "  %.0fus first=%.0f kind=%d tex=%u src=%dx%d dst=%.1fx%.1f ang=%.1f "
                             "a=%.2f verts=%u at=%.0f,%.0f\n",
                             r.us, r.us, (int)i.kind, i.texture, i.source.w, i.source.h, i.w, i.h,
                             i.angle, i.color.a, i.vertexCount, i.x, i.y);
            }
        gProf.clear();
    }
    return true;
}

Result<Image> SdlDisplay::capture() {
    int w = 0, h = 0;
    drawableSize(w, h);
    // SDL reads within the current viewport, so render()'s game area must be lifted to capture the
    // bars too.
    SDL_RenderSetViewport(renderer_, nullptr);
    Image out(w, h);
    // ABGR8888 is R, G, B, A in memory on a little-endian machine, as Image keeps them.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) !=
        0) {
        return Error{std::string("cannot read the screen: ") + SDL_GetError()};
    }
    // The alpha read back from a window says nothing useful, so each fourth byte is made opaque.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) {
        out.rgba[i] = 255;
    }
    return out;
}

Status SdlDisplay::screenshot(const std::string& path) {
    auto image = capture();
    if (!image) {
        return Error{image.error()};
    }
    Image& img = image.value();
    // The surface borrows the image's pixels without copying them, so `image` must live until the
    // surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32,
                                                        img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        return Error{std::string("screenshot: ") + SDL_GetError()};
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        return Error{"cannot write the screenshot " + path + ": " + IMG_GetError()};
    }
    return {};
}

}  // namespace bonbon
