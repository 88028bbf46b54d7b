// Pieces: ordinary sweets, line pieces, wrapped pieces (both stages), colour bomb, fish, key,
// coconut wheel, gift, pepper bomb, ingredients and the overlays the piece views switch on
// ("wheel" of a chameleon, "plus5" of a time piece, "star" of a lucky piece).
#include <fmt/format.h>

#include <cmath>

#include "art/sprite_catalogue.h"
#include "art/sweet_shapes.h"

namespace bonbon::art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Size of an ordinary sweet within its cell.
constexpr double kSweetSize = 0.80;
// Stripes across a line piece.
constexpr int kStripeCount = 4;

void drawBase(cairo_t* cr, int c) {
    drawSweet(cr, c, 0.5, 0.5, kSweetSize);
}

// Line piece: the sweet with white bands running the way the piece sweeps.
void drawLine(cairo_t* cr, int c, bool horizontal) {
    drawBase(cr, c);
    auto path = [&](cairo_t* k) { sweetPath(k, c, 0.5, 0.5, kSweetSize); };
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    double band = 0.8 / (kStripeCount * 2);
    for (int i = 0; i < kStripeCount; ++i) {
        double at = 0.1 + band * (2 * i + 0.5);
        if (horizontal) {
            cairo_rectangle(cr, 0, at, 1, band);
        } else {
            cairo_rectangle(cr, at, 0, band, 1);
        }
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.78);
    cairo_fill(cr);
    cairo_restore(cr);
    // Re-draw the outline and gloss over the bands.
    path(cr);
    setColour(cr, shade(sweetColour(c), -0.62));
    cairo_set_line_width(cr, 0.036);
    cairo_stroke(cr);
    glossHighlight(cr, path, 0.5, 0.5, 0.4, 0.6);
    // Arrow tips on the sweep axis.
    cairo_save(cr);
    setColour(cr, {1, 1, 1}, 0.95);
    for (int side : {-1, 1}) {
        double tip = 0.5 + side * 0.47, base = 0.5 + side * 0.39;
        if (horizontal) {
            cairo_move_to(cr, tip, 0.5);
            cairo_line_to(cr, base, 0.44);
            cairo_line_to(cr, base, 0.56);
        } else {
            cairo_move_to(cr, 0.5, tip);
            cairo_line_to(cr, 0.44, base);
            cairo_line_to(cr, 0.56, base);
        }
        cairo_close_path(cr);
    }
    cairo_fill_preserve(cr);
    setColour(cr, shade(sweetColour(c), -0.62));
    cairo_set_line_width(cr, 0.02);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The wrapper of a wrapped piece: a glossy square with twisted ends left and right.
void wrapperPath(cairo_t* cr) {
    roundedRect(cr, 0.2, 0.2, 0.6, 0.6, 0.13);
}

void drawWrapper(cairo_t* cr, int c, bool primed) {
    Rgb body = sweetColour(c);
    Rgb paper = primed ? mix(shade(body, 0.3), hex(0xFFE070), 0.3) : shade(body, 0.1);
    // Twisted ends.
    for (int side : {-1, 1}) {
        auto tw = [side](cairo_t* k) {
            double x0 = 0.5 + side * 0.26, x1 = 0.5 + side * 0.43;
            cairo_new_sub_path(k);
            cairo_move_to(k, x0, 0.44);
            cairo_curve_to(k, x0 + side * 0.08, 0.40, x1 - side * 0.02, 0.22, x1, 0.28);
            cairo_curve_to(k, x1 + side * 0.02, 0.4, x1 + side * 0.02, 0.6, x1, 0.72);
            cairo_curve_to(k, x1 - side * 0.02, 0.78, x0 + side * 0.08, 0.60, x0, 0.56);
            cairo_close_path(k);
        };
        Gloss g;
        g.outline = 0.03;
        g.highlight = 0.4;
        glossyFill(cr, tw, paper, 0.5 + side * 0.38, 0.5, 0.2, g);
    }
    Gloss g;
    g.outline = 0.036;
    g.highlight = 0.7;
    glossyFill(cr, wrapperPath, paper, 0.5, 0.5, 0.32, g);
    // Paper folds: two soft diagonal creases.
    cairo_save(cr);
    wrapperPath(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 0.025);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_move_to(cr, 0.2, 0.3);
    cairo_line_to(cr, 0.34, 0.2);
    cairo_move_to(cr, 0.66, 0.8);
    cairo_line_to(cr, 0.8, 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
    drawSweet(cr, c, 0.5, 0.5, primed ? 0.46 : 0.42);
}

void drawWrap(cairo_t* cr, int c) {
    drawWrapper(cr, c, false);
}

// Second stage: a burning hot wrapper, lit from within, with sparks around it.
void drawWrap2(cairo_t* cr, int c) {
    radialGlow(cr, 0.5, 0.5, 0.5, hex(0xFFF4B0), 1.0);
    rays(cr, 0.5, 0.5, 0.2, 0.5, 12, 0.1, {1, 0.95, 0.6}, 1.0, kPi / 12);
    drawWrapper(cr, c, true);
    radialGlow(cr, 0.5, 0.5, 0.3, {1, 1, 0.9}, 0.7);
}

// Colour bomb: a dark chocolate ball dotted with sprinkles of all six colours.
void drawDelux(cairo_t* cr) {
    auto ball = [](cairo_t* k) { circlePath(k, 0.5, 0.5, 0.38); };
    Gloss g;
    g.outline = 0.035;
    g.highlight = 0.55;
    glossyFill(cr, ball, hex(0x5A3320), 0.5, 0.5, 0.38, g);
    // Sprinkles in a fixed, even spread (golden angle).
    cairo_save(cr);
    ball(cr);
    cairo_clip(cr);
    constexpr int kSprinkles = 22;
    for (int i = 0; i < kSprinkles; ++i) {
        double a = i * 2.39996, r = 0.33 * std::sqrt((i + 0.5) / kSprinkles);
        double x = 0.5 + r * std::cos(a), y = 0.5 + r * std::sin(a);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a * 1.7);
        roundedRect(cr, -0.045, -0.016, 0.09, 0.032, 0.016);
        Rgb s = sweetColour(i % kColourCount + 1);
        setColour(cr, shade(s, 0.15));
        cairo_fill_preserve(cr);
        setColour(cr, shade(s, -0.5), 0.8);
        cairo_set_line_width(cr, 0.008);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    glossHighlight(cr, ball, 0.5, 0.5, 0.38, 0.7);
}

void fishPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0.12, 0.5);
    cairo_curve_to(cr, 0.22, 0.24, 0.56, 0.2, 0.72, 0.44);
    cairo_line_to(cr, 0.9, 0.28);
    cairo_curve_to(cr, 0.86, 0.42, 0.86, 0.58, 0.9, 0.72);
    cairo_line_to(cr, 0.72, 0.56);
    cairo_curve_to(cr, 0.56, 0.8, 0.22, 0.76, 0.12, 0.5);
    cairo_close_path(cr);
}

