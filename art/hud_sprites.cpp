// The HUD's pieces: the upper and lower bars, the moves badge, count badges, the prop lock and
// the armed-prop ring, the star-score bubble, the bar's moving end and unlit star mark, the
// glyph icons (close, tick, pause, help, video, plus, note), the booster choice badges, the
// goal-mode icons and the money bar's pill and fly-in ribbon.
#include <fmt/format.h>

#include <array>
#include <cmath>

#include "art/display_text.h"
#include "art/sweet_shapes.h"
#include "art/ui_sprite_families.h"

namespace bonbon::art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The lighter plum colours the far edge of the bars, the tip bubble and the ribbon; the dark one
// is the bars' board side, the rim of the glyphs and the lines of the clock.
constexpr unsigned kPlum = 0x6A2E7A;
constexpr unsigned kPlumDark = 0x3E1648;

// A bar of the HUD: a plum glass band with a candy-striped edge towards the board.
void drawBar(cairo_t* cr, double w, double h, bool top) {
    // The corner radius is also the distance by which the band overshoots the sprite on its far
    // side. For the top bar, 188 high, the band starts at -41.36, so its upper corners fall
    // outside and that edge stays straight.
    double r = h * 0.22;
    auto band = [=](cairo_t* k) {
        // Rounded only on the side that faces the board.
        double y0 = top ? -r : 0, y1 = top ? h : h + r;
        roundedRect(k, 0, y0, w, y1 - y0, r);
    };
    // The clip cuts off the overshooting corners and the ends of the stripes. A cairo clip can
    // only shrink, so the matching restore at the end is what lifts it.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    Rgb a = hex(kPlum), b = hex(kPlumDark);
    // The two colours swap with `top`, which puts the dark plum next to the board and the light
    // plum at the far edge in both bars.
    cairo_pattern_add_color_stop_rgba(p, 0, (top ? a : b).r, (top ? a : b).g, (top ? a : b).b,
                                      0.92);
    cairo_pattern_add_color_stop_rgba(p, 1, (top ? b : a).r, (top ? b : a).g, (top ? b : a).b,
                                      0.92);
    band(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The candy edge: pink and white stripes along the board side.
    double edge = h * 0.07, ey = top ? h - edge - 2 : 2;
    // An inner save, so that the narrow clip for the stripes is gone again before the light is
    // drawn over half of the bar.
    cairo_save(cr);
    roundedRect(cr, 6, ey, w - 12, edge, edge / 2);
    // Keeping the path lets the next fill lay the pink base in the same rounded strip.
    cairo_clip_preserve(cr);
    setColour(cr, hex(0xFF7FB8));
    cairo_fill(cr);
    setColour(cr, {1, 1, 1}, 0.85);
    // Each stripe is 0.9 edges wide and leans right by one edge, and the step of 2.2 leaves 1.3
    // edges of pink between them. Starting one edge to the left covers the slanted beginning of
    // the strip. The stripes gather in one path and are filled together after the loop.
    for (double x = -edge; x < w + edge; x += edge * 2.2) {
        cairo_move_to(cr, x, ey + edge);
        cairo_line_to(cr, x + edge, ey);
        cairo_line_to(cr, x + edge * 1.9, ey);
        cairo_line_to(cr, x + edge * 0.9, ey + edge);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    // A soft light along the far edge.
    double ly = top ? 0 : h * 0.5;
    // The light covers only the far half: for the top bar it fades from 0.16 at y = 0 to nothing
    // at the middle, for the bottom bar from the lower edge up to the middle.
    cairo_pattern_t* light = cairo_pattern_create_linear(0, ly, 0, ly + h * 0.5);
    cairo_pattern_add_color_stop_rgba(light, top ? 0 : 1, 1, 1, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(light, top ? 1 : 0, 1, 1, 1, 0);
    cairo_rectangle(cr, 0, ly, w, h * 0.5);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    cairo_restore(cr);
}

// Painted from back to front: a glow reaching the sprite's edge, the disc, then a thin white ring
// inside the disc's rim. The shares of radius, outline and shadow offset (0.44 + 0.03 + 0.03) add
// up to half the side, so enlarging one means reducing another. No number is drawn here.
void drawMovesBadge(cairo_t* cr, double s) {
    radialGlow(cr, s / 2, s / 2, s / 2, hex(0xFF9AD0), 0.45);
    auto disc = [s](cairo_t* k) { circlePath(k, s / 2, s / 2, s * 0.44); };
    Gloss g;
    g.outline = s * 0.03;
    g.shadowDy = s * 0.03;
    g.highlight = 0.5;
    glossyFill(cr, disc, hex(0xE04A9A), s / 2, s / 2, s * 0.44, g);
    circlePath(cr, s / 2, s / 2, s * 0.38);
    setColour(cr, {1, 1, 1}, 0.8);
    cairo_set_line_width(cr, s * 0.025);
    cairo_stroke(cr);
}

// The outline is broad for the size so that the badge stands out at 36 pixels. Radius, outline and
// shadow offset again fill half the side: 0.38 + 0.08 + 0.04 = 0.5.
void drawCountBadge(cairo_t* cr, double s) {
    auto disc = [s](cairo_t* k) { circlePath(k, s / 2, s / 2, s * 0.38); };
    Gloss g;
    g.outline = s * 0.08;
    g.shadowDy = s * 0.04;
    glossyFill(cr, disc, hex(0xEE2F6A), s / 2, s / 2, s * 0.38, g);
}

// Draws around (cx, cy), which is near the top of the body, not the middle of the lock: the
// shackle rises above it and the body reaches 0.4 `s` below. The body is painted after the shackle
// because the legs end at `cy`, a little inside it.
void padlock(cairo_t* cr, double cx, double cy, double s) {
    // Without a new subpath, a current point left by earlier drawing would be joined to the arc by
    // a line.
    cairo_new_sub_path(cr);
    // With y pointing down, the angles from pi to 2 pi run from the left over the top to the
    // right, so the right leg simply continues the path and the left one needs its own move.
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.2, kPi, 2 * kPi);
    cairo_line_to(cr, cx + s * 0.2, cy);
    cairo_move_to(cr, cx - s * 0.2, cy);
    cairo_line_to(cr, cx - s * 0.2, cy - s * 0.12);
    setColour(cr, hex(0x4A4F5C));
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke(cr);
    auto body = [=](cairo_t* k) {
        roundedRect(k, cx - s * 0.3, cy - s * 0.04, s * 0.6, s * 0.44, s * 0.1);
    };
    Gloss g;
    g.outline = s * 0.04;
    g.shadowDy = s * 0.03;
    glossyFill(cr, body, hex(0xF2B82A), cx, cy + s * 0.15, s * 0.3, g);
    circlePath(cr, cx, cy + s * 0.16, s * 0.06);
    setColour(cr, hex(0x6A4A10));
    cairo_fill(cr);
}

// The padlock gets 0.7 of the side, so at 80 pixels it is built for a size of 56 and its body is
// 33.6 wide, well inside the grey disc.
void drawPropLock(cairo_t* cr, double s) {
    auto disc = [s](cairo_t* k) { circlePath(k, s / 2, s / 2, s * 0.43); };
    Gloss g;
    g.outline = s * 0.04;
    g.shadowDy = s * 0.03;
    g.highlight = 0.3;
    glossyFill(cr, disc, hex(0x8E88A0), s / 2, s / 2, s * 0.43, g);
    padlock(cr, s / 2, s * 0.5, s * 0.7);
}

// The middle holds only the glow, with no filled disc. The ring covers 0.41 to 0.47 of the side,
// and the rays are given 0.42 to 0.5, so they start on the ring and end at the sprite's edge; they
// are drawn last to lie over the gold.
void drawPropTip(cairo_t* cr, double s) {
    radialGlow(cr, s / 2, s / 2, s / 2, hex(0xFFF2A0), 0.7);
    circlePath(cr, s / 2, s / 2, s * 0.44);
    setColour(cr, hex(0xFFD320));
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    rays(cr, s / 2, s / 2, s * 0.42, s * 0.5, 12, s * 0.05, {1, 1, 1}, 0.9);
}

// The body and its tail go into a single path, so one glossyFill call handles both. At a height of
// 60 the body ends at 46.2 and the tip of the tail at 57.
void drawTipBubble(cairo_t* cr, double w, double h) {
    auto bubble = [=](cairo_t* k) {
        roundedRect(k, 3, 3, w - 6, h * 0.72, h * 0.25);
        cairo_move_to(k, w / 2 - h * 0.15, h * 0.72);
        cairo_line_to(k, w / 2, h - 3);
        cairo_line_to(k, w / 2 + h * 0.15, h * 0.72);
        cairo_close_path(k);
    };
    Gloss g;
    g.outline = 2;
    g.shadowDy = 2;
    g.highlight = 0.3;
    glossyFill(cr, bubble, hex(kPlum), w / 2, h * 0.4, w / 2, g);
}

// The solid core is small, a radius of 6.76 in a sprite of 26; the rest of the sprite is left to
// the halo.
void drawKnob(cairo_t* cr, double s) {
    radialGlow(cr, s / 2, s / 2, s / 2, hex(0xFFFFFF), 0.8);
    circlePath(cr, s / 2, s / 2, s * 0.26);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

// The stem goes first so that the star lies on top where the two meet. The star is sized from the
// width but placed by the height, so a change of proportions affects both.
void drawMarkOff(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, w / 2 - 1.5, h * 0.45, 3, h * 0.55);
    setColour(cr, {1, 1, 1}, 0.7);
    cairo_fill(cr);
    auto star = [w, h](cairo_t* k) { starPath(k, w / 2, h * 0.3, w * 0.4, w * 0.2, 5); };
    Gloss g;
    g.outline = 1.5;
    g.shadowDy = 1.5;
    g.highlight = 0.3;
    glossyFill(cr, star, hex(0x9A92B0), w / 2, h * 0.3, w * 0.46, g);
}

// White glyphs with a dark rim, drawn by `path` (stroked with round ends).
void glyph(cairo_t* cr, double s, const std::function<void()>& path, bool filled = false) {
    // Stroking or filling consumes the path, so `path` is called once per pass and must build the
    // same shape both times. The dark pass comes first and the white one covers its middle.
    for (int pass = 0; pass < 2; ++pass) {
        path();
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        if (pass == 0) {
            setColour(cr, hex(kPlumDark), 0.9);
            // Half of the extra width shows on each side: (0.26 - 0.14) / 2 = 0.06 of the side, or
            // 2.88 at 48. A filled shape gets the same rim, since half of its 0.12 stroke lies
            // outside the fill.
            cairo_set_line_width(cr, s * (filled ? 0.12 : 0.26));
            if (filled) {
                cairo_stroke_preserve(cr);
                cairo_fill(cr);
            } else {
                cairo_stroke(cr);
            }
        } else {
            setColour(cr, {1, 1, 1});
            cairo_set_line_width(cr, s * 0.14);
            if (filled) {
                cairo_fill(cr);
            } else {
                cairo_stroke(cr);
            }
        }
    }
}

// `kind` is the position of the name in the `icons` list of addHudSprites, so the two orders must
// change together. An unknown kind draws nothing and leaves a blank sprite. The shared bounds `a`
// and `b` leave room for the round ends: at 48 the dark stroke of the cross stays about 4 units
// from the edge.
void drawIcon(cairo_t* cr, double s, int kind) {
    double a = s * 0.22, b = s * 0.78, m = s / 2;
    switch (kind) {
        case 0:  // close
            glyph(cr, s, [&] {
                cairo_move_to(cr, a, a);
                cairo_line_to(cr, b, b);
                cairo_move_to(cr, b, a);
                cairo_line_to(cr, a, b);
            });
            break;
        case 1: {  // tick: a green badge with a white check
            // The disc provides the contrast here, so the check is stroked once in white and does
            // not go through glyph().
            auto disc = [s](cairo_t* k) { circlePath(k, s / 2, s / 2, s * 0.4); };
            Gloss g;
            g.outline = s * 0.06;
            g.shadowDy = s * 0.04;
            glossyFill(cr, disc, hex(0x3CC24A), s / 2, s / 2, s * 0.4, g);
            cairo_move_to(cr, s * 0.28, s * 0.52);
            cairo_line_to(cr, s * 0.44, s * 0.68);
            cairo_line_to(cr, s * 0.74, s * 0.34);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setColour(cr, {1, 1, 1});
            cairo_set_line_width(cr, s * 0.12);
            cairo_stroke(cr);
            break;
        }
        case 2:  // pause
            glyph(cr, s, [&] {
                // The trim of 2 is a fixed distance, not a share of `s`; at 48 the bars run from
                // 12.56 to 35.44 before their round ends are added.
                cairo_move_to(cr, s * 0.36, a + 2);
                cairo_line_to(cr, s * 0.36, b - 2);
                cairo_move_to(cr, s * 0.64, a + 2);
                cairo_line_to(cr, s * 0.64, b - 2);
            });
            break;
        case 3:  // help
            glyph(cr, s, [&] {
                cairo_new_sub_path(cr);
                // The hook starts just above the left side, passes over the top and ends at the
                // lower right, from where the line leads back to the middle as the stem.
                cairo_arc(cr, m, s * 0.36, s * 0.16, kPi * 1.05, kPi * 2.35);
                cairo_line_to(cr, m, s * 0.6);
                // A line of no length still paints a dot when the caps are round, and this makes
                // the point of the question mark.
                cairo_move_to(cr, m, s * 0.8);
                cairo_line_to(cr, m, s * 0.8);
            });
            break;
        case 4:  // video: a play triangle in a screen
            glyph(cr, s, [&] { roundedRect(cr, s * 0.14, s * 0.24, s * 0.72, s * 0.52, s * 0.1); });
            // The triangle is drawn after glyph() so that it lies over the screen's strokes. Its
            // corners at 0.42 and 0.64 put its centre of mass near 0.49, so it looks centred.
            cairo_move_to(cr, s * 0.42, s * 0.36);
            cairo_line_to(cr, s * 0.64, s * 0.5);
            cairo_line_to(cr, s * 0.42, s * 0.64);
            cairo_close_path(cr);
            setColour(cr, hex(0xEE2F6A));
            cairo_fill(cr);
            break;
        case 5:  // plus
            glyph(cr, s, [&] {
                cairo_move_to(cr, m, a);
                cairo_line_to(cr, m, b);
                cairo_move_to(cr, a, m);
                cairo_line_to(cr, b, m);
            });
            break;
        case 6:  // note: a letter with a heart
            glyph(cr, s, [&] {
                roundedRect(cr, s * 0.16, s * 0.26, s * 0.68, s * 0.48, s * 0.06);
                cairo_move_to(cr, s * 0.18, s * 0.3);
                cairo_line_to(cr, m, s * 0.52);
                cairo_line_to(cr, s * 0.82, s * 0.3);
            });
            // The heart comes after glyph() to cover the strokes of the flap, whose tip reaches
            // down to 0.52.
            heartPath(cr, m, s * 0.62, s * 0.16);
            setColour(cr, hex(0xEE2F6A));
            cairo_fill(cr);
            break;
        default:
            break;
    }
}

// Both states share the disc's shape and the pen, so swapping one sprite for the other moves
// nothing but the mark. The branches only build a path; the single stroke at the end draws
// whichever was chosen.
void drawChoice(cairo_t* cr, double s, bool chosen) {
    auto disc = [s](cairo_t* k) { circlePath(k, s / 2, s / 2, s * 0.38); };
    Gloss g;
    g.outline = s * 0.07;
    g.shadowDy = s * 0.05;
    glossyFill(cr, disc, chosen ? hex(0x3CC24A) : hex(0xFFB020), s / 2, s / 2, s * 0.38, g);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, s * 0.13);
    if (chosen) {
        cairo_move_to(cr, s * 0.28, s * 0.52);
        cairo_line_to(cr, s * 0.44, s * 0.68);
        cairo_line_to(cr, s * 0.72, s * 0.34);
    } else {
        cairo_move_to(cr, s / 2, s * 0.28);
        cairo_line_to(cr, s / 2, s * 0.72);
        cairo_move_to(cr, s * 0.28, s / 2);
        cairo_line_to(cr, s * 0.72, s / 2);
    }
    cairo_stroke(cr);
}

// The goal of a game mode: 0 score in moves, 1 ice, 2 ingredients, 3 score in time, 4 order.
void drawMode(cairo_t* cr, double s, int mode) {
    // The colour is looked up before the switch, so `mode` must be 0 to 4, and the default case
    // does not guard against other values. A further mode needs a colour here, a case below and a
    // higher loop bound in addHudSprites.
    constexpr std::array<unsigned, 5> badge = {0x34C6F4, 0x7FD8FF, 0xFFB020, 0xB07CFF, 0x4CCB4A};
    auto disc = [s](cairo_t* k) { circlePath(k, s / 2, s / 2, s * 0.45); };
    Gloss g;
    g.outline = s * 0.035;
    g.shadowDy = s * 0.03;
    g.highlight = 0.45;
    glossyFill(cr, disc, hex(badge[static_cast<std::size_t>(mode)]), s / 2, s / 2, s * 0.45, g);
    switch (mode) {
        case 0: {
            auto star = [s](cairo_t* k) { starPath(k, s / 2, s * 0.53, s * 0.3, s * 0.15, 5); };
            Gloss sg;
            sg.outline = s * 0.03;
            sg.shadowDy = s * 0.02;
            glossyFill(cr, star, hex(0xFFC81E), s / 2, s / 2, s * 0.3, sg);
            break;
        }
        case 1:
            // The picture is fetched by its name, so renaming that sprite means changing this
            // string as well; the compiler cannot notice a mismatch.
            drawNamed(cr, "blocker/ice/2", s * 0.18, s * 0.18, s * 0.64, s * 0.64);
            break;
        case 2:
            // The box ends at 0.72 of the side, which leaves the space beneath it for the white
            // arrowhead from 0.74 to 0.86.
            drawNamed(cr, "piece/drop/0", s * 0.2, s * 0.12, s * 0.6, s * 0.6);
            cairo_move_to(cr, s * 0.38, s * 0.74);
            cairo_line_to(cr, s * 0.5, s * 0.86);
            cairo_line_to(cr, s * 0.62, s * 0.74);
            setColour(cr, {1, 1, 1});
            cairo_set_line_width(cr, s * 0.07);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            break;
        case 3: {
            circlePath(cr, s / 2, s / 2, s * 0.3);
            setColour(cr, {1, 1, 1});
            // The face's path is kept so that the same circle can be stroked as its rim.
            cairo_fill_preserve(cr);
            setColour(cr, hex(kPlumDark));
            cairo_set_line_width(cr, s * 0.04);
            cairo_stroke(cr);
            // Both hands start at the centre and keep the rim's dark colour. The upright one is
            // 0.2 of the side long, the other about 0.17, pointing near four o'clock.
            cairo_move_to(cr, s / 2, s / 2);
            cairo_line_to(cr, s / 2, s * 0.3);
            cairo_move_to(cr, s / 2, s / 2);
            cairo_line_to(cr, s * 0.65, s * 0.58);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, s * 0.05);
            cairo_stroke(cr);
            break;
        }
        case 4:
            // Two pieces stand side by side and meet at the middle; the third is centred below and
            // drawn last, overlapping their boxes by 0.1 of the side, or 8.4 at 84.
            drawNamed(cr, "piece/base/1", s * 0.14, s * 0.22, s * 0.36, s * 0.36);
            drawNamed(cr, "piece/base/4", s * 0.5, s * 0.22, s * 0.36, s * 0.36);
            drawNamed(cr, "piece/wrap/5", s * 0.32, s * 0.48, s * 0.36, s * 0.36);
            break;
        default:
            break;
    }
}

