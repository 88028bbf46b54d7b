/*
 * Builds shapes, finishes and lettering on a cairo context. The path functions only add geometry,
 * which the caller then fills, strokes or clips. Finishes take that geometry as a PathFn and call
 * it again for further layers, because a plain cairo fill, stroke or clip consumes the current
 * path. Layers go down from back to front, so their order is part of the look. Call a finish with
 * an empty current path: cairo_save does not set a pending path aside, and it would join the first
 * layer.
 */
#include "art/draw_kit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bonbon::art {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Layers of the soft shadow: more reads smoother, each costs one fill.
constexpr int kShadowSteps = 3;

// Gives the gradient two end stops of colour c, from alpha a0 to a1.
cairo_pattern_t* fading(cairo_pattern_t* p, Rgb c, double a0, double a1) {
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, a1);
    return p;
}

// Paints `pattern` over the inside of the shape, and lets the pattern go.
void paintInside(cairo_t* cr, const PathFn& path, cairo_pattern_t* pattern) {
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    // The context holds its own reference to its source, so this one can go now; the caller must
    // not use the pattern after the call.
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

// A filled ellipse turned by `angle`.
void turnedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    // Adds the outline only, and the callers fill it. The rotation has to be set before the scale:
    // the other way round the turn would act on a plain circle and the ellipse would stay level.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
}
}  // namespace

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Caps the radius at half the shorter side: a 1 by 0.4 box asked for 0.3 gets 0.2, so its
    // short ends become half circles.
    double r = std::min(radius, std::min(w, h) / 2);
    // cairo_arc draws a line from an existing current point to its start; the new sub-path
    // prevents that stray line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

// rx and ry must not be zero, since such a scale puts the context into an error state. The points
// are stored already transformed, so the shape outlasts the restore.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points,
              double rotation) {
    // Tips are rounded by passing each through a short curve around the exact corner.
    cairo_new_sub_path(cr);
    // Even steps are tips and odd ones the notches between them: 5 points give 10 steps of 36
    // degrees.
    int n = points * 2;
    auto at = [&](int k, double r) {
        double a = rotation - kPi / 2 + k * kPi / points;
        return std::pair{cx + r * std::cos(a), cy + r * std::sin(a)};
    };
    for (int k = 0; k < n; ++k) {
        double r = (k % 2 == 0) ? ro : ri;
        auto [x, y] = at(k, r);
        if (k % 2 == 0) {
            // At k = 0 this asks for step -1, which the angle formula places on the last notch, so
            // no wrapping is needed.
            auto [px, py] = at(k - 1, ri);
            auto [nx, ny] = at(k + 1, ri);
            constexpr double kTipRound = 0.18;
            double ax = x + (px - x) * kTipRound, ay = y + (py - y) * kTipRound;
            double bx = x + (nx - x) * kTipRound, by = y + (ny - y) * kTipRound;
            if (k == 0) {
                cairo_move_to(cr, ax, ay);
            } else {
                cairo_line_to(cr, ax, ay);
            }
            // Both control points sit on the exact corner, so the curve bends towards the tip
            // without touching it, and the rounded star stays slightly inside ro.
            cairo_curve_to(cr, x, y, x, y, bx, by);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

// Runs from the bottom point up the left side to the notch, then down the right. The right-hand
// curves mirror the left-hand ones in reverse, so a changed offset needs its twin changed too.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + 0.42 * s);
    cairo_curve_to(cr, cx - 0.30 * s, cy + 0.20 * s, cx - 0.52 * s, cy + 0.02 * s, cx - 0.50 * s,
                   cy - 0.20 * s);
    cairo_curve_to(cr, cx - 0.48 * s, cy - 0.46 * s, cx - 0.12 * s, cy - 0.52 * s, cx,
                   cy - 0.26 * s);
    cairo_curve_to(cr, cx + 0.12 * s, cy - 0.52 * s, cx + 0.48 * s, cy - 0.46 * s, cx + 0.50 * s,
                   cy - 0.20 * s);
    cairo_curve_to(cr, cx + 0.52 * s, cy + 0.02 * s, cx + 0.30 * s, cy + 0.20 * s, cx,
                   cy + 0.42 * s);
    cairo_close_path(cr);
}

// Goes clockwise from the top point. The drop is s high and 0.8 * s wide, and is widest at cy +
// 0.16 * s.
void dropPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - 0.50 * s);
    cairo_curve_to(cr, cx + 0.12 * s, cy - 0.30 * s, cx + 0.40 * s, cy - 0.06 * s, cx + 0.40 * s,
                   cy + 0.16 * s);
    cairo_curve_to(cr, cx + 0.40 * s, cy + 0.40 * s, cx + 0.22 * s, cy + 0.50 * s, cx,
                   cy + 0.50 * s);
    cairo_curve_to(cr, cx - 0.22 * s, cy + 0.50 * s, cx - 0.40 * s, cy + 0.40 * s, cx - 0.40 * s,
                   cy + 0.16 * s);
    cairo_curve_to(cr, cx - 0.40 * s, cy - 0.06 * s, cx - 0.12 * s, cy - 0.30 * s, cx,
                   cy - 0.50 * s);
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotation,
                 double cornerRound) {
    cairo_new_sub_path(cr);
    auto corner = [&](int k) {
        double a = rotation - kPi / 2 + k * 2 * kPi / sides;
        return std::pair{cx + r * std::cos(a), cy + r * std::sin(a)};
    };
    for (int k = 0; k < sides; ++k) {
        auto [x, y] = corner(k);
        auto [px, py] = corner(k - 1);
        auto [nx, ny] = corner(k + 1);
        double ax = x + (px - x) * cornerRound, ay = y + (py - y) * cornerRound;
        double bx = x + (nx - x) * cornerRound, by = y + (ny - y) * cornerRound;
        if (k == 0) {
            cairo_move_to(cr, ax, ay);
        } else {
            cairo_line_to(cr, ax, ay);
        }
        cairo_curve_to(cr, x, y, x, y, bx, by);
    }
    cairo_close_path(cr);
}

