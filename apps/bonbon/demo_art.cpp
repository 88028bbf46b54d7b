/*
 * Draws a handful of simple pictures in memory with Cairo and adds them to a sprite atlas under
 * fixed names. Each picture goes through one helper that owns the Cairo surface and context, runs
 * a drawing callback at once and returns the pixels as an image. The round pieces take their base
 * colour from a small table that callers can also read by index.
 */
#include "apps/bonbon/demo_art.h"

#include <cairo.h>

#include <cmath>

#include "platform/cairo_image.h"

namespace bonbon::demo {
namespace {

constexpr int kCandyPixels = 96;
constexpr int kTilePixels = 100;
constexpr double kPi = 3.14159265358979;

// The callback runs before this returns, so it may capture locals by reference.
template <typename Draw>
Image paint(int w, int h, Draw draw) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    // The pixels are taken after the context is gone but before the surface that holds them is
    // destroyed.
    Image out = imageFromCairo(s);
    cairo_surface_destroy(s);
    return out;
}

}  // namespace

Color candyColor(int i) {
    static const Color colors[] = {Color::rgba8(232, 62, 62),  Color::rgba8(247, 160, 40),
                                   Color::rgba8(250, 220, 60), Color::rgba8(70, 190, 90),
                                   Color::rgba8(60, 130, 230), Color::rgba8(160, 80, 210)};
    // The double remainder wraps any index into 0..5, negatives too: -1 gives -1, then 5; 7 gives
    // 1.
    return colors[((i % 6) + 6) % 6];
}

void drawDemoArt(SpriteAtlas& atlas) {
    // A background is drawn for a view of 10.1 × 16 units (the screen fitting scales it up).
    atlas.add("bg",
              paint(101, 160,
                    [](cairo_t* cr) {
                        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 160);
                        cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.80, 0.88);
                        cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.78, 0.98);
                        cairo_set_source(cr, g);
                        cairo_paint(cr);
                        // The context holds its own reference to the pattern, so this drops only
                        // ours.
                        cairo_pattern_destroy(g);
                    }),
              10.0f);
    atlas.add("tile", paint(kTilePixels, kTilePixels, [](cairo_t* cr) {
                  cairo_set_source_rgba(cr, 0.20, 0.22, 0.45, 0.55);
                  cairo_rectangle(cr, 2, 2, kTilePixels - 4, kTilePixels - 4);
                  cairo_fill(cr);
              }));
    for (int i = 0; i < 6; ++i) {
        Color c = candyColor(i);
        atlas.add("candy" + std::to_string(i), paint(kCandyPixels, kCandyPixels, [&](cairo_t* cr) {
                      // 48 - 6 = 42 pixels, which leaves a clear rim of 6 around the disc.
                      double r = kCandyPixels / 2.0 - 6;
                      // The inner circle sits up and left of the centre, so the white highlight
                      // looks lit from that side.
                      cairo_pattern_t* g =
                          cairo_pattern_create_radial(kCandyPixels * 0.38, kCandyPixels * 0.35, 4,
                                                      kCandyPixels / 2.0, kCandyPixels / 2.0, r);
                      cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
                      cairo_pattern_add_color_stop_rgb(g, 0.35, c.r, c.g, c.b);
                      cairo_pattern_add_color_stop_rgb(g, 1, c.r * 0.6, c.g * 0.6, c.b * 0.6);
                      cairo_set_source(cr, g);
                      cairo_arc(cr, kCandyPixels / 2.0, kCandyPixels / 2.0, r, 0, 2 * kPi);
                      cairo_fill(cr);
                      cairo_pattern_destroy(g);
                  }));
    }
    atlas.add("spark", paint(24, 24, [](cairo_t* cr) {
                  cairo_pattern_t* g = cairo_pattern_create_radial(12, 12, 0, 12, 12, 12);
                  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 1);
                  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.6, 0);
                  // Past the last stop the gradient goes on with alpha 0, so painting the whole
                  // square leaves the corners clear.
                  cairo_set_source(cr, g);
                  cairo_paint(cr);
                  cairo_pattern_destroy(g);
              }));
}

}  // namespace bonbon::demo
