/*
 * Selects sprites by name prefix, packs them into rows and paints the labelled cards onto one
 * cairo image that is saved as a PNG. The work takes two passes: the first measures, fixing each
 * row's range and height and the sheet's size, since the surface needs its size when it is
 * created. The second walks the same rows and draws. Both passes must derive a card's width in the
 * same way, or cards would run off the sheet. A prefix that matches nothing and a failed write
 * both come back as an Error.
 */
#include "art/gallery.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "art/atlas_builder.h"
#include "art/draw_kit.h"
#include "art/map_parts.h"
#include "art/sprite_catalogue.h"

namespace bonbon::art {

namespace {
constexpr int kColumns = 12;
constexpr int kLabelHeight = 16;
constexpr int kGap = 10;
}  // namespace

Result<bool> renderGallery(const std::filesystem::path& path, double density,
                           const std::string& prefix) {
    // The map part pictures are big: they are only shown when asked for by name.
    std::vector<SpriteSpec> parts;
    // Searching backwards from position 0 can only match at the start, so this is a starts-with
    // test: "map/part/03" loads the parts, plain "map" does not.
    if (prefix.rfind("map/part", 0) == 0) {
        for (int t = 0; t < kMapPartTemplates; ++t) {
            parts.push_back(mapPartSprite(t));
        }
    }
    // These point into the catalogue and into `parts`, so `parts` must be complete by now and must
    // not grow while they are in use.
    std::vector<const SpriteSpec*> shown;
    for (const std::vector<SpriteSpec>* list :
         {&spriteCatalogue(), static_cast<const std::vector<SpriteSpec>*>(&parts)}) {
        for (const auto& s : *list) {
            if (s.name.rfind(prefix, 0) == 0) {
                shown.push_back(&s);
            }
        }
    }
    if (shown.empty()) {
        return Error{fmt::format("no sprite starts with \"{0}\"", prefix)};
    }
    // Rows of up to kColumns cards; a card is as wide as the widest sprite of its row.
    struct Row {
        size_t first, count;
        int height;
    };
    std::vector<Row> rows;
    int sheetWidth = 0, sheetHeight = kGap;
    for (size_t i = 0; i < shown.size();) {
        Row row{i, 0, 0};
        int width = kGap;
        std::string family = shown[i]->name.substr(0, shown[i]->name.find('/'));
        while (i < shown.size() && row.count < kColumns) {
            const auto& s = *shown[i];
            int w = std::max(pixelsAt(s.width, density), 90);
            // The first card is taken whatever its width, so a sprite wider than the limit gets
            // its own row and `i` still advances. With 300-pixel cards six fit (10 + 6 * 310 =
            // 1870); a seventh would reach 2180.
            if (row.count > 0 && width + w + kGap > 1900) {
                break;
            }
            width += w + kGap;
            row.height = std::max(row.height, pixelsAt(s.height, density) + kLabelHeight);
            ++row.count;
            ++i;
        }
        rows.push_back(row);
        sheetWidth = std::max(sheetWidth, width);
        sheetHeight += row.height + kGap;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetWidth, sheetHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, sheetHeight);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.99, 0.93, 0.96);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.9, 0.92, 1.0);
    cairo_set_source(cr, bg);
    cairo_paint(cr);
    cairo_pattern_destroy(bg);
    int y = kGap;
    for (const auto& row : rows) {
        int x = kGap;
        for (size_t k = 0; k < row.count; ++k) {
            const auto& s = *shown[row.first + k];
            int pw = pixelsAt(s.width, density);
            int cardW = std::max(pw, 90);
            roundedRect(cr, x - 3, y - 3, cardW + 6, row.height + 4, 6);
            cairo_set_source_rgba(cr, 0.55, 0.45, 0.7, 0.14);
            cairo_fill(cr);
            // A sprite narrower than its card is centred: one of 40 pixels in a 90-pixel card
            // moves 25 to the right.
            drawSpriteAt(cr, s, density, x + (cardW - pw) / 2, y);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 10);
            cairo_set_source_rgb(cr, 0.25, 0.2, 0.3);
            cairo_move_to(cr, x, y + row.height - 4);
            cairo_show_text(cr, s.name.c_str());
            x += cardW + kGap;
        }
        y += row.height + kGap;
    }
    cairo_destroy(cr);
    // Cairo keeps the first error on the surface, so a failed creation is also reported here.
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        return Error{fmt::format("{0}: cannot write the gallery: {1}", path.string(),
                                 cairo_status_to_string(status))};
    }
    return true;
}

}  // namespace bonbon::art
