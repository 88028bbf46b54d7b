// Effects: bursts of cleared pieces, blocker break dust and shards, line streaks, wrapped
// blasts (normal and large, first and second stage) and the primed glow, colour-bomb
// emission and beam, the double colour-bomb blast, fish and coconut flights, cake, pepper and
// gift bursts, the sparkle and the multi-layer block hit bursts.
#include <fmt/format.h>

#include <cmath>

#include "art/sprite_catalogue.h"
#include "art/sweet_shapes.h"

namespace bonbon::art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Hit bursts of the multi-layer block, by the layers it is left with (1..4).
constexpr int kMultiHitBursts = 4;

// A fixed scatter of n points in a ring, the same on every start (no random source here).
double scatter(int i, double salt) {
    // Returns one number, above -1 and below 1, since fmod keeps the sign of its input. Callers
    // that need a distance take fabs of it.
    return std::fmod(std::sin(i * 12.9898 + salt) * 43758.5453, 1.0);
}

// Fragments and sparkles flying out of a centre: the burst of a cleared piece.
void drawBurst(cairo_t* cr, int c) {
    Rgb col = c == 0 ? hex(0xFFF2B0) : sweetColour(c);
    radialGlow(cr, 0.5, 0.5, 0.45, shade(col, 0.6), 0.8);
    circlePath(cr, 0.5, 0.5, 0.3);
    // Set after the glow, because radialGlow leaves its gradient as the source.
    setColour(cr, shade(col, 0.7), 0.9);
    cairo_set_line_width(cr, 0.03);
    cairo_stroke(cr);
    constexpr int kBits = 10;
    for (int i = 0; i < kBits; ++i) {
        // Ten slots of 36 degrees, each shifted by less than 18, so neighbours cannot swap places.
        double a = i * 2 * kPi / kBits + 0.3 * scatter(i, 1);
        // Distances run from 0.34 to 0.42, so the stars, which reach 0.055 further, stay inside
        // the square.
        double r = 0.34 + 0.08 * std::fabs(scatter(i, 2));
        double x = 0.5 + r * std::cos(a), y = 0.5 + r * std::sin(a);
        if (i % 2 == 0) {
            starPath(cr, x, y, 0.055, 0.02, 4, a);
            setColour(cr, {1, 1, 1});
            cairo_fill(cr);
        } else {
            drawSweet(cr, c == 0 ? 3 : c, x, y, 0.1, false);
        }
    }
}

// Dust puff of a broken blocker.
void drawBreakDust(cairo_t* cr) {
    // Seven puffs of radius 0.2 sit on a circle of radius 0.24, so they overlap into one cloud and
    // end 0.06 short of the cell's edge.
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * kPi / 7, r = 0.24;
        double x = 0.5 + r * std::cos(a), y = 0.5 + r * std::sin(a);
        radialGlow(cr, x, y, 0.2, hex(0xF4EEF8), 0.85);
    }
    radialGlow(cr, 0.5, 0.5, 0.3, {1, 1, 1}, 0.9);
}

// A shard of a broken blocker of the given colour.
void drawShard(cairo_t* cr, Rgb c, double alpha) {
    auto shard = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 0.2, 0.3);
        cairo_line_to(k, 0.7, 0.14);
        cairo_line_to(k, 0.86, 0.62);
        cairo_line_to(k, 0.42, 0.86);
        cairo_close_path(k);
    };
    // The shard is painted solid into a group and faded once as a whole. Giving each layer its own
    // alpha would let the shadow and outline show through the body.
    cairo_push_group(cr);
    Gloss g;
    g.outline = 0.05;
    g.highlight = 0.5;
    glossyFill(cr, shard, c, 0.52, 0.5, 0.36, g);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Line streak: a bright comet pointing right (the view turns it for the other directions).
