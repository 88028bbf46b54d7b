// The six sweet colours: each has its own hue and its own silhouette, so that players who
// cannot tell the hues apart still tell the pieces apart by shape.
//   1 red heart, 2 orange oval lozenge, 3 yellow star, 4 green cushion (rounded square),
//   5 blue drop, 6 purple diamond (a rounded square on its corner).
#pragma once

#include <cairo.h>

#include "art/draw_kit.h"

namespace bonbon::art {

// The body colour of colour c (1..6); a soft grey for anything else.
Rgb sweetColour(int c);
// Adds the silhouette of colour c centred on (cx, cy), `size` across its larger side.
void sweetPath(cairo_t* cr, int c, double cx, double cy, double size);
// How far the silhouette of colour c at `size` reaches from its centre along the unit
// direction (dx, dy): where a line piece's arrows and a wrapper's twists attach.
double sweetReach(int c, double size, double dx, double dy);
// The y where the silhouette's top crosses its vertical centre line (for a stalk or a bow).
double sweetTop(int c, double cy, double size);
// The y of the lowest point of colour c's silhouette (where it stands on the board).
double sweetBottom(int c, double cy, double size);
// The complete jelly sweet of colour c: contact shadow (unless `shadow` is false, for a
// sweet drawn as a badge on another piece), body, outline, highlight.
void drawSweet(cairo_t* cr, int c, double cx, double cy, double size, bool shadow = true);

}  // namespace bonbon::art
