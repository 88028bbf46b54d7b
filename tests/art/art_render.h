// Test helpers: draw one sprite alone, unclipped, with a free margin around its box.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "art/atlas_builder.h"
#include "art/sprite_catalogue.h"

namespace bonbon::art::test {

// Pixels lie row by row with no padding, each a 32-bit cairo ARGB32 value: alpha in the top byte,
// colour already multiplied by it.
struct Rendered {
    int width = 0, height = 0;  // whole picture, margin included
    int margin = 0;
    int boxW = 0, boxH = 0;  // the sprite's box inside the margin
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
    bool inBox(int x, int y) const {
        return x >= margin && y >= margin && x < margin + boxW && y < margin + boxH;
    }
};

// Draws `spec` at `density` with its box at (margin, margin), without clipping.
inline Rendered renderAlone(const SpriteSpec& spec, double density, int margin) {
    Rendered r;
    r.margin = margin;
    r.boxW = pixelsAt(spec.width, density);
    r.boxH = pixelsAt(spec.height, density);
    r.width = r.boxW + 2 * margin;
    r.height = r.boxH + 2 * margin;
    // Cairo draws straight into this vector, so it gets its full size first and must not be
    // resized while the surface lives. The zeros make the ground transparent.
    r.pixels.assign(static_cast<size_t>(r.width) * r.height, 0);
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(r.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, r.width, r.height, r.width * 4);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, margin, margin);
    // The scale comes from the box in whole pixels, not from the density, so that the sprite's
    // edges meet the box's even where width times density is no whole number.
    cairo_scale(cr, static_cast<double>(r.boxW) / spec.width,
                static_cast<double>(r.boxH) / spec.height);
    spec.draw(cr, spec.width, spec.height);
    cairo_destroy(cr);
    // Flushing ends cairo's pending drawing, so that the pixels are complete before they are read.
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    return r;
}

// Draws several sprites of one size on top of each other, the first lowest.
inline Rendered renderStack(const std::vector<const SpriteSpec*>& specs, double density) {
    // The list must not be empty, as the first sprite sets the box. The margin stays 0, so
    // whatever is drawn outside the box is lost.
    Rendered r;
    r.boxW = pixelsAt(specs.front()->width, density);
    r.boxH = pixelsAt(specs.front()->height, density);
    r.width = r.boxW;
    r.height = r.boxH;
    r.pixels.assign(static_cast<size_t>(r.width) * r.height, 0);
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(r.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, r.width, r.height, r.width * 4);
    cairo_t* cr = cairo_create(s);
    for (const SpriteSpec* spec : specs) {
        // Save and restore keep one sprite's scale from multiplying into the next one's.
        cairo_save(cr);
        cairo_scale(cr, static_cast<double>(r.boxW) / spec->width,
                    static_cast<double>(r.boxH) / spec->height);
        spec->draw(cr, spec->width, spec->height);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    return r;
}

// Null when no sprite has that name; callers check before they dereference.
inline const SpriteSpec* findSpec(const std::string& name) {
    for (const auto& s : spriteCatalogue()) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

}  // namespace bonbon::art::test