// The money bar's pill, drawn light so that its tint gives it the colour of the screen.
void drawMoneyPill(cairo_t* cr, double w, double h) {
    // A radius of half the height makes the ends full half circles: at 48 the pill is 40 high with
    // a radius of 20. The inset leaves space for the rim and the shadow.
    auto pill = [w, h](cairo_t* k) { roundedRect(k, 3, 4, w - 6, h - 8, (h - 8) / 2); };
    softShadow(cr, pill, 2, 1.5, 0.25);
    pill(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, h - 4);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.8, 0.8, 0.84);
    cairo_set_source(cr, p);
    // The path is kept for the white rim, which stays brighter than the greyer lower part of the
    // fill once a tint is applied.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void drawFlyRibbon(cairo_t* cr, double w, double h) {
    auto ribbon = [w, h](cairo_t* k) { roundedRect(k, 4, 6, w - 8, h - 14, (h - 14) / 2); };
    // The glow's radius is half the height, so it sits behind the middle of the ribbon and not
    // along its whole length; drawn first, it shows only past the upper and lower edges.
    radialGlow(cr, w / 2, h / 2, h / 2, hex(0xFFF2A0), 0.5);
    Gloss g;
    g.outline = 2.5;
    g.shadowDy = 3;
    g.highlight = 0.35;
    glossyFill(cr, ribbon, hex(kPlum), w / 2, h / 2, w / 2, g);
}

}  // namespace

