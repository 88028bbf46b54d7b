// The interface kit of the HUD, the dialogs, the money bar and the map: panels, buttons in
// four states, stars, the progress bar with its star marks, goal icons for every goal code,
// prop and booster icons, the coin and money bar, music and sound switches and the avatars;
// the HUD's bars and badges, the dialog panels in three sizes with their title ribbon, the
// buttons in three colours and a round one (each with a pressed picture that sits lower,
// darker and without its underside), the glyph icons and the goal-mode icons.
#include <fmt/format.h>

#include <array>
#include <cmath>

#include "art/display_text.h"
#include "art/sprite_catalogue.h"
#include "art/sweet_shapes.h"
#include "art/ui_sprite_families.h"

namespace bonbon::art {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kIcon = 72;      // prop, booster and switch icons
constexpr int kGoalIcon = 56;  // HUD goal icons
// Side of the open and closed stars. addUiSprites doubles it to 224 for the earned star, whose
// glow and rays also have to fit on the canvas.
constexpr int kStar = 112;
constexpr int kAvatar = 80;
// Sizes kAvatars and bounds the loop that registers the faces. Raising it without adding a row
// still compiles: the missing row is zero-filled and gives a black face in a black frame with
// round ears.
constexpr int kAvatarCount = 11;
// Goal codes of the HUD: 1..6 a colour, 7..15 specials and special pairs, 16 ice, 17.. the
// ingredient kinds.
constexpr int kFirstIngredientGoal = 17;
// Size of the screen background at density 1 (a tenth of the 10.1 × 16 unit view) and its dots.
constexpr int kBackgroundW = 101;
constexpr int kBackgroundH = 160;
constexpr int kBackgroundDots = 9;
// Ingredient goals run from kFirstIngredientGoal for this many codes: 17, 18 and 19 stand for
// "piece/drop/0" to "piece/drop/2".
constexpr int kIngredientKinds = 3;

// The screen background: a soft strawberry-to-sky gradient with faint sugar dots. It is drawn
// small and stretched over the view, which a smooth gradient bears well.
void drawBackground(cairo_t* cr, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.99, 0.82, 0.89);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.93, 0.84, 0.97);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.62, 0.82, 0.99);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so the pattern stays alive as long as the context
    // needs it; without this call the reference held here would leak.
    cairo_pattern_destroy(p);
    // The fraction of i times 0.618 (the golden ratio) scatters the columns without a random
    // source, so the picture is the same on each run. Dots 0, 1 and 2 land at 0.12, 0.59 and 0.30
    // of the width.
    for (int i = 0; i < kBackgroundDots; ++i) {
        // Dots on a loose diagonal lattice, away from the edges.
        double x = w * (0.12 + 0.76 * std::fmod(i * 0.618034, 1.0));
        // The half step centres a dot in its own ninth of the usable height, so the rows run from
        // about 0.13 to 0.87 of h and no two dots share one.
        double y = h * (0.08 + 0.84 * (i + 0.5) / kBackgroundDots);
        circlePath(cr, x, y, w * 0.035);
        setColour(cr, hex(0xFFFFFF), 0.22);
        cairo_fill(cr);
    }
}

void drawHeader(cairo_t* cr, double w, double h) {
    // The pill is 12 pixels shorter than the canvas, 3 of them above and 9 below, where the shadow
    // falls. A radius of half its height makes the ends full semicircles: at 56 high the pill is
    // 44 high with radius 22.
    auto ribbon = [w, h](cairo_t* k) { roundedRect(k, 4, 3, w - 8, h - 12, (h - 12) / 2); };
    Gloss g;
    g.outline = 3;
    g.shadowDy = 3;
    glossyFill(cr, ribbon, hex(0xB07CFF), w / 2, h / 2, w / 2, g);
}

// drawButtonIn treats just Pressed differently. Disabled and Locked share its standing shape and
// differ from Normal through the grey that drawButton picks, and Locked also gets a padlock.
enum class ButtonState { Normal, Pressed, Disabled, Locked };

