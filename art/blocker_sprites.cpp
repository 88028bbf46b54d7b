// Blockers: ice by layers, chocolate, marmalade, lock, stone, licorice, the multi-layer block
// and its layer leaves, the chocolate fountain, the 2 × 2 cake bomb and its eight slices,
// flower blocks and mulocks by layers left.
#include <fmt/format.h>

#include <cmath>

#include "art/sprite_catalogue.h"
#include "art/sweet_shapes.h"

namespace bonbon::art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Inset of a cell-filling blocker from its cell's edge.
constexpr double kInset = 0.07;
// Offsets of the eight cake slices from the cake's centre, in cells, y up (clockwise from
// the upper left); the board view places the slices at these offsets.
constexpr double kCakeSlices[8][2] = {{-0.61, 0.25}, {-0.26, 0.64}, {0.25, 0.62},   {0.61, 0.27},
                                      {0.61, -0.25}, {0.26, -0.63}, {-0.25, -0.63}, {-0.6, -0.25}};
// Layers of the blockers drawn per layer count.
constexpr int kMaxMultiLayers = 5;
constexpr int kMaxFlowerLayers = 3;
constexpr int kMaxMulockLayers = 3;

void cellBlock(cairo_t* cr) {
    roundedRect(cr, kInset, kInset, 1 - 2 * kInset, 1 - 2 * kInset, 0.16);
}

