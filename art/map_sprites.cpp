// The map's shared sprites: level nodes (passed, next, closed), the marker for the levels
// still to come and the opening effect of a newly opened node. The part pictures themselves
// are drawn on demand (map_parts.h).
#include <fmt/format.h>

#include <cmath>

#include "art/sprite_catalogue.h"
#include "art/sweet_shapes.h"

namespace bonbon::art {

namespace {

constexpr int kNode = 64;

void drawNode(cairo_t* cr, double s, int kind) {
    // 0 passed (pink sweet), 1 next to play (glowing gold), 2 closed (grey with a lock).
    if (kind == 1) {
        radialGlow(cr, s / 2, s / 2, s / 2, hex(0xFFF2A0), 0.9);
    }
    Rgb c = kind == 0 ? hex(0xFF6FB5) : kind == 1 ? hex(0xFFC81E) : hex(0xB8B2C8);
    auto disc = [s](cairo_t* k) { circlePath(k, s / 2, s * 0.48, s * 0.36); };
    Gloss g;
    g.outline = s * 0.045;
    g.shadowDy = s * 0.05;
    glossyFill(cr, disc, c, s / 2, s * 0.48, s * 0.36, g);
    circlePath(cr, s / 2, s * 0.48, s * 0.27);
    setColour(cr, {1, 1, 1}, kind == 2 ? 0.3 : 0.45);
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
    if (kind == 2) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, s / 2, s * 0.78, s * 0.07, 3.14159, 2 * 3.14159);
        setColour(cr, hex(0x4A4F5C));
        cairo_set_line_width(cr, s * 0.03);
        cairo_stroke(cr);
        roundedRect(cr, s * 0.42, s * 0.78, s * 0.16, s * 0.12, s * 0.03);
        setColour(cr, hex(0xF2B82A));
        cairo_fill(cr);
    }
}

void drawComing(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, w / 2 - 4, h * 0.6, 8, h * 0.4);
    setColour(cr, hex(0x9A6430));
    cairo_fill(cr);
    auto board = [w, h](cairo_t* k) { roundedRect(k, 6, 6, w - 12, h * 0.62, 14); };
    Gloss g;
    g.outline = 3;
    g.shadowDy = 3;
    g.highlight = 0.4;
    glossyFill(cr, board, hex(0xD8A05A), w / 2, h * 0.35, w / 2, g);
    double size = fitTextSize(cr, "More levels soon", h * 0.22 / 0.73, w - 40) * 0.73;
    outlinedText(cr, "More levels soon", w / 2, h * 0.36, size, {1, 1, 1}, hex(0xFFF0D0),
                 hex(0x6A3A18), 2.5);
}

void drawOpenFx(cairo_t* cr, double s) {
    radialGlow(cr, s / 2, s / 2, s / 2, hex(0xFFF6C0), 0.95);
    rays(cr, s / 2, s / 2, s * 0.1, s / 2, 16, s * 0.06, {1, 1, 1}, 0.9);
    for (int i = 0; i < 6; ++i) {
        double a = i * 3.14159 / 3;
        starPath(cr, s / 2 + s * 0.34 * std::cos(a), s / 2 + s * 0.34 * std::sin(a), s * 0.06,
                 s * 0.02, 4);
        setColour(cr, sweetColour(i + 1));
        cairo_fill(cr);
    }
}

}  // namespace

void addMapSprites(std::vector<SpriteSpec>& out) {
    const char* nodes[] = {"passed", "next", "closed"};
    for (int k = 0; k < 3; ++k) {
        out.push_back(pixelSprite(fmt::format("map/node/{0}", nodes[k]), kNode, kNode,
                                  [k](cairo_t* cr, double w, double) { drawNode(cr, w, k); }));
    }
    out.push_back(pixelSprite("map/coming", 240, 110, drawComing));
    out.push_back(pixelSprite("map/open_fx", 128, 128,
                              [](cairo_t* cr, double w, double) { drawOpenFx(cr, w); }));
}

}  // namespace bonbon::art