// A pill button of colour c. Normal: the face stands on its darker underside; pressed: the face
// has sunk onto it (no underside left), darker, with an inner shadow along its top.
void drawButtonIn(cairo_t* cr, double w, double h, Rgb c, ButtonState s, double radius) {
    bool pressed = s == ButtonState::Pressed;
    // Room left for the shadow under the underside (its offset and spread).
    constexpr double kEdge = 5;
    // Underside and face are the same shape, set `depth` apart. For h = 84, depth is 9.24 and
    // faceH 61.76: the face spans 5 to 66.76 and the underside 14.24 to 76, leaving 8 pixels for
    // the shadow. faceH turns negative once h falls below about 14.6.
    double depth = h * 0.11;
    double faceH = h - depth - 2 * kEdge - 3;
    // A drop equal to depth puts the pressed face exactly over the underside, so nothing of the
    // darker shape shows below it.
    double drop = pressed ? depth : 0;
    auto base = [=](cairo_t* k) {
        roundedRect(k, kEdge, kEdge + depth, w - 2 * kEdge, faceH, radius);
    };
    // The shadow is cast from the underside, the lowest part, and must be painted before it. A
    // pressed button sits closer to the ground, so its shadow is shorter and fainter.
    softShadow(cr, base, pressed ? 1.5 : 3, 1.5, pressed ? 0.18 : 0.28);
    setColour(cr, shade(c, -0.5));
    base(cr);
    cairo_fill(cr);
    Rgb face = pressed ? shade(c, -0.18) : c;
    auto facePath = [=](cairo_t* k) {
        roundedRect(k, kEdge, kEdge + drop, w - 2 * kEdge, faceH, radius);
    };
    Gloss g;
    // Scales with the height but stays visible on small buttons: 2.94 at h = 84, and the floor of
    // 2 below a height of about 57.
    g.outline = std::max(2.0, h * 0.035);
    // softShadow has already cast the button's shadow from the underside; one from the face as
    // well would fall on the underside.
    g.shadow = false;
    g.highlight = pressed ? 0.25 : 0.75;
    glossyFill(cr, facePath, face, w / 2, kEdge + drop + faceH * 0.35, w / 2, g);
    if (pressed) {
        // The inner shadow of a sunk face.
        cairo_save(cr);
        // cairo_clip intersects with the clip in force and clears the path, so the face is traced
        // anew here, and the save and restore around it keep the clip from affecting later
        // drawing.
        facePath(cr);
        cairo_clip(cr);
        // The darkness fades out over the upper 40% of the face, 24.7 pixels of 61.76. Past its
        // last stop a Cairo gradient repeats that stop's colour, here fully transparent, so the
        // paint below can cover the whole clip without tinting the lower part.
        cairo_pattern_t* p =
            cairo_pattern_create_linear(0, kEdge + drop, 0, kEdge + drop + faceH * 0.4);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    } else {
        // A bright rim along the top of a standing face.
        cairo_save(cr);
        facePath(cr);
        cairo_clip(cr);
        // Inset 7 pixels at the sides and 3 at the top so that the face colour still shows around
        // the rim. The clip trims whatever would cross a strongly rounded corner.
        roundedRect(cr, kEdge + 7, kEdge + 3, w - 2 * kEdge - 14, faceH * 0.3, faceH * 0.15);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

}  // namespace

// Gives the other sprite families the same button without exposing ButtonState. The caller chooses
// colour and radius; half the face height, as drawButton computes it, gives a full pill.
void drawButtonFace(cairo_t* cr, double w, double h, Rgb c, bool pressed, double radius) {
    drawButtonIn(cr, w, h, c, pressed ? ButtonState::Pressed : ButtonState::Normal, radius);
}

namespace {

void drawButton(cairo_t* cr, double w, double h, ButtonState s) {
    Rgb c = s == ButtonState::Normal || s == ButtonState::Pressed ? hex(0x4CCB4A) : hex(0xA8A4B4);
    // The radius is half of drawButtonIn's faceH, worked out again here: 13 is twice its kEdge of
    // 5 plus the 3 spare pixels. For h = 84 that is 30.88. Change the two formulas together, or
    // the ends stop being semicircles.
    drawButtonIn(cr, w, h, c, s, (h - h * 0.11 - 13) / 2);
    if (s == ButtonState::Locked) {
        double cx = w / 2, cy = h / 2 - 4;
        cairo_new_sub_path(cr);
        // With y pointing down, the angles from pi to 2 pi trace the upper half circle, the
        // shackle. Its ends lie at cy - 4, the top edge of the lock body, which is painted
        // afterwards and covers their lower halves. These offsets are fixed pixels chosen against
        // the 240 by 84 button, not fractions of it.
        cairo_arc(cr, cx, cy - 4, 9, kPi, 2 * kPi);
        setColour(cr, hex(0x4A4F5C));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        auto body = [cx, cy](cairo_t* k) { roundedRect(k, cx - 14, cy - 4, 28, 20, 5); };
        Gloss lg;
        lg.outline = 2.5;
        lg.shadow = false;
        glossyFill(cr, body, hex(0xF2B82A), cx, cy + 6, 14, lg);
    }
}

void drawStar(cairo_t* cr, double s, int kind) {
    // kind 0: open (earned, bright gold); 1: closed (not earned, grey); 2: earned with effect.
    if (kind == 2) {
        // Glow and rays come first so that they lie behind the star.
        radialGlow(cr, s / 2, s / 2, s / 2, hex(0xFFF2A0), 0.9);
        rays(cr, s / 2, s / 2, s * 0.1, s / 2, 12, s * 0.08, {1, 1, 1}, 0.8);
    }
    auto star = [s, kind](cairo_t* k) {
        // The earned star takes a smaller share of its canvas, leaving a margin in which the rays
        // show beyond its points.
        double r = kind == 2 ? 0.4 : 0.46;
        // A five-pointed star standing upright reaches its full radius above the centre but only
        // about 0.81 of it below, so the centre is lowered a little. With r = 0.46 the star spans
        // about 0.07 to 0.90 of s.
        starPath(k, s / 2, s * 0.53, s * r, s * r * 0.5, 5);
    };
    Gloss g;
    g.outline = s * 0.045;
    g.shadowDy = s * 0.04;
    g.highlight = kind == 1 ? 0.3 : 0.8;
    glossyFill(cr, star, kind == 1 ? hex(0xB8B2C8) : hex(0xFFC81E), s / 2, s / 2, s * 0.45, g);
}

void drawProgressFrame(cairo_t* cr, double w, double h) {
    auto track = [w, h](cairo_t* k) { roundedRect(k, 2, 2, w - 4, h - 6, (h - 6) / 2); };
    softShadow(cr, track, 2, 1.5, 0.2);
    track(cr);
    setColour(cr, hex(0x5A3A6A), 0.55);
    // The preserving fill keeps the path for the white stroke below; a plain fill would clear it
    // and the stroke would draw nothing.
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xFFFFFF));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void drawProgressFill(cairo_t* cr, double w, double h) {
    // Drawn on the same 320 by 30 canvas as the frame, so the two line up when laid over each
    // other: the frame's track runs from 2 to 26 vertically and this bar from 5 to 23, a gap of 3
    // on both sides.
    auto bar = [w, h](cairo_t* k) { roundedRect(k, 5, 5, w - 10, h - 12, (h - 12) / 2); };
    Gloss g;
    g.outline = 1.5;
    g.shadow = false;
    glossyFill(cr, bar, hex(0xFF5FA8), w / 2, h / 2, h, g);
    cairo_save(cr);
    bar(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    // The stripes lean to the right by h, so they have to start at -h to reach the bar's left end:
    // at h = 30 the first runs from (-30, 30) to (0, 0). The clip cuts off what lies outside the
    // bar.
    for (double x = -h; x < w + h; x += 16) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawProgressMark(cairo_t* cr, double w, double h) {
    // The post starts at 0.45 h, behind the lower part of the star drawn next, so no gap opens
    // between them. On the 24 by 34 canvas the post begins at 15.3 and the star reaches down to
    // about 18.
    cairo_rectangle(cr, w / 2 - 1.5, h * 0.45, 3, h * 0.55);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    auto star = [w, h](cairo_t* k) { starPath(k, w / 2, h * 0.3, w * 0.4, w * 0.2, 5); };
    Gloss g;
    g.outline = 1.5;
    g.shadowDy = 1.5;
    glossyFill(cr, star, hex(0xFFC81E), w / 2, h * 0.3, w * 0.46, g);
}

// A goal icon: the piece itself, or two pieces side by side for a special pair.
void drawGoal(cairo_t* cr, double s, int code) {
    // The pictures are other catalogue sprites looked up by name, so renaming a piece or the ice
    // blocker means changing the names here too.
    auto one = [&](const std::string& name) { drawNamed(cr, name, 0, 0, s, s); };
    // Two boxes of 0.64 s overlap along the diagonal, the second on top and lower right: it ends
    // at 0.36 + 0.64 = 1.0 across and 0.9 down. At 56 pixels each box is about 36 wide.
    auto pair = [&](const std::string& a, const std::string& b) {
        drawNamed(cr, a, 0, s * 0.1, s * 0.64, s * 0.64);
        drawNamed(cr, b, s * 0.36, s * 0.26, s * 0.64, s * 0.64);
    };
    if (code >= 1 && code <= kColourCount) {
        one(fmt::format("piece/base/{0}", code));
        return;
    }
    // There is no upper limit here: a code past the last ingredient still becomes a "piece/drop/"
    // name. The loop in addUiSprites stops at 19.
    if (code >= kFirstIngredientGoal) {
        one(fmt::format("piece/drop/{0}", code - kFirstIngredientGoal));
        return;
    }
    switch (code) {
        case 7:
            one("piece/wrap/5");
            break;
        case 8:
            one("piece/row/1");
            break;
        case 9:
            one("piece/delux");
            break;
        case 10:
            pair("piece/row/1", "piece/col/5");
            break;
        case 11:
            pair("piece/row/1", "piece/wrap/5");
            break;
        case 12:
            pair("piece/row/1", "piece/delux");
            break;
        case 13:
            pair("piece/delux", "piece/delux");
            break;
        case 14:
            pair("piece/wrap/5", "piece/delux");
            break;
        case 15:
            pair("piece/wrap/5", "piece/wrap/3");
            break;
        case 16:
            one("blocker/ice/2");
            break;
        // A code without a picture, such as 0, draws nothing and reports nothing.
        default:
            break;
    }
}

// A round badge behind an icon.
void iconBadge(cairo_t* cr, double s, Rgb c) {
    // The icons call this before drawing anything else, so it lies behind them. At 72 pixels the
    // radius is about 31, which leaves some 5 pixels at the edge for the outline and the shadow.
    auto badge = [s](cairo_t* k) { circlePath(k, s / 2, s / 2, s * 0.43); };
    Gloss g;
    g.outline = s * 0.04;
    g.shadowDy = s * 0.03;
    g.highlight = 0.45;
    glossyFill(cr, badge, c, s / 2, s / 2, s * 0.43, g);
}

void drawHammer(cairo_t* cr, double s) {
    iconBadge(cr, s, hex(0x34C6F4));
    cairo_save(cr);
    // Translating before rotating makes the icon's centre the pivot, so handle and head can be
    // laid out upright around (0, 0) and tilt together by 45 degrees to the left. In the other
    // order they would swing about the canvas corner.
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, -kPi / 4);
    auto handle = [s](cairo_t* k) {
        roundedRect(k, -s * 0.05, -s * 0.1, s * 0.1, s * 0.42, s * 0.04);
    };
    Gloss g;
    g.outline = s * 0.03;
    g.shadow = false;
    glossyFill(cr, handle, hex(0xD08A4A), 0, s * 0.1, s * 0.2, g);
    auto head = [s](cairo_t* k) {
        roundedRect(k, -s * 0.22, -s * 0.26, s * 0.44, s * 0.18, s * 0.06);
    };
    // Painted after the handle to hide the joint: the head ends at -0.08 s while the handle starts
    // at -0.1 s.
    glossyFill(cr, head, hex(0xFF5A8A), 0, -s * 0.17, s * 0.22, g);
    cairo_restore(cr);
}

void drawFreeSwap(cairo_t* cr, double s) {
    iconBadge(cr, s, hex(0x7BE05A));
    drawNamed(cr, "piece/base/1", s * 0.1, s * 0.3, s * 0.42, s * 0.42);
    drawNamed(cr, "piece/base/5", s * 0.48, s * 0.3, s * 0.42, s * 0.42);
    cairo_set_line_width(cr, s * 0.04);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, {1, 1, 1});
    cairo_new_sub_path(cr);
    // Upper arc, with the lower one mirrored below it. Both stop 0.15 pi short of the horizontal,
    // which leaves gaps at the left and right so that they read as two exchange strokes and not as
    // a ring.
    cairo_arc(cr, s / 2, s * 0.5, s * 0.26, kPi * 1.15, kPi * 1.85);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, s / 2, s * 0.5, s * 0.26, kPi * 0.15, kPi * 0.85);
    cairo_stroke(cr);
}