void drawFish(cairo_t* cr, int c) {
    Gloss g;
    g.outline = 0.036;
    glossyFill(cr, fishPath, sweetColour(c), 0.45, 0.5, 0.34, g);
    // Fin, gill and eye.
    cairo_set_line_width(cr, 0.025);
    setColour(cr, shade(sweetColour(c), -0.55));
    cairo_arc(cr, 0.34, 0.5, 0.12, -0.9, 0.9);
    cairo_stroke(cr);
    circlePath(cr, 0.24, 0.44, 0.055);
    setColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    setColour(cr, shade(sweetColour(c), -0.7));
    cairo_set_line_width(cr, 0.015);
    cairo_stroke(cr);
    circlePath(cr, 0.23, 0.445, 0.026);
    setColour(cr, hex(0x221428));
    cairo_fill(cr);
    // A small version of the colour's own silhouette on the flank.
    drawSweet(cr, c, 0.52, 0.5, 0.2);
}

void keyPath(cairo_t* cr) {
    circlePath(cr, 0.3, 0.5, 0.2);
    roundedRect(cr, 0.42, 0.44, 0.46, 0.12, 0.05);
    roundedRect(cr, 0.66, 0.5, 0.08, 0.2, 0.03);
    roundedRect(cr, 0.78, 0.5, 0.08, 0.16, 0.03);
}