// Ice: a clear sheet of glass over the cell, frosted along its rim and clear in the middle so
// that the piece under it keeps its colour; two layers frost a wider rim, with crystals in the
// corners.
void drawIce(cairo_t* cr, int layers) {
    bool thick = layers >= 2;
    double frost = thick ? 0.17 : 0.11;  // width of the frosted rim
    cairo_save(cr);
    cellBlock(cr);
    cairo_pattern_t* body =
        cairo_pattern_create_radial(0.5, 0.5, 0.5 - frost - 0.12, 0.5, 0.5, 0.62);
    Rgb tint = hex(0xD6F0FF);
    cairo_pattern_add_color_stop_rgba(body, 0, tint.r, tint.g, tint.b, thick ? 0.1 : 0.06);
    cairo_pattern_add_color_stop_rgba(body, 0.6, tint.r, tint.g, tint.b, thick ? 0.36 : 0.3);
    cairo_pattern_add_color_stop_rgba(body, 1, 1, 1, 1, thick ? 0.82 : 0.7);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    setColour(cr, hex(0x4E9AD0));
    cairo_set_line_width(cr, 0.03);
    cairo_stroke(cr);
    // The bright inner edge of the sheet.
    roundedRect(cr, kInset + 0.03, kInset + 0.03, 1 - 2 * kInset - 0.06, 1 - 2 * kInset - 0.06,
                0.13);
    setColour(cr, {1, 1, 1}, 0.8);
    cairo_set_line_width(cr, 0.016);
    cairo_stroke(cr);
    // Glints in the upper left and lower right corners, kept out of the middle.
    cairo_set_line_width(cr, 0.022);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    polyline(cr, {{0.15, 0.32}, {0.32, 0.15}});
    polyline(cr, {{0.15, 0.44}, {0.22, 0.37}});
    polyline(cr, {{0.68, 0.85}, {0.85, 0.68}});
    cairo_stroke(cr);
    if (thick) {
        // The second layer: an inner frame of frost and a crystal in each corner.
        roundedRect(cr, 0.19, 0.19, 0.62, 0.62, 0.1);
        setColour(cr, {1, 1, 1}, 0.45);
        cairo_set_line_width(cr, 0.022);
        cairo_stroke(cr);
        for (auto [x, y] : {std::pair{0.2, 0.2}, {0.8, 0.2}, {0.2, 0.8}, {0.8, 0.8}}) {
            starPath(cr, x, y, 0.065, 0.018, 6);
            setColour(cr, {1, 1, 1}, 0.95);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void drawChoco(cairo_t* cr) {
    Gloss g;
    g.outline = 0.035;
    g.shadowDy = 0.02;
    g.highlight = 0.3;
    glossyFill(cr, cellBlock, hex(0x7A4526), 0.5, 0.5, 0.48, g);
    // Four raised squares of a chocolate bar.
    for (int i = 0; i < 4; ++i) {
        double x = 0.14 + (i % 2) * 0.37, y = 0.14 + (i / 2) * 0.37;
        auto sq = [x, y](cairo_t* k) { roundedRect(k, x, y, 0.35, 0.35, 0.06); };
        Gloss s;
        s.outline = 0.02;
        s.shadow = false;
        s.highlight = 0.35;
        glossyFill(cr, sq, hex(0x8E5430), x + 0.17, y + 0.17, 0.2, s);
    }
}

void drawMarm(cairo_t* cr) {
    // Translucent jelly so the piece under it shows through.
    auto jelly = [](cairo_t* k) {
        curvedPath(k, 0.12, 0.2,
                   {{0.3, 0.04, 0.7, 0.04, 0.88, 0.2},
                    {0.98, 0.4, 0.98, 0.7, 0.86, 0.86},
                    {0.64, 0.98, 0.36, 0.98, 0.14, 0.86},
                    {0.02, 0.7, 0.02, 0.4, 0.12, 0.2}});
    };
    jelly(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(0.4, 0.35, 0.05, 0.5, 0.5, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.4, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.95, 0.45, 0.05, 0.7);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, hex(0xB8520A));
    cairo_set_line_width(cr, 0.035);
    cairo_stroke(cr);
    for (auto [x, y, r] : {std::tuple{0.26, 0.7, 0.05}, {0.74, 0.3, 0.04}, {0.7, 0.78, 0.03}}) {
        circlePath(cr, x, y, r);
        setColour(cr, {1, 0.95, 0.8}, 0.7);
        cairo_set_line_width(cr, 0.015);
        cairo_stroke(cr);
    }
    glossHighlight(cr, jelly, 0.5, 0.5, 0.44, 0.8);
}

void drawLock(cairo_t* cr) {
    // Two chains across the cell and a padlock in the middle.
    cairo_save(cr);
    for (int d = 0; d < 2; ++d) {
        constexpr int kLinks = 9;
        for (int i = 0; i < kLinks; ++i) {
            double t = 0.1 + i * 0.8 / (kLinks - 1);
            double x = d == 0 ? t : 1 - t, y = t;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, (d == 0 ? 1 : -1) * kPi / 4 + (i % 2) * kPi / 2);
            ellipsePath(cr, 0, 0, 0.075, 0.042);
            cairo_restore(cr);
            setColour(cr, hex(0x3E4450));
            cairo_set_line_width(cr, 0.05);
            cairo_stroke_preserve(cr);
            setColour(cr, hex(0xD4D9E2));
            cairo_set_line_width(cr, 0.026);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5, 0.46, 0.12, kPi, 2 * kPi);
    setColour(cr, hex(0x5A6070));
    cairo_set_line_width(cr, 0.07);
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0xC9CED6));
    cairo_set_line_width(cr, 0.04);
    cairo_stroke(cr);
    auto body = [](cairo_t* k) { roundedRect(k, 0.32, 0.46, 0.36, 0.3, 0.07); };
    Gloss g;
    g.outline = 0.03;
    glossyFill(cr, body, hex(0xF2B82A), 0.5, 0.6, 0.2, g);
    circlePath(cr, 0.5, 0.58, 0.04);
    cairo_rectangle(cr, 0.485, 0.58, 0.03, 0.09);
    setColour(cr, hex(0x5A3A10));
    cairo_fill(cr);
}

void drawStone(cairo_t* cr) {
    auto rock = [](cairo_t* k) { polygonPath(k, 0.5, 0.5, 0.47, 8, kPi / 8, 0.3); };
    Gloss g;
    g.outline = 0.035;
    g.shadowDy = 0.02;
    g.highlight = 0.35;
    glossyFill(cr, rock, hex(0x9A96A6), 0.5, 0.52, 0.46, g);
    cairo_set_line_width(cr, 0.022);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, hex(0x55525E));
    polyline(cr, {{0.3, 0.3}, {0.42, 0.44}, {0.38, 0.6}});
    polyline(cr, {{0.42, 0.44}, {0.6, 0.48}});
    polyline(cr, {{0.66, 0.7}, {0.74, 0.58}});
    cairo_stroke(cr);
    for (auto [x, y] : {std::pair{0.66, 0.32}, {0.3, 0.74}}) {
        circlePath(cr, x, y, 0.035);
        setColour(cr, hex(0x7E7A8A));
        cairo_fill(cr);
    }
}