void drawCross(cairo_t* cr, double s) {
    iconBadge(cr, s, hex(0xFFB020));
    for (bool horizontal : {true, false}) {
        double len = s * 0.62, th = s * 0.14;
        auto bar = [&](cairo_t* k) {
            if (horizontal) {
                roundedRect(k, (s - len) / 2, (s - th) / 2, len, th, th / 2);
            } else {
                roundedRect(k, (s - th) / 2, (s - len) / 2, th, len, th / 2);
            }
        };
        Gloss g;
        g.outline = s * 0.025;
        g.shadow = false;
        glossyFill(cr, bar, {1, 1, 0.85}, s / 2, s / 2, len / 2, g);
    }
    // Covers the crossing, where the outline of the vertical bar, painted second, runs across the
    // horizontal one.
    starPath(cr, s / 2, s / 2, s * 0.14, s * 0.05, 4);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

void drawBooster(cairo_t* cr, double s, const char* piece) {
    iconBadge(cr, s, hex(0xB07CFF));
    // A margin of 0.16 on both sides of 0.68 centres the piece on the badge.
    drawNamed(cr, piece, s * 0.16, s * 0.16, s * 0.68, s * 0.68);
}

void drawCoin(cairo_t* cr, double s) {
    // All measures are fractions of s, because the coin is drawn both as its own 40 pixel sprite
    // and at the height of the money bar.
    auto coin = [s](cairo_t* k) { circlePath(k, s / 2, s / 2, s * 0.42); };
    Gloss g;
    g.outline = s * 0.05;
    g.shadowDy = s * 0.03;
    glossyFill(cr, coin, hex(0xFFC020), s / 2, s / 2, s * 0.42, g);
    circlePath(cr, s / 2, s / 2, s * 0.32);
    setColour(cr, hex(0xC88A10));
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);
    starPath(cr, s / 2, s * 0.52, s * 0.2, s * 0.09, 5);
    setColour(cr, hex(0xFFF0A0));
    cairo_fill(cr);
}