void drawKey(cairo_t* cr, int c) {
    Rgb gold = mix(sweetColour(c), hex(0xFFE08A), 0.25);
    Gloss g;
    g.outline = 0.034;
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    glossyFill(cr, keyPath, gold, 0.45, 0.5, 0.36, g);
    cairo_restore(cr);
    // The bow's hole shows the colour's silhouette.
    drawSweet(cr, c, 0.3, 0.5, 0.22);
}

// Coconut wheel: a brown rolling wheel with white flesh and dark spokes.
void drawCoconut(cairo_t* cr) {
    auto rim = [](cairo_t* k) { circlePath(k, 0.5, 0.5, 0.4); };
    Gloss g;
    g.outline = 0.035;
    g.highlight = 0.5;
    glossyFill(cr, rim, hex(0x8A5530), 0.5, 0.5, 0.4, g);
    circlePath(cr, 0.5, 0.5, 0.29);
    setColour(cr, hex(0xFFF6E8));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x5C3218));
    cairo_set_line_width(cr, 0.025);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.04);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3;
        cairo_move_to(cr, 0.5 + 0.08 * std::cos(a), 0.5 + 0.08 * std::sin(a));
        cairo_line_to(cr, 0.5 + 0.27 * std::cos(a), 0.5 + 0.27 * std::sin(a));
    }
    setColour(cr, hex(0xB07A4A));
    cairo_stroke(cr);
    circlePath(cr, 0.5, 0.5, 0.09);
    setColour(cr, hex(0x6B3A1E));
    cairo_fill(cr);
    glossHighlight(cr, rim, 0.5, 0.5, 0.4, 0.5);
}

// Gift: a glossy box of the colour with a white ribbon and bow.
void drawGift(cairo_t* cr, int c) {
    auto box = [](cairo_t* k) { roundedRect(k, 0.17, 0.3, 0.66, 0.54, 0.1); };
    Gloss g;
    g.outline = 0.036;
    glossyFill(cr, box, sweetColour(c), 0.5, 0.57, 0.34, g);
    cairo_save(cr);
    box(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0.44, 0, 0.12, 1);
    cairo_rectangle(cr, 0, 0.46, 1, 0.1);
    setColour(cr, {1, 0.97, 0.9});
    cairo_fill(cr);
    cairo_restore(cr);
    box(cr);
    setColour(cr, shade(sweetColour(c), -0.62));
    cairo_set_line_width(cr, 0.036);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        auto loop = [side](cairo_t* k) { ellipsePath(k, 0.5 + side * 0.12, 0.24, 0.12, 0.08); };
        Gloss bow;
        bow.outline = 0.028;
        bow.highlight = 0.4;
        glossyFill(cr, loop, {1, 0.97, 0.9}, 0.5 + side * 0.12, 0.24, 0.12, bow);
    }
    circlePath(cr, 0.5, 0.27, 0.05);
    setColour(cr, {1, 0.9, 0.75});
    cairo_fill_preserve(cr);
    setColour(cr, shade(sweetColour(c), -0.62));
    cairo_set_line_width(cr, 0.02);
    cairo_stroke(cr);
    drawSweet(cr, c, 0.5, 0.65, 0.2);
}