void drawLicorice(cairo_t* cr) {
    auto disc = [](cairo_t* k) { circlePath(k, 0.5, 0.5, 0.4); };
    Gloss g;
    g.outline = 0.035;
    g.highlight = 0.45;
    glossyFill(cr, disc, hex(0x2A2230), 0.5, 0.5, 0.4, g);
    // The rolled spiral.
    cairo_save(cr);
    cairo_set_line_width(cr, 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, hex(0x4C3E56));
    for (int i = 0; i <= 60; ++i) {
        double a = i * 0.3, r = 0.02 + i * 0.0052;
        double x = 0.5 + r * std::cos(a), y = 0.5 + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    glossHighlight(cr, disc, 0.5, 0.5, 0.4, 0.5);
}

void drawMultiBlock(cairo_t* cr) {
    // A pink candy crate with a ribbon band.
    Gloss g;
    g.outline = 0.035;
    g.shadowDy = 0.02;
    glossyFill(cr, cellBlock, hex(0xF27BB0), 0.5, 0.5, 0.48, g);
    cairo_save(cr);
    cellBlock(cr);
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 0, 0.2 + i * 0.25, 1, 0.06);
    }
    setColour(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRect(cr, 0.2, 0.2, 0.6, 0.6, 0.1);
    setColour(cr, hex(0x9C2A62), 0.6);
    cairo_set_line_width(cr, 0.025);
    cairo_stroke(cr);
}

// The "leaf" of a multi-layer block: one green leaf per layer, fanned over the top.
void drawMultiLeaf(cairo_t* cr, int layers) {
    for (int i = 0; i < layers; ++i) {
        double spread = (i - (layers - 1) / 2.0) * 0.16;
        double angle = spread * 2.4;
        double x = 0.5 + spread, y = 0.2 + std::fabs(spread) * 0.3;
        auto leaf = [x, y, angle](cairo_t* k) { leafPath(k, x, y, 0.3, angle); };
        Gloss g;
        g.outline = 0.022;
        g.highlight = 0.45;
        glossyFill(cr, leaf, hex(0x4CC24A), x, y, 0.14, g);
    }
    // The count, for players who do not count leaves.
    outlinedText(cr, fmt::format("{0}", layers), 0.5, 0.62, 0.24, {1, 1, 1}, hex(0xFFE0F0),
                 hex(0x8A1E52), 0.016);
}

void drawChocoFountain(cairo_t* cr) {
    auto pot = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 0.14, 0.42);
        cairo_line_to(k, 0.86, 0.42);
        cairo_curve_to(k, 0.86, 0.74, 0.72, 0.92, 0.5, 0.92);
        cairo_curve_to(k, 0.28, 0.92, 0.14, 0.74, 0.14, 0.42);
        cairo_close_path(k);
    };
    Gloss g;
    g.outline = 0.035;
    glossyFill(cr, pot, hex(0xE6E2EE), 0.5, 0.64, 0.38, g);
    ellipsePath(cr, 0.5, 0.42, 0.36, 0.09);
    setColour(cr, hex(0x5A2E16));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x3A1A0A));
    cairo_set_line_width(cr, 0.03);
    cairo_stroke(cr);
    // The spout of chocolate rising and falling over the rim.
    auto jet = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 0.42, 0.42);
        cairo_curve_to(k, 0.4, 0.2, 0.44, 0.08, 0.5, 0.08);
        cairo_curve_to(k, 0.64, 0.08, 0.78, 0.2, 0.8, 0.5);
        cairo_curve_to(k, 0.74, 0.5, 0.72, 0.3, 0.6, 0.24);
        cairo_curve_to(k, 0.56, 0.26, 0.56, 0.34, 0.58, 0.42);
        cairo_close_path(k);
    };
    Gloss j;
    j.outline = 0.026;
    j.shadow = false;
    glossyFill(cr, jet, hex(0x7A4526), 0.55, 0.25, 0.2, j);
    cairo_set_line_width(cr, 0.03);
    setColour(cr, hex(0xB0A8C0));
    cairo_move_to(cr, 0.2, 0.6);
    cairo_curve_to(cr, 0.4, 0.66, 0.6, 0.66, 0.8, 0.6);
    cairo_stroke(cr);
}

