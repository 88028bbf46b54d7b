// Text drawn into the interface art in the game's rounded display face: Comfortaa Bold for
// Latin text and WenQuanYi Micro Hei for Chinese (fonts-comfortaa, fonts-wqy-microhei, found
// through fontconfig by Cairo), filled with a vertical gradient over a dark outline and a soft
// shadow, as the banners, signs and digits of the interface are.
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
// Whether the text holds a CJK character (drawn in the Chinese face).
bool holdsCjk(std::string_view text);

}  // namespace bonbon::art