void drawStreak(cairo_t* cr, double w, double h, bool wide) {
    // Works in pixels, not in cell units. th is half the body's thickness at the head.
    double cy = h / 2, th = h * (wide ? 0.3 : 0.28);
    // Holds the halo one pixel inside the edges. A wide streak with h = 40 has th = 12; 1.6 * 12
    // is 19.2, capped to 19, and with w = 240 the head sits at 220.
    double glow = std::min(th * 1.6, h / 2 - 1), headX = w - glow - 1;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.5, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 0.95, 0.7, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1);
    cairo_set_source(cr, p);
    cairo_move_to(cr, 0, cy);
    // The tail starts as a point at the left edge and swells to th; the second curve mirrors this
    // one, with the arc as the round nose between them.
    cairo_curve_to(cr, w * 0.5, cy - th * 0.3, w * 0.8, cy - th, headX, cy - th);
    cairo_arc(cr, headX, cy, th, -kPi / 2, kPi / 2);
    cairo_curve_to(cr, w * 0.8, cy + th, w * 0.5, cy + th * 0.3, 0, cy);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    radialGlow(cr, headX, cy, glow, {1, 1, 0.85}, 0.9);
    starPath(cr, headX, cy, th * 0.9, th * 0.25, 4);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    if (wide) {
        for (int side : {-1, 1}) {
            cairo_move_to(cr, w * 0.2, cy + side * th * 0.8);
            cairo_line_to(cr, headX - th, cy + side * th * 0.8);
        }
        cairo_set_source_rgba(cr, 1, 0.8, 0.4, 0.6);
        cairo_set_line_width(cr, th * 0.18);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// Wrapped blast: a ring of light with rays; the second stage burns orange-red.
void drawBlast(cairo_t* cr, bool large, bool second) {
    Rgb core = second ? hex(0xFF8A3C) : hex(0xFFE66A);
    Rgb ring = second ? hex(0xFF3C5A) : hex(0xFFFFFF);
    radialGlow(cr, 0.5, 0.5, 0.5, core, 0.8);
    rays(cr, 0.5, 0.5, 0.12, 0.5, large ? 16 : 10, 0.07, {1, 1, 0.9}, 0.85, 0.1);
    // The caller scales the large blast by 4 cells and the normal one by 3, so the thinner line
    // evens out: 0.035 * 4 = 0.14 cells against 0.045 * 3 = 0.135.
    circlePath(cr, 0.5, 0.5, large ? 0.4 : 0.36);
    setColour(cr, ring, 0.85);
    cairo_set_line_width(cr, large ? 0.035 : 0.045);
    cairo_stroke(cr);
    circlePath(cr, 0.5, 0.5, 0.22);
    setColour(cr, shade(core, 0.6), 0.6);
    cairo_set_line_width(cr, 0.025);
    cairo_stroke(cr);
    // Painted last, over the inner ends of the rays, which start at 0.12.
    radialGlow(cr, 0.5, 0.5, 0.18, {1, 1, 1}, 1);
}

// The glow worn by a primed wrapped piece ("shine").
void drawWrapGlow(cairo_t* cr) {
    radialGlow(cr, 0.5, 0.5, 0.5, hex(0xFFF0A0), 0.75);
    circlePath(cr, 0.5, 0.5, 0.44);
    setColour(cr, hex(0xFFFFFF), 0.7);
    cairo_set_line_width(cr, 0.025);
    // Dash and gap lengths in the current units. One pair is 0.11 and the circle is about 2.76
    // round, which gives some 25 dashes.
    const double dash[] = {0.06, 0.05};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // Dashes stay on the context until changed; clearing them keeps later strokes solid.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Rainbow burst of a colour bomb going off.
void drawDeluxBurst(cairo_t* cr, bool doubled) {
    radialGlow(cr, 0.5, 0.5, 0.5, {1, 1, 1}, 0.9);
    int n = doubled ? 24 : 12;
    for (int i = 0; i < n; ++i) {
        Rgb c = shade(sweetColour(i % kColourCount + 1), 0.2);
        // rays takes one colour per call, so each ray is a call of its own with a count of 1 and
        // its direction in the rotation: 30 degrees apart for 12 rays, 15 for 24.
        rays(cr, 0.5, 0.5, 0.08, doubled ? 0.5 : 0.46, 1, 0.08, c, 0.9, i * 2 * kPi / n);
    }
    for (int i = 0; i < (doubled ? 12 : 6); ++i) {
        double a = i * 2 * kPi / (doubled ? 12 : 6) + 0.2;
        double r = doubled ? 0.36 : 0.3;
        starPath(cr, 0.5 + r * std::cos(a), 0.5 + r * std::sin(a), 0.05, 0.018, 4);
        setColour(cr, {1, 1, 1});
        cairo_fill(cr);
    }
    radialGlow(cr, 0.5, 0.5, 0.16, {1, 1, 1}, 1);
}

// The beam from a colour bomb to a target: a tiling strip of white light with rainbow edges.
void drawDeluxBeam(cairo_t* cr, double w, double h) {
    // The colours change only across the height, so the strip's left and right ends match when
    // laid end to end.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.7, 0.5, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 0.5, 0.8, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 0.6, 0.8, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.6, 0.4, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 4; ++i) {
        // Stars sit at 1/8, 3/8, 5/8 and 7/8 of the width. The half gap at each end keeps the
        // quarter-width spacing across a join.
        starPath(cr, w * (0.125 + i * 0.25), h / 2, h * 0.35, h * 0.1, 4);
        setColour(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    }
}

void drawFishFlight(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0.7, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.8, 0.95, 1, 0.8);
    cairo_set_source(cr, p);
    ellipsePath(cr, 0.4, 0.5, 0.34, 0.12);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    // Together with the mirror below, a local x becomes 0.4 + 0.6 * (1 - x): the nose at 0.12
    // lands at 0.928 and the tail tip at 0.9 lands at 0.46. The gloss is mirrored as well, so its
    // light falls from the upper right.
    cairo_translate(cr, 0.4, 0.2);
    cairo_scale(cr, 0.6, 0.6);
    // The flying fish faces right: mirror the piece fish, which faces left.
    cairo_translate(cr, 1, 0);
    cairo_scale(cr, -1, 1);
    Gloss g;
    g.outline = 0.04;
    cairo_new_sub_path(cr);
    auto fish = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 0.12, 0.5);
        cairo_curve_to(k, 0.22, 0.24, 0.56, 0.2, 0.72, 0.44);
        cairo_line_to(k, 0.9, 0.28);
        cairo_curve_to(k, 0.86, 0.42, 0.86, 0.58, 0.9, 0.72);
        cairo_line_to(k, 0.72, 0.56);
        cairo_curve_to(k, 0.56, 0.8, 0.22, 0.76, 0.12, 0.5);
        cairo_close_path(k);
    };
    glossyFill(cr, fish, hex(0x5CCBFF), 0.45, 0.5, 0.34, g);
    circlePath(cr, 0.24, 0.44, 0.05);
    setColour(cr, hex(0x1A2040));
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawCoconutFlight(cairo_t* cr) {
    // Ghosts from the farthest back: i = 3 sits at x = 0.35 with alpha 0.12, i = 1 at 0.45 with
    // 0.36, so the trail grows stronger towards the wheel.
    for (int i = 3; i >= 1; --i) {
        circlePath(cr, 0.5 - i * 0.05, 0.5, 0.3);
        setColour(cr, hex(0xC89060), 0.12 * (4 - i));
        cairo_fill(cr);
    }
    auto wheel = [](cairo_t* k) { circlePath(k, 0.55, 0.5, 0.32); };
    Gloss g;
    g.outline = 0.035;
    g.shadowDy = 0.02;
    glossyFill(cr, wheel, hex(0x8A5530), 0.55, 0.5, 0.32, g);
    // Covers the middle of the glossy disc and leaves a brown ring from 0.22 to 0.32.
    circlePath(cr, 0.55, 0.5, 0.22);
    setColour(cr, hex(0xFFF6E8));
    cairo_fill(cr);
    radialGlow(cr, 0.55, 0.5, 0.2, hex(0xFFE080), 0.7);
}