// The cake, seen from a little above: a round strawberry cake cut in eight slices (separate
// sprites on top of this one), its side showing sponge and cream below the top, icing dripping
// over the edge, a cream rosette and a lit candle in the middle. Where a slice has gone the
// sponge inside shows.
constexpr double kCakeRadius = 0.84;      // of the top, in cells, around the cake's centre
constexpr double kCakeInner = 0.26;       // the slices start this far from the centre
constexpr double kCakeCellUnits = 0.975;  // the slice offsets are in board units of this size
Rgb cakeIcing() {
    return hex(0xFF8DB4);
}
Rgb cakeSponge() {
    return hex(0xF4C878);
}
Rgb cakeCream() {
    return hex(0xFFF6E6);
}

void drawCakePlate(cairo_t* cr) {
    // Unit: one cell; the sprite is 2 × 2 cells with the cake centre at (1, 1).
    // The side, below the top: sponge, a cream layer, then the icing's edge.
    struct Layer {
        double dy;
        Rgb colour;
    };
    for (Layer l : {Layer{0.12, shade(cakeSponge(), -0.12)}, Layer{0.08, cakeCream()},
                    Layer{0.045, cakeSponge()}}) {
        circlePath(cr, 1, 1 + l.dy, kCakeRadius);
        setColour(cr, l.colour);
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x9A5A3A));
        cairo_set_line_width(cr, 0.025);
        cairo_stroke(cr);
    }
    // The top: the sponge inside, with a ring of cream where the slices' edges are.
    auto top = [](cairo_t* k) { circlePath(k, 1, 1, kCakeRadius); };
    Gloss g;
    g.outline = 0.03;
    g.highlight = 0.2;
    g.shadow = false;
    glossyFill(cr, top, cakeSponge(), 1, 1, kCakeRadius, g);
    cairo_save(cr);
    top(cr);
    cairo_clip(cr);
    for (int i = 0; i < 14; ++i) {
        double a = i * 2.39996, r = kCakeRadius * 0.85 * std::sqrt((i + 0.5) / 14);
        circlePath(cr, 1 + r * std::cos(a), 1 + r * std::sin(a), 0.025);
        setColour(cr, shade(cakeSponge(), -0.25), 0.7);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Icing drips over the front edge.
    for (int i = 0; i < 7; ++i) {
        double a = kPi * (0.12 + 0.76 * i / 6.0);
        double x = 1 + kCakeRadius * std::cos(a), y = 1 + kCakeRadius * std::sin(a);
        double len = 0.05 + 0.05 * ((i * 3) % 4) / 3.0;
        roundedRect(cr, x - 0.045, y - 0.05, 0.09, 0.05 + len, 0.045);
        setColour(cr, cakeIcing());
        cairo_fill(cr);
    }
    // The centre: a cream rosette and the candle, lit.
    auto rosette = [](cairo_t* k) {
        starPath(k, 1, 1.04, kCakeInner + 0.03, kCakeInner - 0.04, 8);
    };
    Gloss r;
    r.outline = 0.02;
    r.highlight = 0.5;
    r.shadow = false;
    glossyFill(cr, rosette, cakeCream(), 1, 1.04, kCakeInner, r);
    auto candle = [](cairo_t* k) { roundedRect(k, 0.96, 0.84, 0.08, 0.2, 0.03); };
    Gloss c;
    c.outline = 0.018;
    c.highlight = 0.4;
    c.shadow = false;
    glossyFill(cr, candle, hex(0x7FD0FF), 1, 0.94, 0.1, c);
    cairo_save(cr);
    candle(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 0.025);
    setColour(cr, {1, 1, 1}, 0.9);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 0.94, 0.88 + i * 0.055);
        cairo_line_to(cr, 1.06, 0.84 + i * 0.055);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    radialGlow(cr, 1, 0.79, 0.1, hex(0xFFD040), 0.9);
    auto flame = [](cairo_t* k) { dropPath(k, 1, 0.79, 0.1); };
    Gloss f;
    f.outline = 0.012;
    f.highlight = 0.6;
    f.shadow = false;
    glossyFill(cr, flame, hex(0xFFB020), 1, 0.8, 0.05, f);
}