void drawMoneyBar(cairo_t* cr, double w, double h) {
    auto pill = [w, h](cairo_t* k) {
        // The pill starts at 0.4 h, under the coin, which is painted later and hides its left end.
        // At h = 48 the pill begins at 19.2 and the coin covers 3.8 to 44.2.
        roundedRect(k, h * 0.4, 5, w - h * 0.4 - 4, h - 10, (h - 10) / 2);
    };
    softShadow(cr, pill, 2, 1.5, 0.2);
    pill(cr);
    setColour(cr, hex(0x4A2A5A), 0.7);
    cairo_fill_preserve(cr);
    setColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    drawCoin(cr, h);
    // The "+" button at the right end.
    double r = (h - 14) / 2, cx = w - 8 - r, cy = h / 2;
    // Sits inside the right end of the pill with a small gap: for 220 by 48, r is 17 and cx 195,
    // so the button ends at 212 and the pill at 216.
    auto plus = [cx, cy, r](cairo_t* k) { circlePath(k, cx, cy, r); };
    Gloss g;
    g.outline = 2;
    g.shadow = false;
    glossyFill(cr, plus, hex(0x4CCB4A), cx, cy, r, g);
    cairo_set_line_width(cr, r * 0.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, {1, 1, 1});
    cairo_move_to(cr, cx - r * 0.5, cy);
    cairo_line_to(cr, cx + r * 0.5, cy);
    cairo_move_to(cr, cx, cy - r * 0.5);
    cairo_line_to(cr, cx, cy + r * 0.5);
    cairo_stroke(cr);
}

