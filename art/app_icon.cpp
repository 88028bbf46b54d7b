#include "art/app_icon.h"

#include <cairo.h>
#include <fmt/format.h>

#include "art/draw_kit.h"
#include "art/sprite_catalogue.h"

namespace bonbon::art {
namespace {

// The icon is laid out on a 100 × 100 square.
constexpr double kUnit = 100.0;
// The tile's inset from the edge and its corner radius: the shape icon themes expect.
constexpr double kInset = 4.0;
constexpr double kCorner = 22.0;

void drawIcon(cairo_t* cr) {
    // Make sure the catalogue exists before sprites are drawn by name.
    (void)spriteCatalogue();
    const auto tile = [](cairo_t* c) {
        roundedRect(c, kInset, kInset, kUnit - 2 * kInset, kUnit - 2 * kInset, kCorner);
    };
    softShadow(cr, tile, 1.6, 1.2, 0.30);
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, kInset, 0, kUnit - kInset);
    cairo_pattern_add_color_stop_rgb(bg, 0.0, 1.00, 0.72, 0.84);
    cairo_pattern_add_color_stop_rgb(bg, 1.0, 0.86, 0.34, 0.58);
    tile(cr);
    cairo_set_source(cr, bg);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bg);
    setColour(cr, hex(0x8e2456), 0.9);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    // A soft light in the upper half, so the tile reads as glossy candy too.
    radialGlow(cr, 42, 30, 40, Rgb{1, 1, 1}, 0.35);
    // Two sweets behind, one in front: the board's own pieces.
    drawNamed(cr, "piece/base/5", 8, 14, 44, 44);
    drawNamed(cr, "piece/base/3", 48, 14, 44, 44);
    drawNamed(cr, "piece/base/1", 22, 38, 56, 56);
}

}  // namespace

Result<bool> renderAppIcon(const std::filesystem::path& path, int size) {
    if (size <= 0) {
        return Error{fmt::format("icon size {0} is not a positive number of pixels", size)};
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / kUnit, size / kUnit);
    drawIcon(cr);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        return Error{fmt::format("{0}: cannot write the icon ({1})", path.string(),
                                 cairo_status_to_string(status))};
    }
    return true;
}

}  // namespace bonbon::art
