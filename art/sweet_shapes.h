// The six sweet colours: each has its own hue and its own silhouette, so that players who
// cannot tell the hues apart still tell the pieces apart by shape.
//   1 red heart, 2 orange oval lozenge, 3 yellow star, 4 green cushion (rounded square),
//   5 blue drop, 6 purple hexagon.
#pragma once

#include <cairo.h>

#include "art/draw_kit.h"

namespace bonbon::art {

// The body colour of colour c (1..6); a soft grey for anything else.
Rgb sweetColour(int c);
// Adds the silhouette of colour c centred on (cx, cy), `size` across its larger side.
void sweetPath(cairo_t* cr, int c, double cx, double cy, double size);
// The complete glossy sweet of colour c: shadow, body, outline, gloss.
void drawSweet(cairo_t* cr, int c, double cx, double cy, double size);

}  // namespace bonbon::art