void drawSwitch(cairo_t* cr, double s, bool music, bool on) {
    iconBadge(cr, s, on ? hex(0x34C6F4) : hex(0xA8A4B4));
    setColour(cr, {1, 1, 1});
    if (music) {
        ellipsePath(cr, s * 0.36, s * 0.66, s * 0.1, s * 0.075);
        ellipsePath(cr, s * 0.64, s * 0.6, s * 0.1, s * 0.075);
        cairo_fill(cr);
        cairo_set_line_width(cr, s * 0.05);
        // Stem, beam and second stem are one open line. The stems stand just inside the right
        // edges of the note heads (0.44 against 0.46, 0.72 against 0.74), so they join without a
        // gap.
        cairo_move_to(cr, s * 0.44, s * 0.66);
        cairo_line_to(cr, s * 0.44, s * 0.3);
        cairo_line_to(cr, s * 0.72, s * 0.24);
        cairo_line_to(cr, s * 0.72, s * 0.6);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, s * 0.24, s * 0.4);
        cairo_line_to(cr, s * 0.36, s * 0.4);
        cairo_line_to(cr, s * 0.52, s * 0.26);
        cairo_line_to(cr, s * 0.52, s * 0.74);
        cairo_line_to(cr, s * 0.36, s * 0.6);
        cairo_line_to(cr, s * 0.24, s * 0.6);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_line_width(cr, s * 0.045);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double r : {0.12, 0.22}) {
            // Starts a separate piece of path; otherwise Cairo would join the end of the first
            // sound wave to the start of the second with a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, s * 0.52, s * 0.5, s * r, -0.8, 0.8);
        }
        cairo_stroke(cr);
    }
    // The bar is painted last so that it crosses the symbol; together with the grey badge it marks
    // the off state.
    if (!on) {
        cairo_set_line_width(cr, s * 0.08);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, hex(0xE8303A));
        cairo_move_to(cr, s * 0.24, s * 0.24);
        cairo_line_to(cr, s * 0.76, s * 0.76);
        cairo_stroke(cr);
    }
}