// Pepper bomb: a round chilli of the colour with a green stalk; the countdown digits sit on
// its belly (child "txt").
void pepperPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0.5, 0.22);
    cairo_curve_to(cr, 0.78, 0.2, 0.88, 0.46, 0.82, 0.64);
    cairo_curve_to(cr, 0.76, 0.84, 0.58, 0.9, 0.44, 0.88);
    cairo_curve_to(cr, 0.22, 0.86, 0.12, 0.66, 0.16, 0.48);
    cairo_curve_to(cr, 0.2, 0.3, 0.34, 0.22, 0.5, 0.22);
    cairo_close_path(cr);
}

void drawPepper(cairo_t* cr, int c) {
    Gloss g;
    g.outline = 0.036;
    glossyFill(cr, pepperPath, sweetColour(c), 0.5, 0.56, 0.36, g);
    auto stalk = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 0.36, 0.26);
        cairo_curve_to(k, 0.42, 0.14, 0.58, 0.14, 0.64, 0.26);
        cairo_curve_to(k, 0.56, 0.22, 0.44, 0.22, 0.36, 0.26);
        cairo_close_path(k);
        roundedRect(k, 0.47, 0.06, 0.07, 0.16, 0.03);
    };
    Gloss s;
    s.outline = 0.024;
    s.shadow = false;
    s.highlight = 0.3;
    glossyFill(cr, stalk, hex(0x3FAA3A), 0.5, 0.18, 0.12, s);
    // The lit fuse curling from the stalk: it is a bomb.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 0.54, 0.08);
    cairo_curve_to(cr, 0.6, 0.02, 0.7, 0.04, 0.74, 0.1);
    setColour(cr, hex(0x5A3A20));
    cairo_set_line_width(cr, 0.035);
    cairo_stroke(cr);
    radialGlow(cr, 0.76, 0.11, 0.09, hex(0xFFD040), 1.0);
    starPath(cr, 0.76, 0.11, 0.07, 0.025, 4, 0.3);
    setColour(cr, hex(0xFFF6C0));
    cairo_fill(cr);
    cairo_restore(cr);
    // A pale belly for the digits.
    ellipsePath(cr, 0.5, 0.6, 0.2, 0.18);
    setColour(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
    // The colour's silhouette as a small badge on the shoulder.
    drawSweet(cr, c, 0.73, 0.34, 0.18);
}

// Warning mark of a pepper about to burst: a red ring with an exclamation badge.
void drawPepperWarning(cairo_t* cr) {
    cairo_set_line_width(cr, 0.06);
    circlePath(cr, 0.5, 0.5, 0.4);
    setColour(cr, hex(0xFF2A2A), 0.85);
    cairo_stroke(cr);
    radialGlow(cr, 0.5, 0.5, 0.47, hex(0xFF4030), 0.3);
    auto badge = [](cairo_t* k) { circlePath(k, 0.8, 0.2, 0.14); };
    Gloss g;
    g.outline = 0.026;
    glossyFill(cr, badge, hex(0xFF3030), 0.8, 0.2, 0.15, g);
    outlinedText(cr, "!", 0.8, 0.205, 0.17, {1, 1, 1}, {1, 0.9, 0.9}, hex(0x7A0A0A), 0.012);
}