// Slice k of the cake: one eighth of the top, from near the centre to the edge, in pink icing
// with cut lines along its sides, a cream rosette and a cherry on its outer end.
void drawCakeSlice(cairo_t* cr, int k) {
    double ox = kCakeSlices[k][0], oy = kCakeSlices[k][1];
    double angle = std::atan2(-oy, ox);              // direction away from the centre, y down
    double d = std::hypot(ox, oy) / kCakeCellUnits;  // the cake's centre is at (-d, 0)
    cairo_translate(cr, 0.5, 0.5);
    cairo_rotate(cr, angle);
    constexpr double kHalf = kPi / 8;
    auto wedge = [d](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, -d, 0, kCakeRadius, -kHalf, kHalf);
        cairo_arc_negative(c, -d, 0, kCakeInner, kHalf, -kHalf);
        cairo_close_path(c);
    };
    Gloss g;
    g.outline = 0.03;
    g.highlight = 0.45;
    g.shadow = false;
    glossyFill(cr, wedge, cakeIcing(), 0.0, -0.05, 0.4, g);
    // Cut lines just inside both sides, in cream.
    cairo_save(cr);
    wedge(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 0.03);
    setColour(cr, cakeCream(), 0.85);
    for (int side : {-1, 1}) {
        double a = side * (kHalf - 0.05);
        cairo_move_to(cr, -d + kCakeInner * std::cos(a), kCakeInner * std::sin(a));
        cairo_line_to(cr, -d + kCakeRadius * std::cos(a), kCakeRadius * std::sin(a));
    }
    cairo_stroke(cr);
    // Sprinkles.
    for (int i = 0; i < 4; ++i) {
        double r = kCakeInner + (kCakeRadius - kCakeInner) * (0.25 + 0.17 * i);
        double a = (i % 2 ? 0.18 : -0.2);
        cairo_save(cr);
        cairo_translate(cr, -d + r * std::cos(a), r * std::sin(a));
        cairo_rotate(cr, i * 1.3);
        roundedRect(cr, -0.03, -0.011, 0.06, 0.022, 0.011);
        cairo_restore(cr);
        setColour(cr, i % 2 ? hex(0xFFF3A0) : hex(0x8ED8FF));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    double rx = -d + kCakeRadius - 0.13;
    auto cream = [rx](cairo_t* c) { starPath(c, rx, 0, 0.1, 0.07, 6); };
    Gloss cr2;
    cr2.outline = 0.018;
    cr2.highlight = 0.5;
    cr2.shadow = false;
    glossyFill(cr, cream, cakeCream(), rx, 0, 0.1, cr2);
    auto berry = [rx](cairo_t* c) { circlePath(c, rx - 0.01, -0.01, 0.065); };
    Gloss b;
    b.outline = 0.018;
    b.shadow = false;
    glossyFill(cr, berry, hex(0xD81E3A), rx - 0.01, -0.01, 0.065, b);
}

void drawFlower(cairo_t* cr, int layers) {
    Rgb petal = hex(0xFF7FB8);
    if (layers >= 3) {
        for (int i = 0; i < 8; ++i) {
            double a = i * kPi / 4 + kPi / 8;
            double x = 0.5 + 0.28 * std::cos(a), y = 0.5 + 0.28 * std::sin(a);
            auto p = [x, y, a](cairo_t* k) { leafPath(k, x, y, 0.3, a + kPi / 2); };
            Gloss g;
            g.outline = 0.024;
            g.highlight = 0.3;
            glossyFill(cr, p, shade(petal, -0.1), x, y, 0.14, g);
        }
    }
    if (layers >= 2) {
        for (int i = 0; i < 6; ++i) {
            double a = i * kPi / 3;
            double x = 0.5 + 0.2 * std::cos(a), y = 0.5 + 0.2 * std::sin(a);
            auto p = [x, y](cairo_t* k) { circlePath(k, x, y, 0.15); };
            Gloss g;
            g.outline = 0.024;
            g.highlight = 0.4;
            glossyFill(cr, p, petal, x, y, 0.15, g);
        }
    } else {
        // The last layer: a closed bud with two leaves.
        for (int side : {-1, 1}) {
            auto l = [side](cairo_t* k) { leafPath(k, 0.5 + side * 0.2, 0.66, 0.3, side * 1.0); };
            Gloss g;
            g.outline = 0.024;
            glossyFill(cr, l, hex(0x4CC24A), 0.5 + side * 0.2, 0.66, 0.14, g);
        }
        auto bud = [](cairo_t* k) { dropPath(k, 0.5, 0.44, 0.5); };
        Gloss g;
        g.outline = 0.03;
        glossyFill(cr, bud, petal, 0.5, 0.46, 0.24, g);
        return;
    }
    auto heart = [](cairo_t* k) { circlePath(k, 0.5, 0.5, 0.13); };
    Gloss g;
    g.outline = 0.026;
    glossyFill(cr, heart, hex(0xFFD23C), 0.5, 0.5, 0.13, g);
}