// Avatars: eleven round animal-sweet faces, each with its own colour, ears and mark.
struct AvatarLook {
    unsigned face;
    unsigned frame;
    int ears;  // 0 round, 1 pointed, 2 long, 3 none (a sweet with a swirl)
    int mark;  // 0 none, 1 blush, 2 freckles, 3 star
};
// The row number is the number in the sprite name "ui/avatar/N", so inserting or reordering rows
// changes the face shown for a number already in use. Add new rows at the end.
constexpr std::array<AvatarLook, kAvatarCount> kAvatars = {{
    {0xFFD7A8, 0xFF6FB5, 0, 1},
    {0xC8E8FF, 0x34C6F4, 1, 0},
    {0xFFF0C0, 0xFFB020, 2, 1},
    {0xD8F5C8, 0x4CCB4A, 0, 2},
    {0xF0D0FF, 0xB07CFF, 1, 3},
    {0xFFC8C8, 0xEE2F45, 3, 1},
    {0xE8D8C8, 0x9A6430, 2, 2},
    {0xFFE8F4, 0xFF8FC0, 1, 1},
    {0xD0F0F0, 0x2FB4A0, 0, 3},
    {0xFFF6D8, 0xFFD320, 3, 2},
    {0xE0E0F8, 0x6A6AE0, 2, 0},
}};

