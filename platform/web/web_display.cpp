/*
 * Paints a scene by calling the page's canvas functions. render() builds the new draw list in
 * building_, compares it with the last painted one and, when something differs, swaps the two and
 * walks the items in order: an unmasked item goes straight to drawItem(), while the first item
 * under a mask hands that whole mask to drawMasked(). textures_ remembers the size of each live
 * texture, and both drawing and updating look there first, so a texture has to be created before
 * it is used.
 */
#include "platform/web/web_display.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "platform/screen_adapter.h"
#include "platform/web/web_js.h"

namespace bonbon {

namespace {

// Limits for the font size given to the page: a text scaled down to 1.3 pixels is still written at
// 4, one scaled up to 400 at 256.
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;

// The numbers are what bonbon_draw_text takes as `face`. They are spelled out instead of cast, so
// reordering FontFace does not change what the page receives.
int faceCode(FontFace face) {
    switch (face) {
        case FontFace::Auto:
            return 0;
        case FontFace::Sans:
            return 1;
        case FontFace::Chinese:
            return 2;
        case FontFace::Display:
            return 3;
    }
    return 0;
}

int alignCode(TextAlign align) {
    return align == TextAlign::Left ? 0 : align == TextAlign::Right ? 2 : 1;
}

}  // namespace

// Ids count up from 1, which leaves 0 free to mean failure; a refused picture uses up no id.
TextureId WebDisplay::createTexture(const Image& image) {
    if (image.width <= 0 || image.height <= 0) {
        log::error("cannot make a texture of an empty picture");
        return 0;
    }
    const TextureId id = next_++;
    bonbon_texture_set(id, image.width, image.height, image.rgba.data());
    textures_[id] = RectI{0, 0, image.width, image.height};
    return id;
}

// An unknown id and a changed size are refused alike, and the old pixels stay.
void WebDisplay::updateTexture(TextureId id, const Image& image) {
    auto it = textures_.find(id);
    if (it == textures_.end() || it->second.w != image.width || it->second.h != image.height) {
        log::error("texture {0} cannot take a picture of another size", id);
        return;
    }
    bonbon_texture_set(id, image.width, image.height, image.rgba.data());
    // Draw items name a texture by id, so new pixels under an old id need not show in the list
    // comparison; without this flag render() could keep the old picture.
    invalid_ = true;
}

void WebDisplay::releaseTexture(TextureId id) {
    // An id that is unknown or already released erases nothing, so the page is told of a release
    // only once.
    if (textures_.erase(id) > 0) {
        bonbon_texture_release(id);
    }
}

void WebDisplay::drawableSize(int& w, int& h) const {
    bonbon_canvas_size(&w, &h);
}

RectI WebDisplay::gameArea() const {
    int w = 0, h = 0;
    drawableSize(w, h);
    return ScreenAdapter::gameArea(w, h);
}

void WebDisplay::drawItem(const DrawItem& item, const DrawList& list) {
    const Color& c = item.color;
    switch (item.kind) {
        case DrawKind::Sprite:
            // A sprite whose texture was released, or never made (id 0), is left out and the rest
            // of the frame goes on.
            if (!textures_.contains(item.texture)) {
                return;
            }
            // The flip argument is a pair of bits: 1 for X, 2 for Y, so 3 turns both.
            bonbon_draw_sprite(item.texture, item.source.x, item.source.y, item.source.w,
                               item.source.h, item.x, item.y, item.w, item.h, item.px, item.py,
                               item.angle, (item.flipX ? 1 : 0) | (item.flipY ? 2 : 0), c.r, c.g,
                               c.b, c.a);
            return;
        case DrawKind::Text: {
            const TextStyle& s = item.text->style;
            const int size = std::clamp(static_cast<int>(std::lround(item.pixelSize)),
                                        kMinPixelSize, kMaxPixelSize);
            // The box and the outline in pixels of this size, as the desktop measures them.
            const float perUnit = s.size > 0 ? item.pixelSize / s.size : 0;
            // A style of size 40 drawn at 20 pixels has perUnit 0.5, so its 600 by 80 box goes
            // over as 300 by 40. The guard against size 0 avoids a division by zero.
            bonbon_draw_text(item.text->text.c_str(), static_cast<float>(size), alignCode(s.align),
                             faceCode(s.face), s.box.x * perUnit, s.box.y * perUnit, s.outline,
                             s.outlineColor.r, s.outlineColor.g, s.outlineColor.b, s.color.r,
                             s.color.g, s.color.b, item.x, item.y, item.angle, c.r, c.g, c.b, c.a);
            return;
        }
        case DrawKind::Geometry: {
            // The buffer is a member so that its memory is reused from one item to the next. Each
            // vertex adds eight floats, so 6 vertices make 48, but the count passed on is 6.
            vertices_.clear();
            for (std::uint32_t i = 0; i < item.vertexCount; ++i) {
                const DrawVertex& v = list.vertices()[item.firstVertex + i];
                vertices_.insert(vertices_.end(),
                                 {v.x, v.y, v.color.r, v.color.g, v.color.b, v.color.a, v.u, v.v});
            }
            bonbon_draw_triangles(vertices_.data(), static_cast<int>(item.vertexCount));
            return;
        }
    }
}

// Every item under mask `m` is drawn into a layer of its own, which the mask's alpha then cuts
// and which is laid over the picture where the mask's first item falls.
void WebDisplay::drawMasked(int m, const DrawList& list, const RectI& area) {
    const DrawMask& dm = list.masks()[m];
    // The bounds are rounded outwards and then cut to the game area, so partly covered edge pixels
    // are kept: x 10.4 with width 20 gives 10 to 31.
    const int x0 = std::max(0, static_cast<int>(std::floor(dm.rect.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(dm.rect.y)));
    const int x1 = std::min(area.w, static_cast<int>(std::ceil(dm.rect.x + dm.rect.w)));
    const int y1 = std::min(area.h, static_cast<int>(std::ceil(dm.rect.y + dm.rect.h)));
    const AlphaImage& img = dm.mask->image;
    // Returning here, before the layer is opened, keeps begin and end paired. Nothing under such a
    // mask is drawn.
    if (x1 <= x0 || y1 <= y0 || img.width <= 0 || img.height <= 0) {
        return;
    }
    bonbon_layer_begin(x0, y0, x1 - x0, y1 - y0);
    // The whole list is searched because items of one mask need not stand next to each other;
    // their order among themselves is kept.
    for (const DrawItem& item : list.items()) {
        if (item.mask == m) {
            drawItem(item, list);
        }
    }
    // The mask's rectangle goes over unrounded and uncut, unlike the layer's bounds, so a mask
    // partly outside the area is not squeezed into its visible part.
    bonbon_layer_end(reinterpret_cast<std::uintptr_t>(dm.mask), dm.version, img.alpha.data(),
                     img.width, img.height, dm.rect.x, dm.rect.y, dm.rect.w, dm.rect.h);
}

bool WebDisplay::render(const Scene& scene) {
    building_.build(scene.root, scene.camera);
    int dw = 0, dh = 0;
    drawableSize(dw, dh);
    const RectI area = ScreenAdapter::gameArea(dw, dh);
    // invalid_ starts true, so the first frame is painted. The area is compared too, because a
    // resized canvas needs painting even when the list is equal.
    if (!invalid_ && scene.clearColor == lastClear_ && area == lastArea_ &&
        building_.samePicture(last_)) {
        return false;
    }
    // Swapping avoids copying the list; building_ now holds the old one until the next build. From
    // here on the items must be read from last_.
    last_.swap(building_);
    invalid_ = false;
    lastClear_ = scene.clearColor;
    lastArea_ = area;
    ++framesDrawn_;
    const Color& c = scene.clearColor;
    // The area's origin is its bottom-left corner; the canvas counts from the top.
    bonbon_frame_begin(area.x, dh - area.y - area.h, area.w, area.h, c.r, c.g, c.b);
    maskDone_.assign(last_.masks().size(), false);
    for (const DrawItem& item : last_.items()) {
        if (item.mask < 0) {
            drawItem(item, last_);
        } else if (!maskDone_[item.mask]) {
            // The mask's later items find this flag set and are skipped, as drawMasked() has
            // already drawn them all.
            maskDone_[item.mask] = true;
            drawMasked(item.mask, last_, area);
        }
    }
    return true;
}

Status WebDisplay::screenshot(const std::string& path) {
    if (bonbon_canvas_png(path.c_str()) == 0) {
        return Error{"cannot write the screenshot " + path};
    }
    return {};
}

}  // namespace bonbon