// Mulock: a big padlock cage; one keyhole per layer left.
void drawMulock(cairo_t* cr, int layers) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5, 0.38, 0.22, kPi, 2 * kPi);
    setColour(cr, hex(0x4A4F5C));
    cairo_set_line_width(cr, 0.1);
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0xD6DAE2));
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
    auto body = [](cairo_t* k) { roundedRect(k, 0.14, 0.36, 0.72, 0.56, 0.12); };
    Gloss g;
    g.outline = 0.035;
    glossyFill(cr, body, hex(0x8A5CE0), 0.5, 0.64, 0.36, g);
    for (int i = 0; i < layers; ++i) {
        double x = 0.5 + (i - (layers - 1) / 2.0) * 0.2;
        circlePath(cr, x, 0.6, 0.055);
        cairo_move_to(cr, x - 0.03, 0.62);
        cairo_line_to(cr, x + 0.03, 0.62);
        cairo_line_to(cr, x + 0.04, 0.76);
        cairo_line_to(cr, x - 0.04, 0.76);
        cairo_close_path(cr);
        setColour(cr, hex(0x2A1650));
        cairo_fill(cr);
    }
}

}  // namespace

void addBlockerSprites(std::vector<SpriteSpec>& out) {
    for (int layers = 1; layers <= 2; ++layers) {
        out.push_back(cellSprite(fmt::format("blocker/ice/{0}", layers), 1, 1,
                                 [layers](cairo_t* cr) { drawIce(cr, layers); }));
    }
    out.push_back(cellSprite("blocker/choco", 1, 1, drawChoco));
    out.push_back(cellSprite("blocker/marm", 1, 1, drawMarm));
    out.push_back(cellSprite("blocker/lock", 1, 1, drawLock));
    out.push_back(cellSprite("blocker/stone", 1, 1, drawStone));
    out.push_back(cellSprite("blocker/licorice", 1, 1, drawLicorice));
    out.push_back(cellSprite("blocker/multi", 1, 1, drawMultiBlock));
    for (int layers = 2; layers <= kMaxMultiLayers; ++layers) {
        out.push_back(cellSprite(fmt::format("blocker/multi_leaf/{0}", layers), 1, 1,
                                 [layers](cairo_t* cr) { drawMultiLeaf(cr, layers); }));
    }
    out.push_back(cellSprite("blocker/choco_fountain", 1, 1, drawChocoFountain));
    out.push_back(cellSprite("blocker/cake", 2, 2, drawCakePlate));
    for (int k = 0; k < 8; ++k) {
        out.push_back(cellSprite(fmt::format("blocker/cake_slice/{0}", k), 1, 1,
                                 [k](cairo_t* cr) { drawCakeSlice(cr, k); }));
    }
    for (int layers = 1; layers <= kMaxFlowerLayers; ++layers) {
        out.push_back(cellSprite(fmt::format("blocker/flower/{0}", layers), 1, 1,
                                 [layers](cairo_t* cr) { drawFlower(cr, layers); }));
    }
    for (int layers = 1; layers <= kMaxMulockLayers; ++layers) {
        out.push_back(cellSprite(fmt::format("blocker/mulock/{0}", layers), 1, 1,
                                 [layers](cairo_t* cr) { drawMulock(cr, layers); }));
    }
}

}  // namespace bonbon::art
