// The map's shared sprites: the raised level pads (passed, next to play, closed), the pins the
// player's and the rivals' avatars stand in, the marker for the levels still to come and the
// opening effect of a newly opened node. The part pictures themselves are drawn on demand
// (map_parts.h).
#include <fmt/format.h>

#include <cmath>

#include "art/sprite_catalogue.h"
#include "art/sweet_shapes.h"

namespace bonbon::art {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPadW = 80, kPadH = 70;
constexpr int kPinW = 64, kPinH = 88;
// Room under the pin's point for its shadow.
constexpr int kPinTipGap = 9;

struct PadLook {
    unsigned top, rim, side;
    double glow;  // halo strength, 0 none
};
// Passed: strawberry candy; next: gold with a halo; closed: a pale grey-lilac biscuit.
constexpr PadLook kPads[] = {
    {0xFF5FA8, 0xFFB3D6, 0xC2306F, 0},
    {0xFFC21E, 0xFFF2A0, 0xC98400, 1},
    {0xBDB8CC, 0xE2DFEA, 0x8A8499, 0},
};

// A pad: a round candy seen from a little above, its rim catching the light, a darker side
// showing its thickness, and a soft shadow on the ground.
void drawPad(cairo_t* cr, double w, double h, int kind) {
    const PadLook& p = kPads[kind];
    double cx = w / 2, cy = h * 0.42, rx = w * 0.40, ry = h * 0.30, depth = h * 0.13;
    if (p.glow > 0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy + depth / 2);
        cairo_scale(cr, 1, ry / rx);
        radialGlow(cr, 0, 0, w * 0.46, hex(0xFFF6B0), 0.95);
        cairo_restore(cr);
    }
    // Shadow on the ground.
    ellipsePath(cr, cx, cy + depth + ry * 0.35, rx * 1.02, ry * 0.7);
    setColour(cr, {0.1, 0.05, 0.15}, 0.28);
    cairo_fill(cr);
    // The side: the top ellipse swept down by `depth`.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + depth);
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
    cairo_restore(cr);
    cairo_close_path(cr);
    cairo_pattern_t* side = cairo_pattern_create_linear(cx - rx, 0, cx + rx, 0);
    Rgb s = hex(p.side);
    Rgb sl = shade(s, 0.25);
    cairo_pattern_add_color_stop_rgb(side, 0, s.r, s.g, s.b);
    cairo_pattern_add_color_stop_rgb(side, 0.35, sl.r, sl.g, sl.b);
    cairo_pattern_add_color_stop_rgb(side, 1, s.r, s.g, s.b);
    cairo_set_source(cr, side);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(side);
    setColour(cr, shade(s, -0.45));
    cairo_set_line_width(cr, w * 0.025);
    cairo_stroke(cr);
    // The top face with a lit rim and a gloss.
    auto top = [=](cairo_t* k) { ellipsePath(k, cx, cy, rx, ry); };
    Gloss g;
    g.outline = w * 0.025;
    g.shadow = false;
    g.highlight = kind == 2 ? 0.35 : 0.6;
    glossyFill(cr, top, hex(p.top), cx, cy, rx, g);
    ellipsePath(cr, cx, cy, rx * 0.80, ry * 0.74);
    setColour(cr, hex(p.rim), kind == 2 ? 0.35 : 0.55);
    cairo_set_line_width(cr, w * 0.03);
    cairo_stroke(cr);
    if (kind == 1) {
        // Sparkles on the halo for the level to play.
        for (int i = 0; i < 4; ++i) {
            double a = kPi * (0.15 + i * 0.23);
            starPath(cr, cx + std::cos(a) * rx * 1.0, cy - std::sin(a) * ry * 1.1, w * 0.045,
                     w * 0.018, 4);
            setColour(cr, {1, 1, 1}, 0.95);
            cairo_fill(cr);
        }
    }
    if (kind == 2) {
        // A small padlock on the side.
        double lx = cx, ly = cy + depth + ry * 0.45, lw = w * 0.16;
        cairo_new_sub_path(cr);
        cairo_arc(cr, lx, ly - lw * 0.45, lw * 0.32, kPi, 2 * kPi);
        setColour(cr, hex(0x4A4F5C));
        cairo_set_line_width(cr, w * 0.03);
        cairo_stroke(cr);
        roundedRect(cr, lx - lw / 2, ly - lw * 0.45, lw, lw * 0.75, lw * 0.15);
        setColour(cr, hex(0x6A6F80));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x2E3240));
        cairo_set_line_width(cr, w * 0.015);
        cairo_stroke(cr);
    }
}

