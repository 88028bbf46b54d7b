// Small drawing helpers shared by every sprite family: colours, paths of the basic shapes,
// the glossy sweet fill, soft shadows and outlined text. One style for the whole game: bright
// glossy sweets, gentle shadows, rounded shapes, clean dark outlines.
#pragma once

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace bonbon::art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Mixes c towards white (amount > 0) or black (amount < 0); amount in -1..1.
Rgb shade(Rgb c, double amount);
Rgb mix(Rgb a, Rgb b, double t);
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
Rgb hex(unsigned rgb);

// A function that adds one closed path to the context (no fill, no stroke).
using PathFn = std::function<void(cairo_t*)>;

// ---- shape paths (all closed, in the current user space) ----
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void circlePath(cairo_t* cr, double cx, double cy, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star with rounded tips: `points` tips, outer radius ro, inner radius ri, first tip upwards.
void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points,
              double rotation = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void dropPath(cairo_t* cr, double cx, double cy, double size);
// A regular polygon with slightly rounded corners, first corner at angle `rotation` from up.
void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotation,
                 double cornerRound);
void leafPath(cairo_t* cr, double cx, double cy, double size, double angle);
// Straight lines through the points, as a new sub-path; closed when `closed`.
void polyline(cairo_t* cr, std::initializer_list<std::pair<double, double>> points,
              bool closed = false);
// A closed sub-path from (x0, y0) through cubic curves (two control points, then the end).
struct CurveTo {
    double x1, y1, x2, y2, x, y;
};
void curvedPath(cairo_t* cr, double x0, double y0, std::initializer_list<CurveTo> curves);

// ---- the house finishes ----
// A soft shadow under a shape: a few fading copies shifted down, so it reads at any size.
void softShadow(cairo_t* cr, const PathFn& path, double dy, double spread, double alpha = 0.22);
// The glossy sweet: shadow, radial body from a lit top-left, dark outline, gloss highlight.
struct Gloss {
    double outline = 0.035;   // outline width in the current user space
    double shadowDy = 0.035;  // shadow offset
    double highlight = 0.75;  // strength of the white gloss
    bool shadow = true;
};
void glossyFill(cairo_t* cr, const PathFn& path, Rgb base, double cx, double cy, double radius,
                const Gloss& g = {});
// The jelly sweet: a contact shadow on the board under it, a translucent-looking body (deep
// at the rim, lit from within towards the bottom where the light leaves it), a dark outline,
// and a strong, crisp highlight on the upper left. `bottom` is the y of the shape's lowest
// point (where it touches the board), `radius` about half its size.
struct Jelly {
    double outline = 0.035;
    double highlight = 1.0;
    bool contactShadow = true;
};
void jellyFill(cairo_t* cr, const PathFn& path, Rgb base, double cx, double cy, double radius,
               double bottom, const Jelly& j = {});
// A soft dark ellipse where a shape of half-width `rx` stands on the board at y = `bottom`.
void contactShadow(cairo_t* cr, double cx, double bottom, double rx, double alpha = 0.34);
// A white glossy streak in the upper left of the shape, clipped to it.
void glossHighlight(cairo_t* cr, const PathFn& path, double cx, double cy, double radius,
                    double strength);
// A soft radial glow (additive look on a transparent background).
void radialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// Rays from a centre (bursts, banners, earned stars).
void rays(cairo_t* cr, double cx, double cy, double r0, double r1, int count, double width, Rgb c,
          double alpha, double rotation = 0);

// ---- text (through Cairo's toy text API) ----
// The faces of the drawn lettering: DejaVu Sans (Bold), or the interface's rounded display face,
// Comfortaa Bold for Latin text and WenQuanYi Micro Hei for Chinese (fonts-comfortaa,
// fonts-wqy-microhei, found through fontconfig).
enum class TextFace { Sans, Display };
// Whether the text holds a CJK character (drawn in the Chinese face).
bool holdsCjk(std::string_view text);
// Selects `face` (the display face's Chinese one when `text` holds CJK) at an em of `em`.
void selectTextFace(cairo_t* cr, TextFace face, std::string_view text, double em);
// Draws text centred on (cx, cy) by its glyphs' box: a soft drop shadow, a dark outline of width
// `outline`, a fill gradient from `top` to `bottom` and a gloss over the upper half. In DejaVu
// Sans the glyphs are `size` high; in the display face `size` is the em. `embolden` widens the
// glyphs' strokes by that much on every side (a heavier number from a light face).
void outlinedText(cairo_t* cr, std::string_view text, double cx, double cy, double size, Rgb top,
                  Rgb bottom, Rgb outlineColour, double outline, TextFace face = TextFace::Sans,
                  double embolden = 0);
// Scales `size` down so that the text fits in `maxWidth`.
double fitTextSize(cairo_t* cr, std::string_view text, double size, double maxWidth);

}  // namespace bonbon::art