// Ingredients by kind: 0 cherry pair, 1 hazelnut, 2 strawberry.
void drawIngredient(cairo_t* cr, int kind) {
    if (kind == 0) {
        cairo_set_line_width(cr, 0.035);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, hex(0x4C8A2A));
        cairo_move_to(cr, 0.34, 0.62);
        cairo_curve_to(cr, 0.36, 0.4, 0.5, 0.22, 0.6, 0.14);
        cairo_move_to(cr, 0.66, 0.64);
        cairo_curve_to(cr, 0.64, 0.42, 0.62, 0.26, 0.6, 0.14);
        cairo_stroke(cr);
        leafPath(cr, 0.7, 0.16, 0.2, 1.2);
        setColour(cr, hex(0x5CB838));
        cairo_fill(cr);
        for (double x : {0.32, 0.66}) {
            auto cherry = [x](cairo_t* k) { circlePath(k, x, 0.7, 0.17); };
            Gloss g;
            g.outline = 0.032;
            glossyFill(cr, cherry, hex(0xC8102E), x, 0.7, 0.17, g);
        }
    } else if (kind == 1) {
        auto nut = [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, 0.5, 0.16);
            cairo_curve_to(k, 0.78, 0.2, 0.86, 0.56, 0.76, 0.72);
            cairo_curve_to(k, 0.66, 0.88, 0.34, 0.88, 0.24, 0.72);
            cairo_curve_to(k, 0.14, 0.56, 0.22, 0.2, 0.5, 0.16);
            cairo_close_path(k);
        };
        Gloss g;
        g.outline = 0.034;
        glossyFill(cr, nut, hex(0xB5723A), 0.5, 0.52, 0.36, g);
        auto cap = [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, 0.2, 0.4);
            cairo_curve_to(k, 0.22, 0.12, 0.78, 0.12, 0.8, 0.4);
            cairo_curve_to(k, 0.6, 0.32, 0.4, 0.32, 0.2, 0.4);
            cairo_close_path(k);
        };
        Gloss c;
        c.outline = 0.03;
        c.shadow = false;
        glossyFill(cr, cap, hex(0x6E4424), 0.5, 0.3, 0.3, c);
    } else {
        auto berry = [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, 0.5, 0.88);
            cairo_curve_to(k, 0.2, 0.7, 0.14, 0.38, 0.26, 0.3);
            cairo_curve_to(k, 0.38, 0.22, 0.62, 0.22, 0.74, 0.3);
            cairo_curve_to(k, 0.86, 0.38, 0.8, 0.7, 0.5, 0.88);
            cairo_close_path(k);
        };
        Gloss g;
        g.outline = 0.034;
        glossyFill(cr, berry, hex(0xF03A4C), 0.5, 0.55, 0.34, g);
        setColour(cr, hex(0xFFF0A0));
        for (int i = 0; i < 9; ++i) {
            double x = 0.34 + (i % 3) * 0.16 + ((i / 3) % 2) * 0.04, y = 0.42 + (i / 3) * 0.14;
            ellipsePath(cr, x, y, 0.018, 0.026);
            cairo_fill(cr);
        }
        for (int i = 0; i < 5; ++i) {
            leafPath(cr, 0.5 + (i - 2) * 0.09, 0.24, 0.16, (i - 2) * 0.5);
        }
        setColour(cr, hex(0x3FAA3A));
        cairo_fill(cr);
    }
}

// Chameleon's "wheel": a badge of the second colour with turning arrows around it.
void drawWheel(cairo_t* cr, int c2) {
    auto badge = [](cairo_t* k) { circlePath(k, 0.8, 0.2, 0.16); };
    Gloss g;
    g.outline = 0.022;
    g.highlight = 0.3;
    glossyFill(cr, badge, {1, 1, 1}, 0.8, 0.2, 0.16, g);
    drawSweet(cr, c2, 0.8, 0.2, 0.2);
    cairo_set_line_width(cr, 0.03);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, shade(sweetColour(c2), -0.5));
    for (int i = 0; i < 2; ++i) {
        double a0 = i * kPi - 0.3;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.5, 0.5, 0.46, a0, a0 + 1.6);
        cairo_stroke(cr);
        double a1 = a0 + 1.6;
        double x = 0.5 + 0.46 * std::cos(a1), y = 0.5 + 0.46 * std::sin(a1);
        double tx = -std::sin(a1), ty = std::cos(a1);
        double nx = std::cos(a1), ny = std::sin(a1);
        cairo_move_to(cr, x + tx * 0.05, y + ty * 0.05);
        cairo_line_to(cr, x + nx * 0.035, y + ny * 0.035);
        cairo_line_to(cr, x - nx * 0.035, y - ny * 0.035);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// Time piece's "plus5": a clock badge with "+5".