void drawCrumbs(cairo_t* cr) {
    for (int i = 0; i < 9; ++i) {
        double a = i * 2 * kPi / 9, r = 0.18 + 0.18 * std::fabs(scatter(i, 5));
        double x = 0.5 + r * std::cos(a), y = 0.5 + r * std::sin(a);
        auto bit = [x, y](cairo_t* k) { roundedRect(k, x - 0.05, y - 0.05, 0.1, 0.1, 0.03); };
        Gloss g;
        g.outline = 0.02;
        g.shadow = false;
        glossyFill(cr, bit, i % 3 == 0 ? hex(0xE8203A) : hex(0xFFC9DC), x, y, 0.06, g);
    }
}

void drawPepperBurst(cairo_t* cr) {
    radialGlow(cr, 0.5, 0.5, 0.5, hex(0xFF6A20), 0.9);
    // The layers go from large and deep to small and pale, so each must follow the one it partly
    // covers.
    starPath(cr, 0.5, 0.5, 0.46, 0.24, 11);
    setColour(cr, hex(0xFFB020), 0.9);
    cairo_fill(cr);
    starPath(cr, 0.5, 0.5, 0.3, 0.16, 9, 0.2);
    setColour(cr, hex(0xFFF0A0));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3 + 0.4;
        circlePath(cr, 0.5 + 0.4 * std::cos(a), 0.5 + 0.4 * std::sin(a), 0.04);
        setColour(cr, hex(0x5A3A3A), 0.8);
        cairo_fill(cr);
    }
}