void leafPath(cairo_t* cr, double cx, double cy, double s, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -0.5 * s);
    cairo_curve_to(cr, 0.42 * s, -0.25 * s, 0.36 * s, 0.3 * s, 0, 0.5 * s);
    cairo_curve_to(cr, -0.36 * s, 0.3 * s, -0.42 * s, -0.25 * s, 0, -0.5 * s);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void polyline(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, bool closed) {
    cairo_new_sub_path(cr);
    for (auto [x, y] : points) {
        cairo_line_to(cr, x, y);
    }
    if (closed) {
        cairo_close_path(cr);
    }
}

// Each curve starts where the one before ended. If the last does not end at (x0, y0), closing adds
// a straight line back.
void curvedPath(cairo_t* cr, double x0, double y0, std::initializer_list<CurveTo> curves) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, y0);
    for (const CurveTo& c : curves) {
        cairo_curve_to(cr, c.x1, c.y1, c.x2, c.y2, c.x, c.y);
    }
    cairo_close_path(cr);
}

// Each pass fills the shifted shape and strokes it, widest first. The passes pile up inside the
// shape while the outer fringe gets fewer of them, which makes the edge fade.
void softShadow(cairo_t* cr, const PathFn& path, double dy, double spread, double alpha) {
    cairo_save(cr);
    for (int i = kShadowSteps; i >= 1; --i) {
        // For a spread of 0.03 the strokes are 0.03, 0.02 and 0.01 wide, and reach half of that
        // beyond the shape.
        double t = static_cast<double>(i) / kShadowSteps;
        cairo_save(cr);
        cairo_translate(cr, 0, dy);
        path(cr);
        cairo_restore(cr);
        cairo_set_line_width(cr, spread * t);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, 0.18, 0.08, 0.16, alpha / kShadowSteps);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void glossHighlight(cairo_t* cr, const PathFn& path, double cx, double cy, double radius,
                    double strength) {
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    // Broad soft sheen over the upper half.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(cx, cy - radius, cx, cy + radius * 0.2);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.55 * strength);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
    // The ellipse ends at cy + 0.1 * radius, where the gradient has faded to about 0.05 *
    // strength, so its lower edge hardly shows.
    ellipsePath(cr, cx - radius * 0.12, cy - radius * 0.42, radius * 0.78, radius * 0.52);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    // Small bright spot, the wet look.
    cairo_pattern_t* spot =
        cairo_pattern_create_radial(cx - radius * 0.38, cy - radius * 0.46, 0, cx - radius * 0.38,
                                    cy - radius * 0.46, radius * 0.26);
    cairo_pattern_add_color_stop_rgba(spot, 0, 1, 1, 1, 0.95 * strength);
    cairo_pattern_add_color_stop_rgba(spot, 1, 1, 1, 1, 0);
    cairo_set_source(cr, spot);
    circlePath(cr, cx - radius * 0.38, cy - radius * 0.46, radius * 0.26);
    cairo_fill(cr);
    cairo_pattern_destroy(spot);
    cairo_restore(cr);
}

void glossyFill(cairo_t* cr, const PathFn& path, Rgb base, double cx, double cy, double radius,
                const Gloss& g) {
    cairo_save(cr);
    if (g.shadow) {
        softShadow(cr, path, g.shadowDy, g.outline, 0.26);
    }
    // The small inner circle sits up and left of the outer one, which pulls the light that way.
    // Points beyond the outer circle keep the last, darkest colour, as cairo gradients do by
    // default.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - radius * 0.3, cy - radius * 0.35,
                                                        radius * 0.05, cx, cy, radius * 1.1);
    Rgb lit = shade(base, 0.35), deep = shade(base, -0.32);
    cairo_pattern_add_color_stop_rgb(body, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(body, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(body, 1, deep.r, deep.g, deep.b);
    path(cr);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    Rgb line = shade(base, -0.62);
    setColour(cr, line);
    cairo_set_line_width(cr, g.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Reflected light along the lower rim.
    paintInside(cr, path,
                fading(cairo_pattern_create_linear(cx, cy + radius * 0.4, cx, cy + radius),
                       shade(base, 0.5), 0, 0.45));
    if (g.highlight > 0) {
        glossHighlight(cr, path, cx, cy, radius, g.highlight);
    }
    cairo_restore(cr);
}

void contactShadow(cairo_t* cr, double cx, double bottom, double rx, double alpha) {
    cairo_save(cr);
    // Flattens a circle of radius rx into an ellipse. For rx = 0.5 its centre is 0.03 above
    // bottom, and it reaches from 0.15 above to 0.09 below.
    cairo_translate(cr, cx, bottom - rx * 0.06);
    cairo_scale(cr, 1.0, 0.24);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, rx);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.12, 0.04, 0.16, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0.12, 0.04, 0.16, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.12, 0.04, 0.16, 0);
    cairo_set_source(cr, p);
    circlePath(cr, 0, 0, rx);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// `bottom` only places the contact shadow. The body itself is opaque; the glow and the dark rim
// band give the see-through look.
void jellyFill(cairo_t* cr, const PathFn& path, Rgb base, double cx, double cy, double radius,
               double bottom, const Jelly& j) {
    cairo_save(cr);
    if (j.contactShadow) {
        contactShadow(cr, cx, bottom, radius * 0.95);
    }
    // Body: deep and saturated at the rim, clearer towards the lit upper left.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - radius * 0.25, cy - radius * 0.3,
                                                        radius * 0.05, cx, cy, radius * 1.15);
    Rgb lit = shade(base, 0.3), deep = shade(base, -0.42);
    cairo_pattern_add_color_stop_rgb(body, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(body, 0.5, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(body, 0.82, shade(base, -0.16).r, shade(base, -0.16).g,
                                     shade(base, -0.16).b);
    cairo_pattern_add_color_stop_rgb(body, 1, deep.r, deep.g, deep.b);
    path(cr);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Light through the jelly: a warm glow inside the lower half, where it leaves the sweet.
    double gx = cx + radius * 0.12, gy = cy + radius * 0.42;
    paintInside(cr, path,
                fading(cairo_pattern_create_radial(gx, gy, 0, gx, gy, radius * 0.62),
                       mix(shade(base, 0.55), {1, 1, 0.92}, 0.15), 0.62, 0));
    // Limits the clip to the rim band. If it lasted, it would cut away the outer half of the
    // outline stroked below.
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    // The thick rim of the jelly: a darker band just inside the outline.
    path(cr);
    Rgb rimColour = shade(base, -0.45);
    setColour(cr, rimColour, 0.4);
    // The clip leaves only the inner half of this stroke. With an outline of 0.035 it is 0.112
    // wide, so the band goes 0.056 deep; the outline then covers the first 0.0175 of that.
    cairo_set_line_width(cr, j.outline * 3.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    path(cr);
    setColour(cr, shade(base, -0.66));
    cairo_set_line_width(cr, j.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (j.highlight > 0) {
        cairo_save(cr);
        path(cr);
        cairo_clip(cr);
        // The window reflection: a crisp bright crescent on the upper left...
        double hx = cx - radius * 0.3, hy = cy - radius * 0.42;
        turnedEllipse(cr, hx, hy, radius * 0.42, radius * 0.2, -0.55);
        cairo_pattern_t* shine =
            cairo_pattern_create_linear(hx, hy - radius * 0.22, hx, hy + radius * 0.24);
        cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.95 * j.highlight);
        cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0.35 * j.highlight);
        cairo_set_source(cr, shine);
        cairo_fill(cr);
        cairo_pattern_destroy(shine);
        // ... a small round glint beside it ...
        circlePath(cr, cx + radius * 0.08, cy - radius * 0.56, radius * 0.07);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * j.highlight);
        cairo_fill(cr);
        // ... and a faint reflected light along the lower right rim.
        turnedEllipse(cr, cx + radius * 0.34, cy + radius * 0.52, radius * 0.26, radius * 0.07,
                      -0.7);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35 * j.highlight);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// Falls off faster than a straight fade: with alpha 0.8 it is down to 0.36 at 45% of r. The
// gradient stays set as the source, so set a colour before painting anything else.
void radialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    circlePath(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Each ray is a triangle, `width` across at r0 and narrowing to a point at r1, while the gradient
// fades it over the same stretch. A count of zero paints nothing.
void rays(cairo_t* cr, double cx, double cy, double r0, double r1, int count, double width, Rgb c,
          double alpha, double rotation) {
    cairo_save(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    for (int i = 0; i < count; ++i) {
        double a = rotation + i * 2 * kPi / count;
        double ca = std::cos(a), sa = std::sin(a);
        double px = -sa, py = ca;
        cairo_move_to(cr, cx + ca * r0 + px * width * 0.5, cy + sa * r0 + py * width * 0.5);
        cairo_line_to(cr, cx + ca * r1, cy + sa * r1);
        cairo_line_to(cr, cx + ca * r0 - px * width * 0.5, cy + sa * r0 - py * width * 0.5);
        cairo_close_path(cr);
    }
    // One fill for all the triangles, so where neighbours overlap near the centre the alpha is not
    // laid on twice.
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

namespace {
// The toy API's size is the em; glyph caps are about 0.73 em in DejaVu Sans.
constexpr double kSansCapHeight = 0.73;
}  // namespace

// U+4E2D is E4 B8 AD and matches by its first byte; the ellipsis U+2026 is E2 80 A6 and fails on
// its second. Continuation bytes lie between 80 and BF, so they are not taken for a lead byte.
// Text under three bytes gives false.
bool holdsCjk(std::string_view s) {
    // Any three-byte UTF-8 sequence from U+2E80 on (CJK, full-width punctuation).
    for (std::size_t i = 0; i + 2 < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if ((c >> 4) == 0xe && (c > 0xe2 || static_cast<unsigned char>(s[i + 1]) >= 0xba)) {
            return true;
        }
    }
    return false;
}

// One CJK character switches the whole string to the Chinese family. Face and size stay set on the
// context, so a caller that needs the old ones must save and restore.
void selectTextFace(cairo_t* cr, TextFace face, std::string_view text, double em) {
    const char* family = face == TextFace::Sans ? "DejaVu Sans"
                         : holdsCjk(text)       ? "WenQuanYi Micro Hei"
                                                : "Comfortaa";
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, em);
}

double fitTextSize(cairo_t* cr, std::string_view text, double size, double maxWidth) {
    // cairo wants a terminated string, which a string_view does not promise.
    std::string s(text);
    selectTextFace(cr, TextFace::Sans, text, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    // Empty text measures zero wide and keeps its size, without a division by zero.
    if (ext.width > maxWidth && ext.width > 0) {
        return size * maxWidth / ext.width;
    }
    return size;
}

void outlinedText(cairo_t* cr, std::string_view text, double cx, double cy, double size, Rgb top,
                  Rgb bottom, Rgb outlineColour, double outline, TextFace face, double embolden) {
    std::string s(text);
    cairo_save(cr);
    selectTextFace(cr, face, text, face == TextFace::Sans ? size / kSansCapHeight : size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    // The bearings lead from the pen position to the corner of the ink box. With cx = 100, width
    // 40 and x_bearing 3 the pen starts at 77 and the ink spans 80 to 120. y_bearing is negative
    // for ink above the baseline.
    double x = cx - ext.width / 2 - ext.x_bearing;
    double y = cy - ext.height / 2 - ext.y_bearing;
    double top0 = cy - ext.height / 2, bottom0 = cy + ext.height / 2;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shadow, outline, gradient fill over the glyphs' height, then a gloss on their upper half.
    cairo_move_to(cr, x, y + outline);
    cairo_text_path(cr, s.c_str());
    cairo_set_line_width(cr, outline * 2.1 + embolden * 2);
    cairo_set_source_rgba(cr, 0.15, 0.04, 0.12, 0.38);
    cairo_stroke(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    setColour(cr, outlineColour);
    // Half of a stroke lies outside the glyph, hence the doubling. With outline 2 and embolden 1
    // it reaches 3 out, the fill's own stroke below covers 1, and 2 remain visible.
    cairo_set_line_width(cr, (outline + embolden) * 2);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top0, 0, bottom0);
    cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, fill);
    if (embolden > 0) {
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, embolden * 2);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(fill);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    cairo_clip(cr);
    // Wider than the text, since the clip trims it. For a height of 20 it runs from 2 above the
    // ink to 7.6 below its top, just short of the middle.
    cairo_rectangle(cr, cx - ext.width, top0 - 2, ext.width * 2, ext.height * 0.48);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.29);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace bonbon::art