// Appends to `out` and leaves what is already there. Each entry joins a name and a size with a
// drawing function: pixelSprite ones take a width and a height, squareSprite ones a single side.
void addHudSprites(std::vector<SpriteSpec>& out) {
    out.push_back(pixelSprite("ui/hud/top", 540, 188,
                              [](cairo_t* cr, double w, double h) { drawBar(cr, w, h, true); }));
    out.push_back(pixelSprite("ui/hud/bottom", 540, 126,
                              [](cairo_t* cr, double w, double h) { drawBar(cr, w, h, false); }));
    out.push_back(squareSprite("ui/hud/moves", 132, drawMovesBadge));
    out.push_back(squareSprite("ui/hud/count", 36, drawCountBadge));
    out.push_back(squareSprite("ui/hud/prop_lock", 80, drawPropLock));
    out.push_back(squareSprite("ui/hud/prop_tip", 104, drawPropTip));
    out.push_back(pixelSprite("ui/hud/tip", 112, 60, drawTipBubble));
    out.push_back(squareSprite("ui/progress/knob", 26, drawKnob));
    out.push_back(pixelSprite("ui/progress/mark_off", 24, 34, drawMarkOff));
    const std::array<const char*, 7> icons = {"close", "tick", "pause", "help",
                                              "video", "plus", "note"};
    // The index is captured by value because the stored function is used after this loop variable
    // is gone; a reference would dangle.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        out.push_back(
            squareSprite(fmt::format("ui/icon/{0}", icons[i]), 48,
                         [i](cairo_t* cr, double s) { drawIcon(cr, s, static_cast<int>(i)); }));
    }
    out.push_back(squareSprite("ui/booster/chosen", 40,
                               [](cairo_t* cr, double s) { drawChoice(cr, s, true); }));
    out.push_back(squareSprite("ui/booster/choose", 40,
                               [](cairo_t* cr, double s) { drawChoice(cr, s, false); }));
    for (int mode = 0; mode < 5; ++mode) {
        out.push_back(squareSprite(fmt::format("ui/mode/{0}", mode), 84,
                                   [mode](cairo_t* cr, double s) { drawMode(cr, s, mode); }));
    }
    out.push_back(pixelSprite("ui/money/bg", 172, 48, drawMoneyPill));
    out.push_back(pixelSprite("ui/money/fly", 225, 70, drawFlyRibbon));
}

}  // namespace bonbon::art