void drawGiftBurst(cairo_t* cr) {
    radialGlow(cr, 0.5, 0.5, 0.42, hex(0xFFF6D0), 0.8);
    for (int i = 0; i < 14; ++i) {
        double a = i * 2 * kPi / 14, r = 0.22 + 0.2 * std::fabs(scatter(i, 9));
        double x = 0.5 + r * std::cos(a), y = 0.5 + r * std::sin(a);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Turning by three times the angle tumbles the strips: each lies 25.7 degrees further
        // round than the last and is turned 77 degrees more.
        cairo_rotate(cr, a * 3);
        cairo_rectangle(cr, -0.035, -0.015, 0.07, 0.03);
        setColour(cr, sweetColour(i % kColourCount + 1));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Two ribbon curls.
    cairo_set_line_width(cr, 0.03);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, {1, 1, 1});
    // The second curl mirrors the first about x = 0.5, and one stroke draws both.
    cairo_move_to(cr, 0.5, 0.5);
    cairo_curve_to(cr, 0.3, 0.3, 0.2, 0.5, 0.12, 0.36);
    cairo_move_to(cr, 0.5, 0.5);
    cairo_curve_to(cr, 0.7, 0.3, 0.8, 0.5, 0.88, 0.36);
    cairo_stroke(cr);
}

void drawSparkle(cairo_t* cr) {
    radialGlow(cr, 0.5, 0.5, 0.4, hex(0xFFF8D8), 0.9);
    starPath(cr, 0.5, 0.5, 0.42, 0.07, 4);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    starPath(cr, 0.5, 0.5, 0.22, 0.05, 4, kPi / 4);
    setColour(cr, {1, 1, 0.9}, 0.8);
    cairo_fill(cr);
}

// A hit on the multi-layer block: pink crate splinters and a leaf flying off.
void drawMultiHit(cairo_t* cr, int layersLeft) {
    radialGlow(cr, 0.5, 0.5, 0.4, hex(0xFFD6EA), 0.7);
    // layersLeft sets both the number of splinters and their turn: 1 gives 5 splinters and 4 gives
    // 8, so the bursts differ.
    int bits = 4 + layersLeft;
    for (int i = 0; i < bits; ++i) {
        double a = i * 2 * kPi / bits + layersLeft * 0.4, r = 0.32;
        double x = 0.5 + r * std::cos(a), y = 0.5 + r * std::sin(a);
        cairo_save(cr);
        // Shrinks the shard's unit square to 0.2 and centres it on (x, y); the shift by 0.1 is
        // half that size.
        cairo_translate(cr, x - 0.1, y - 0.1);
        cairo_scale(cr, 0.2, 0.2);
        drawShard(cr, hex(0xF27BB0), 1);
        cairo_restore(cr);
    }
    auto leaf = [](cairo_t* k) { leafPath(k, 0.5, 0.5, 0.3, 0.7); };
    Gloss g;
    g.outline = 0.02;
    glossyFill(cr, leaf, hex(0x4CC24A), 0.5, 0.5, 0.14, g);
}

}  // namespace

