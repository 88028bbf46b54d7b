// Text drawn into the interface art in the game's rounded display face (TextFace::Display of
// draw_kit.h): the banners, signs and digits of the interface.
#pragma once

#include <cairo.h>

#include <string_view>

#include "art/draw_kit.h"

namespace bonbon::art {

// Draws `text` centred on (cx, cy), its em `size` high.
void displayText(cairo_t* cr, std::string_view text, double cx, double cy, double size, Rgb top,
                 Rgb bottom, Rgb outlineColour, double outline);
// The largest em size up to `size` at which `text` fits `maxWidth`.
double fitDisplayText(cairo_t* cr, std::string_view text, double size, double maxWidth);

}  // namespace bonbon::art
