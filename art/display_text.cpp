/*
 * Fixes the display face for draw_kit's text helpers, so callers need not choose a face.
 */
#include "art/display_text.h"

#include <string>

namespace bonbon::art {

double fitDisplayText(cairo_t* cr, std::string_view text, double size, double maxWidth) {
    std::string s(text);
    selectTextFace(cr, TextFace::Display, text, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    // Text width grows in step with the em: 40 units against a maxWidth of 30 turn size 20 into
    // 15.
    return ext.x_advance > maxWidth && ext.x_advance > 0 ? size * maxWidth / ext.x_advance : size;
}

void displayText(cairo_t* cr, std::string_view text, double cx, double cy, double size, Rgb top,
                 Rgb bottom, Rgb outlineColour, double outline) {
    outlinedText(cr, text, cx, cy, size, top, bottom, outlineColour, outline, TextFace::Display);
}

}  // namespace bonbon::art