// Appends to out and leaves its existing entries alone. The drawing lambdas capture by value, so
// they do not depend on loop variables that are gone once this function returns.
void addEffectSprites(std::vector<SpriteSpec>& out) {
    for (int c = 0; c <= kColourCount; ++c) {
        out.push_back(cellSprite(fmt::format("fx/burst/{0}", c), 2, 2, [c](cairo_t* cr) {
            // Matches the sprite's 2 by 2 cells, so that drawBurst's unit square fills it all. The
            // other scaled sprites below do the same with their own size.
            cairo_scale(cr, 2, 2);
            drawBurst(cr, c);
        }));
    }
    out.push_back(cellSprite("fx/break/dust", 1, 1, drawBreakDust));
    // name completes the sprite's key; an alpha below 1 makes the shard see-through.
    struct ShardKind {
        const char* name;
        unsigned colour;
        double alpha;
    };
    for (auto k : {ShardKind{"ice", 0xBFE6FA, 0.85},
                   {"choco", 0x7A4526, 1},
                   {"stone", 0x9A96A6, 1},
                   {"licorice", 0x2A2230, 1},
                   {"marm", 0xFF9A30, 0.75},
                   {"lock", 0xF2B82A, 1}}) {
        Rgb c = hex(k.colour);
        double alpha = k.alpha;
        out.push_back(pixelSprite(fmt::format("fx/shard/{0}", k.name), 24, 24,
                                  [c, alpha](cairo_t* cr, double w, double h) {
                                      cairo_scale(cr, w, h);
                                      drawShard(cr, c, alpha);
                                  }));
    }
    // No scale here, because drawStreak measures in pixels. This sprite is half a cell high, the
    // wide one a whole cell.
    out.push_back(
        pixelSprite("fx/streak", 3 * kCellPixels, kCellPixels / 2,
                    [](cairo_t* cr, double w, double h) { drawStreak(cr, w, h, false); }));
    out.push_back(pixelSprite("fx/streak_wide", 3 * kCellPixels, kCellPixels,
                              [](cairo_t* cr, double w, double h) { drawStreak(cr, w, h, true); }));
    for (bool second : {false, true}) {
        for (bool large : {false, true}) {
            int cells = large ? 4 : 3;
            out.push_back(cellSprite(
                fmt::format("fx/{0}/{1}", second ? "blast2" : "blast", large ? "large" : "normal"),
                cells, cells, [cells, large, second](cairo_t* cr) {
                    cairo_scale(cr, cells, cells);
                    drawBlast(cr, large, second);
                }));
        }
    }
    out.push_back(cellSprite("fx/wrap_glow", 1, 1, drawWrapGlow));
    out.push_back(cellSprite("fx/delux_emit", 2, 2, [](cairo_t* cr) {
        cairo_scale(cr, 2, 2);
        drawDeluxBurst(cr, false);
    }));
    out.push_back(cellSprite("fx/delux_delux", 4, 4, [](cairo_t* cr) {
        cairo_scale(cr, 4, 4);
        drawDeluxBurst(cr, true);
    }));
    out.push_back(pixelSprite("fx/delux_beam", 2 * kCellPixels, kCellPixels / 3, drawDeluxBeam));
    out.push_back(cellSprite("fx/fish_flight", 1, 1, drawFishFlight));
    out.push_back(cellSprite("fx/coconut_flight", 1, 1, drawCoconutFlight));
    out.push_back(cellSprite("fx/cake_slice", 1, 1, drawCrumbs));
    out.push_back(cellSprite("fx/pepper_burst", 2, 2, [](cairo_t* cr) {
        cairo_scale(cr, 2, 2);
        drawPepperBurst(cr);
    }));
    out.push_back(cellSprite("fx/gift_burst", 2, 2, [](cairo_t* cr) {
        cairo_scale(cr, 2, 2);
        drawGiftBurst(cr);
    }));
    out.push_back(cellSprite("fx/sparkle", 1, 1, drawSparkle));
    // The keys start at 1, so there is no burst for zero layers left.
    for (int left = 1; left <= kMultiHitBursts; ++left) {
        out.push_back(cellSprite(fmt::format("fx/multi_hit/{0}", left), 1, 1,
                                 [left](cairo_t* cr) { drawMultiHit(cr, left); }));
    }
}

}  // namespace bonbon::art