void drawAvatar(cairo_t* cr, double s, const AvatarLook& a) {
    Rgb face = hex(a.face), frame = hex(a.frame);
    auto ring = [s](cairo_t* k) { circlePath(k, s / 2, s / 2, s * 0.44); };
    Gloss g;
    g.outline = s * 0.035;
    g.shadowDy = s * 0.025;
    g.highlight = 0.3;
    glossyFill(cr, ring, frame, s / 2, s / 2, s * 0.44, g);
    cairo_save(cr);
    // The clip radius of 0.38 s lies within the ring's 0.44 s, so no part of the face can spill
    // over the frame. Long ears need it: they rise to 0.08 s, while the circle's top is at 0.12 s.
    circlePath(cr, s / 2, s / 2, s * 0.38);
    cairo_clip(cr);
    setColour(cr, shade(frame, 0.75));
    cairo_paint(cr);
    Gloss f;
    f.outline = s * 0.025;
    f.shadow = false;
    f.highlight = 0.35;
    // Ears are painted before the head, which then covers their lower ends. `side` is -1 on the
    // left and 1 on the right and mirrors the offsets.
    for (int side : {-1, 1}) {
        double ex = s / 2 + side * s * 0.2;
        // Stays empty when ears is 3, and the test before glossyFill then skips the drawing.
        PathFn ear;
        if (a.ears == 0) {
            ear = [=](cairo_t* k) { circlePath(k, ex, s * 0.3, s * 0.1); };
        } else if (a.ears == 1) {
            ear = [=](cairo_t* k) {
                cairo_new_sub_path(k);
                cairo_move_to(k, ex - s * 0.1, s * 0.4);
                cairo_line_to(k, ex + side * s * 0.02, s * 0.16);
                cairo_line_to(k, ex + s * 0.1, s * 0.4);
                cairo_close_path(k);
            };
        } else if (a.ears == 2) {
            ear = [=](cairo_t* k) { ellipsePath(k, ex, s * 0.24, s * 0.06, s * 0.16); };
        }
        if (ear) {
            glossyFill(cr, ear, face, ex, s * 0.3, s * 0.1, f);
        }
    }
    auto head = [s](cairo_t* k) { ellipsePath(k, s / 2, s * 0.58, s * 0.27, s * 0.24); };
    glossyFill(cr, head, face, s / 2, s * 0.58, s * 0.27, f);
    if (a.ears == 3) {
        // A sweet with a swirl on top instead of ears.
        cairo_set_line_width(cr, s * 0.03);
        setColour(cr, frame);
        cairo_new_sub_path(cr);
        // An open curl of 288 degrees with its gap at the upper right. Its centre is just below
        // the top of the head, at 0.34 s, so it seems to grow out of it.
        cairo_arc(cr, s / 2, s * 0.36, s * 0.06, 0, kPi * 1.6);
        cairo_stroke(cr);
    }
    setColour(cr, hex(0x2A1A2E));
    for (int side : {-1, 1}) {
        ellipsePath(cr, s / 2 + side * s * 0.1, s * 0.56, s * 0.028, s * 0.038);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, s * 0.022);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_sub_path(cr);
    // Angles between 0 and pi lie below the centre because y points down, so this is a smile;
    // cutting 0.3 radians off both ends keeps it shallow.
    cairo_arc(cr, s / 2, s * 0.64, s * 0.06, 0.3, kPi - 0.3);
    cairo_stroke(cr);
    if (a.mark == 1 || a.mark == 2) {
        for (int side : {-1, 1}) {
            double x = s / 2 + side * s * 0.17;
            if (a.mark == 1) {
                ellipsePath(cr, x, s * 0.65, s * 0.05, s * 0.03);
                setColour(cr, hex(0xFF7A9A), 0.6);
                cairo_fill(cr);
            } else {
                for (int i = 0; i < 3; ++i) {
                    // Three dots in a shallow V: for s = 80 they are 2 pixels apart and the middle
                    // one is 1.2 pixels lower.
                    circlePath(cr, x + (i - 1) * s * 0.025, s * 0.64 + (i % 2) * s * 0.015,
                               s * 0.01);
                }
                setColour(cr, hex(0xB0704A), 0.8);
                cairo_fill(cr);
            }
        }
    } else if (a.mark == 3) {
        starPath(cr, s * 0.66, s * 0.44, s * 0.05, s * 0.022, 5);
        setColour(cr, hex(0xFFC81E));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace

SpriteSpec squareSprite(std::string name, int s, std::function<void(cairo_t*, double)> draw) {
    // Width and height are equal, so the wrapper passes just the width on. The callable is moved
    // into the wrapper, which owns it for as long as the sprite's description keeps it.
    return pixelSprite(std::move(name), s, s,
                       [draw = std::move(draw)](cairo_t* cr, double w, double) { draw(cr, w); });
}

// Nothing is drawn here: the calls append descriptions whose drawing functions run later. The
// lambdas therefore capture loop variables by value; a reference would dangle by then.
void addUiSprites(std::vector<SpriteSpec>& out) {
    out.push_back(pixelSprite("ui/background", kBackgroundW, kBackgroundH, drawBackground));
    out.push_back(pixelSprite("ui/panel", 320, 220, drawDialogPanel));
    out.push_back(pixelSprite("ui/panel_header", 280, 56, drawHeader));
    const std::array<std::pair<const char*, ButtonState>, 4> states = {
        {{"normal", ButtonState::Normal},
         {"pressed", ButtonState::Pressed},
         {"disabled", ButtonState::Disabled},
         {"locked", ButtonState::Locked}}};
    for (auto [name, state] : states) {
        out.push_back(
            pixelSprite(fmt::format("ui/button/{0}", name), 240, 84,
                        [state](cairo_t* cr, double w, double h) { drawButton(cr, w, h, state); }));
    }
    const char* stars[] = {"open", "closed", "earned"};
    for (int k = 0; k < 3; ++k) {
        // k picks both the name and the `kind` of drawStar, so the order of `stars` has to match
        // the cases there.
        out.push_back(squareSprite(fmt::format("ui/star/{0}", stars[k]), k == 2 ? kStar * 2 : kStar,
                                   [k](cairo_t* cr, double s) { drawStar(cr, s, k); }));
    }
    out.push_back(pixelSprite("ui/progress/frame", 320, 30, drawProgressFrame));
    out.push_back(pixelSprite("ui/progress/fill", 320, 30, drawProgressFill));
    out.push_back(pixelSprite("ui/progress/mark", 24, 34, drawProgressMark));
    // The end is exclusive: 17 + 3 = 20, which registers "ui/goal/1" to "ui/goal/19". A new
    // ingredient kind needs a larger kIngredientKinds and a "piece/drop/" sprite to go with it.
    for (int code = 1; code < kFirstIngredientGoal + kIngredientKinds; ++code) {
        out.push_back(squareSprite(fmt::format("ui/goal/{0}", code), kGoalIcon,
                                   [code](cairo_t* cr, double s) { drawGoal(cr, s, code); }));
    }
    out.push_back(squareSprite("ui/prop/hammer", kIcon, drawHammer));
    out.push_back(squareSprite("ui/prop/free_swap", kIcon, drawFreeSwap));
    out.push_back(squareSprite("ui/prop/cross", kIcon, drawCross));
    out.push_back(squareSprite("ui/booster/line", kIcon,
                               [](cairo_t* cr, double s) { drawBooster(cr, s, "piece/row/3"); }));
    out.push_back(squareSprite("ui/booster/wrapped", kIcon,
                               [](cairo_t* cr, double s) { drawBooster(cr, s, "piece/wrap/1"); }));
    out.push_back(squareSprite("ui/booster/colour_bomb", kIcon,
                               [](cairo_t* cr, double s) { drawBooster(cr, s, "piece/delux"); }));
    out.push_back(squareSprite("ui/coin", 40, drawCoin));
    out.push_back(pixelSprite("ui/money_bar", 220, 48, drawMoneyBar));
    for (bool music : {true, false}) {
        for (bool on : {true, false}) {
            out.push_back(squareSprite(
                fmt::format("ui/{0}/{1}", music ? "music" : "sound", on ? "on" : "off"), kIcon,
                [music, on](cairo_t* cr, double s) { drawSwitch(cr, s, music, on); }));
        }
    }
    for (int i = 0; i < kAvatarCount; ++i) {
        out.push_back(squareSprite(fmt::format("ui/avatar/{0}", i), kAvatar,
                                   [i](cairo_t* cr, double s) { drawAvatar(cr, s, kAvatars[i]); }));
    }
    // The HUD and dialog families append to the same vector, so one call to addUiSprites registers
    // the whole interface.
    addHudSprites(out);
    addDialogSprites(out);
}

}  // namespace bonbon::art