// A pin the avatar picture sits in: a round frame with a point at the bottom (the pin's
// pivot), the player's in gold with a star, the rivals' in white.
void drawPin(cairo_t* cr, double w, double h, bool me) {
    double r = w / 2 - 7, cx = w / 2, cy = r + 7;
    auto pin = [=](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_arc(k, cx, cy, r, kPi * 0.75, kPi * 0.25);
        cairo_line_to(k, cx, h - kPinTipGap);
        cairo_close_path(k);
    };
    Gloss g;
    g.outline = 2.2;
    g.shadowDy = 2.5;
    g.highlight = 0.5;
    glossyFill(cr, pin, me ? hex(0xFFC21E) : hex(0xF4F0FA), cx, cy, r, g);
    circlePath(cr, cx, cy, r * 0.80);
    setColour(cr, me ? hex(0xC98400) : hex(0xB8B0CC));
    cairo_fill(cr);
    if (me) {
        starPath(cr, cx + r * 0.72, cy - r * 0.72, r * 0.32, r * 0.14, 5);
        setColour(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        setColour(cr, hex(0xC98400));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

void drawComing(cairo_t* cr, double w, double h) {
    // A signboard on two candy posts.
    for (double x : {w * 0.22, w * 0.78}) {
        roundedRect(cr, x - 5, h * 0.45, 10, h * 0.53, 4);
        setColour(cr, hex(0xFFF4F0));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x8A1E2E));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            double y = h * 0.5 + i * h * 0.12;
            cairo_move_to(cr, x - 5, y);
            cairo_line_to(cr, x + 5, y + 6);
        }
        setColour(cr, hex(0xEE2F45));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    auto board = [w, h](cairo_t* k) { roundedRect(k, 6, 6, w - 12, h * 0.6, 16); };
    Gloss g;
    g.outline = 3;
    g.shadowDy = 3;
    g.highlight = 0.4;
    glossyFill(cr, board, hex(0xD8A05A), w / 2, h * 0.35, w / 2, g);
    roundedRect(cr, 14, 13, w - 28, h * 0.6 - 14, 11);
    setColour(cr, hex(0xFFE6C0), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The board is blank: the map writes the sign in the player's language on it.
    roundedRect(cr, 24, 22, w - 48, h * 0.6 - 32, 8);
    setColour(cr, hex(0x8A5228), 0.55);
    cairo_fill(cr);
}

void drawOpenFx(cairo_t* cr, double s) {
    radialGlow(cr, s / 2, s / 2, s / 2, hex(0xFFF6C0), 0.95);
    rays(cr, s / 2, s / 2, s * 0.1, s / 2, 16, s * 0.06, {1, 1, 1}, 0.9);
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3;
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
        out.push_back(pixelSprite(fmt::format("map/node/{0}", nodes[k]), kPadW, kPadH,
                                  [k](cairo_t* cr, double w, double h) { drawPad(cr, w, h, k); }));
        // The pad's top face is its centre, where the number sits.
        out.back().pivotY = 0.42;
    }
    for (bool me : {false, true}) {
        out.push_back(
            pixelSprite(me ? "map/avatar/me" : "map/avatar/pin", kPinW, kPinH,
                        [me](cairo_t* cr, double w, double h) { drawPin(cr, w, h, me); }));
        // The pin's point is its pivot.
        out.back().pivotY = (kPinH - kPinTipGap) / static_cast<double>(kPinH);
    }
    out.push_back(pixelSprite("map/coming", 240, 128, drawComing));
    out.push_back(pixelSprite("map/open_fx", 128, 128,
                              [](cairo_t* cr, double w, double) { drawOpenFx(cr, w); }));
}

}  // namespace bonbon::art
