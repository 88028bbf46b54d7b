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

// One big arrow of a line piece: white with the colour's dark outline, pointing along the
// sweep out of the sweet's end; it pokes a little past the silhouette's edge there, so that
// the silhouette keeps its shape.
void lineArrow(cairo_t* cr, int c, bool horizontal, int side) {
    constexpr double kOut = 0.06, kIn = 0.17, kHalf = 0.125;
    double reach =
        horizontal ? sweetReach(c, kSweetSize, side, 0) : sweetReach(c, kSweetSize, 0, side);
    double tip = 0.5 + side * std::min(reach + kOut, 0.48), base = 0.5 + side * (reach - kIn);
    auto pt = [horizontal](double along, double across) {
        return horizontal ? std::pair{along, 0.5 + across} : std::pair{0.5 + across, along};
    };
    // A broad arrowhead with a notched back.
    polyline(cr, {pt(tip, 0), pt(base, kHalf), pt(base + side * 0.06, 0), pt(base, -kHalf)}, true);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, shade(sweetColour(c), -0.66));
    cairo_set_line_width(cr, 0.05);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = horizontal ? cairo_pattern_create_linear(0, 0.36, 0, 0.64)
                                    : cairo_pattern_create_linear(0.36, 0, 0.64, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    Rgb under = shade(sweetColour(c), 0.72);
    cairo_pattern_add_color_stop_rgb(p, 1, under.r, under.g, under.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Line piece: the sweet with pale bands of its colour running the way the piece sweeps, and
// a big arrow at each end of the sweep.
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
    setColour(cr, shade(sweetColour(c), 0.78), 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
    // Re-draw the outline and the highlight over the bands.
    path(cr);
    setColour(cr, shade(sweetColour(c), -0.66));
    cairo_set_line_width(cr, 0.036);
    cairo_stroke(cr);
    glossHighlight(cr, path, 0.5, 0.5, 0.4, 0.6);
    for (int side : {-1, 1}) {
        lineArrow(cr, c, horizontal, side);
    }
}

// The wrapped piece: the sweet itself, a size smaller, in clear cellophane twisted shut on
// both sides, so that the outline is the colour's own silhouette with two twists.
constexpr double kWrappedSize = 0.76;

void wrapperTwists(cairo_t* cr, int c, Rgb paper) {
    for (int side : {-1, 1}) {
        // Each twist starts a little inside the sweet's side edge and flares out past it.
        double edge = sweetReach(c, kWrappedSize, side, 0);
        auto tw = [side, edge](cairo_t* k) {
            double x0 = 0.5 + side * (edge - 0.06), x1 = 0.5 + side * std::min(edge + 0.13, 0.465);
            cairo_new_sub_path(k);
            cairo_move_to(k, x0, 0.46);
            cairo_curve_to(k, x0 + side * 0.08, 0.44, x1 - side * 0.03, 0.33, x1, 0.36);
            cairo_curve_to(k, x1 + side * 0.015, 0.45, x1 + side * 0.015, 0.55, x1, 0.64);
            cairo_curve_to(k, x1 - side * 0.03, 0.67, x0 + side * 0.08, 0.56, x0, 0.54);
            cairo_close_path(k);
        };
        Gloss g;
        g.outline = 0.028;
        g.highlight = 0.5;
        g.shadow = false;
        glossyFill(cr, tw, paper, 0.5 + side * (edge + 0.05), 0.5, 0.14, g);
        // Pleats of the twist.
        cairo_set_line_width(cr, 0.012);
        setColour(cr, shade(paper, -0.5), 0.55);
        for (double y : {0.44, 0.5, 0.56}) {
            cairo_move_to(cr, 0.5 + side * (edge + 0.01), 0.5 + (y - 0.5) * 0.4);
            cairo_line_to(cr, 0.5 + side * std::min(edge + 0.11, 0.455), y);
        }
        cairo_stroke(cr);
    }
}

void cellophane(cairo_t* cr, int c, double size) {
    auto path = [c, size](cairo_t* k) { sweetPath(k, c, 0.5, 0.5, size); };
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    // A diagonal sheen of the film across the sweet and its crinkled edge.
    cairo_move_to(cr, 0.18, 0.62);
    cairo_line_to(cr, 0.52, 0.18);
    cairo_line_to(cr, 0.64, 0.18);
    cairo_line_to(cr, 0.3, 0.62);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.32);
    cairo_fill(cr);
    cairo_restore(cr);
    path(cr);
    cairo_set_line_width(cr, 0.014);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_stroke(cr);
}

void drawWrap(cairo_t* cr, int c) {
    contactShadow(cr, 0.5, sweetBottom(c, 0.5, kWrappedSize), 0.36);
    wrapperTwists(cr, c, shade(sweetColour(c), 0.12));
    drawSweet(cr, c, 0.5, 0.5, kWrappedSize, false);
    cellophane(cr, c, kWrappedSize);
}

// Second stage: the wrapper about to burst, hot and lit from within, sparks flying, yet of its
// own colour throughout: the glow behind it and the light inside it are tints of that colour.
void drawWrap2(cairo_t* cr, int c) {
    Rgb body = sweetColour(c);
    radialGlow(cr, 0.5, 0.5, 0.5, mix(body, {1, 1, 1}, 0.35), 0.42);
    rays(cr, 0.5, 0.5, 0.3, 0.5, 12, 0.08, mix(body, {1, 0.95, 0.7}, 0.6), 0.45, kPi / 12);
    wrapperTwists(cr, c, shade(body, 0.22));
    drawSweet(cr, c, 0.5, 0.5, kWrappedSize, false);
    auto path = [c](cairo_t* k) { sweetPath(k, c, 0.5, 0.5, kWrappedSize); };
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    radialGlow(cr, 0.5, 0.52, 0.26, shade(body, 0.5), 0.7);
    cairo_restore(cr);
    cellophane(cr, c, kWrappedSize);
    // Four bright sparks around it.
    for (int i = 0; i < 4; ++i) {
        double a = i * kPi / 2 + kPi / 4;
        starPath(cr, 0.5 + 0.42 * std::cos(a), 0.5 + 0.42 * std::sin(a), 0.06, 0.018, 4, 0.3);
        setColour(cr, {1, 1, 0.94});
        cairo_fill(cr);
    }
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

// Fish: a jelly fish-shaped sweet whose body is the colour's own silhouette, with a tail, a
// fin and an eye.
constexpr double kFishBody = 0.74, kFishX = 0.42;

void drawFish(cairo_t* cr, int c) {
    Rgb body = sweetColour(c);
    contactShadow(cr, 0.5, sweetBottom(c, 0.5, kFishBody), 0.4);
    auto tail = [](cairo_t* k) {
        curvedPath(k, 0.72, 0.5,
                   {{0.8, 0.42, 0.88, 0.32, 0.97, 0.3},
                    {0.93, 0.42, 0.93, 0.58, 0.97, 0.7},
                    {0.88, 0.68, 0.8, 0.58, 0.72, 0.5}});
    };
    Gloss g;
    g.outline = 0.03;
    g.highlight = 0.5;
    g.shadow = false;
    glossyFill(cr, tail, shade(body, -0.05), 0.86, 0.5, 0.14, g);
    drawSweet(cr, c, kFishX, 0.5, kFishBody, false);
    // The eye, on the front of the body.
    double ex = kFishX - 0.16, ey = 0.44;
    circlePath(cr, ex, ey, 0.07);
    setColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    setColour(cr, shade(body, -0.7));
    cairo_set_line_width(cr, 0.016);
    cairo_stroke(cr);
    circlePath(cr, ex - 0.012, ey + 0.006, 0.036);
    setColour(cr, hex(0x221428));
    cairo_fill(cr);
    circlePath(cr, ex - 0.022, ey - 0.01, 0.012);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    // The gill's curve.
    cairo_set_line_width(cr, 0.022);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, shade(body, -0.55), 0.8);
    cairo_arc(cr, kFishX - 0.06, 0.5, 0.12, -0.8, 0.8);
    cairo_stroke(cr);
}

// Key: its bow is the colour's own silhouette, the shaft and teeth in a golden tint of it.
constexpr double kKeyBow = 0.68, kKeyX = 0.36;

void keyShaftPath(cairo_t* cr) {
    roundedRect(cr, 0.6, 0.45, 0.38, 0.1, 0.05);
    roundedRect(cr, 0.76, 0.5, 0.075, 0.17, 0.03);
    roundedRect(cr, 0.885, 0.5, 0.075, 0.13, 0.03);
}

void drawKey(cairo_t* cr, int c) {
    Rgb gold = mix(shade(sweetColour(c), 0.15), hex(0xFFE08A), 0.2);
    contactShadow(cr, 0.55, 0.5 + 0.26, 0.42);
    Gloss g;
    g.outline = 0.032;
    g.shadow = false;
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    glossyFill(cr, keyShaftPath, gold, 0.76, 0.5, 0.2, g);
    cairo_restore(cr);
    drawSweet(cr, c, kKeyX, 0.5, kKeyBow, false);
    // The hole of the bow, and a golden ring round it.
    circlePath(cr, kKeyX, 0.5, 0.07);
    setColour(cr, shade(sweetColour(c), -0.5));
    cairo_fill_preserve(cr);
    setColour(cr, gold);
    cairo_set_line_width(cr, 0.03);
    cairo_stroke(cr);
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

// Gift: a box in the colour's own silhouette with a white ribbon across it and a bow on top.
constexpr double kGiftSize = 0.76, kGiftY = 0.55;

void drawGift(cairo_t* cr, int c) {
    Rgb body = sweetColour(c);
    auto box = [c](cairo_t* k) { sweetPath(k, c, 0.5, kGiftY, kGiftSize); };
    drawSweet(cr, c, 0.5, kGiftY, kGiftSize);
    cairo_save(cr);
    box(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0.44, 0, 0.12, 1);
    cairo_rectangle(cr, 0, kGiftY - 0.05, 1, 0.1);
    setColour(cr, {1, 0.97, 0.9});
    cairo_fill_preserve(cr);
    setColour(cr, shade(body, -0.3), 0.5);
    cairo_set_line_width(cr, 0.012);
    cairo_stroke(cr);
    cairo_restore(cr);
    box(cr);
    setColour(cr, shade(body, -0.66));
    cairo_set_line_width(cr, 0.032);
    cairo_stroke(cr);
    double bowY = sweetTop(c, kGiftY, kGiftSize) - 0.01;
    for (int side : {-1, 1}) {
        auto loop = [side, bowY](cairo_t* k) {
            ellipsePath(k, 0.5 + side * 0.09, bowY, 0.09, 0.065);
        };
        Gloss bow;
        bow.outline = 0.026;
        bow.highlight = 0.4;
        bow.shadow = false;
        glossyFill(cr, loop, {1, 0.97, 0.9}, 0.5 + side * 0.09, bowY, 0.09, bow);
    }
    circlePath(cr, 0.5, bowY + 0.02, 0.045);
    setColour(cr, {1, 0.9, 0.75});
    cairo_fill_preserve(cr);
    setColour(cr, shade(body, -0.62));
    cairo_set_line_width(cr, 0.02);
    cairo_stroke(cr);
}

// Pepper bomb: a round chilli in the colour's own silhouette with a green stalk and a lit fuse;
// the countdown digits sit on its belly (child "txt").
constexpr double kPepperSize = 0.72, kPepperY = 0.56;

void drawPepper(cairo_t* cr, int c) {
    drawSweet(cr, c, 0.5, kPepperY, kPepperSize);
    double top = sweetTop(c, kPepperY, kPepperSize) + 0.03;
    auto stalk = [top](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 0.34, top + 0.04);
        cairo_curve_to(k, 0.4, top - 0.08, 0.6, top - 0.08, 0.66, top + 0.04);
        cairo_curve_to(k, 0.56, top, 0.44, top, 0.34, top + 0.04);
        cairo_close_path(k);
        roundedRect(k, 0.465, top - 0.13, 0.07, 0.13, 0.03);
    };
    Gloss s;
    s.outline = 0.024;
    s.shadow = false;
    s.highlight = 0.3;
    glossyFill(cr, stalk, hex(0x3FAA3A), 0.5, top - 0.04, 0.12, s);
    // The lit fuse curling from the stalk: it is a bomb.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 0.53, top - 0.12);
    cairo_curve_to(cr, 0.6, top - 0.18, 0.7, top - 0.16, 0.74, top - 0.1);
    setColour(cr, hex(0x5A3A20));
    cairo_set_line_width(cr, 0.035);
    cairo_stroke(cr);
    radialGlow(cr, 0.76, top - 0.09, 0.09, hex(0xFFD040), 1.0);
    starPath(cr, 0.76, top - 0.09, 0.07, 0.025, 4, 0.3);
    setColour(cr, hex(0xFFF6C0));
    cairo_fill(cr);
    cairo_restore(cr);
    // A pale belly for the digits.
    ellipsePath(cr, 0.5, 0.6, 0.17, 0.15);
    setColour(cr, {1, 1, 1}, 0.4);
    cairo_fill(cr);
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
            curvedPath(k, 0.5, 0.16,
                       {{0.78, 0.2, 0.86, 0.56, 0.76, 0.72},
                        {0.66, 0.88, 0.34, 0.88, 0.24, 0.72},
                        {0.14, 0.56, 0.22, 0.2, 0.5, 0.16}});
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

// Chameleon's "wheel": the second colour's own silhouette as a badge on the upper right, ringed
// in white, with turning arrows around the piece.
void drawWheel(cairo_t* cr, int c2) {
    cairo_set_line_width(cr, 0.024);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, shade(sweetColour(c2), -0.5));
    for (int i = 0; i < 2; ++i) {
        double a0 = i * kPi + 0.25;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.5, 0.5, 0.47, a0, a0 + 1.05);
        cairo_stroke(cr);
        double a1 = a0 + 1.05;
        double x = 0.5 + 0.47 * std::cos(a1), y = 0.5 + 0.47 * std::sin(a1);
        double tx = -std::sin(a1), ty = std::cos(a1);
        double nx = std::cos(a1), ny = std::sin(a1);
        cairo_move_to(cr, x + tx * 0.06, y + ty * 0.06);
        cairo_line_to(cr, x + nx * 0.04, y + ny * 0.04);
        cairo_line_to(cr, x - nx * 0.04, y - ny * 0.04);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    auto badge = [c2](cairo_t* k) { sweetPath(k, c2, 0.8, 0.2, 0.3); };
    badge(cr);
    setColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 0.05);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    drawSweet(cr, c2, 0.8, 0.2, 0.3, false);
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