void drawPlus5(cairo_t* cr) {
    auto badge = [](cairo_t* k) { roundedRect(k, 0.5, 0.6, 0.44, 0.3, 0.14); };
    Gloss g;
    g.outline = 0.026;
    glossyFill(cr, badge, hex(0x2FB4F0), 0.72, 0.75, 0.2, g);
    outlinedText(cr, "+5", 0.72, 0.75, 0.2, {1, 1, 1}, hex(0xE0F4FF), hex(0x0A3A6A), 0.014);
}

// Lucky piece's "star": a golden star on the gift's corner.
void drawLuckyStar(cairo_t* cr) {
    radialGlow(cr, 0.8, 0.2, 0.2, hex(0xFFF2A0), 0.8);
    auto star = [](cairo_t* k) { starPath(k, 0.8, 0.21, 0.17, 0.085, 5); };
    Gloss g;
    g.outline = 0.022;
    glossyFill(cr, star, hex(0xFFC81E), 0.8, 0.21, 0.16, g);
}

}  // namespace

void addPieceSprites(std::vector<SpriteSpec>& out) {
    for (int c = 1; c <= kColourCount; ++c) {
        out.push_back(cellSprite(fmt::format("piece/base/{0}", c), 1, 1,
                                 [c](cairo_t* cr) { drawBase(cr, c); }));
        out.push_back(cellSprite(fmt::format("piece/row/{0}", c), 1, 1,
                                 [c](cairo_t* cr) { drawLine(cr, c, true); }));
        out.push_back(cellSprite(fmt::format("piece/col/{0}", c), 1, 1,
                                 [c](cairo_t* cr) { drawLine(cr, c, false); }));
        out.push_back(cellSprite(fmt::format("piece/wrap/{0}", c), 1, 1,
                                 [c](cairo_t* cr) { drawWrap(cr, c); }));
        out.push_back(cellSprite(fmt::format("piece/wrap2/{0}", c), 1, 1,
                                 [c](cairo_t* cr) { drawWrap2(cr, c); }));
        out.push_back(cellSprite(fmt::format("piece/fish/{0}", c), 1, 1,
                                 [c](cairo_t* cr) { drawFish(cr, c); }));
        out.push_back(cellSprite(fmt::format("piece/key/{0}", c), 1, 1,
                                 [c](cairo_t* cr) { drawKey(cr, c); }));
        out.push_back(cellSprite(fmt::format("piece/gift/{0}", c), 1, 1,
                                 [c](cairo_t* cr) { drawGift(cr, c); }));
        out.push_back(cellSprite(fmt::format("piece/pepper/{0}", c), 1, 1,
                                 [c](cairo_t* cr) { drawPepper(cr, c); }));
        out.push_back(cellSprite(fmt::format("piece/wheel/{0}", c), 1, 1,
                                 [c](cairo_t* cr) { drawWheel(cr, c); }));
    }
    out.push_back(cellSprite("piece/delux", 1, 1, drawDelux));
    out.push_back(cellSprite("piece/coconut", 1, 1, drawCoconut));
    out.push_back(cellSprite("piece/plus5", 1, 1, drawPlus5));
    out.push_back(cellSprite("piece/lucky_star", 1, 1, drawLuckyStar));
    out.push_back(cellSprite("piece/pepper_warning", 1, 1, drawPepperWarning));
    for (int kind = 0; kind < 3; ++kind) {
        out.push_back(cellSprite(fmt::format("piece/drop/{0}", kind), 1, 1,
                                 [kind](cairo_t* cr) { drawIngredient(cr, kind); }));
    }
}

}  // namespace bonbon::art
