#include "art/display_text.h"

#include <string>

namespace bonbon::art {

namespace {

void selectFace(cairo_t* cr, std::string_view text, double size) {
    bool cjk = holdsCjk(text);
    cairo_select_font_face(cr, cjk ? "WenQuanYi Micro Hei" : "Comfortaa", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

}  // namespace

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

double fitDisplayText(cairo_t* cr, std::string_view text, double size, double maxWidth) {
    std::string s(text);
    selectFace(cr, text, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    return ext.x_advance > maxWidth && ext.x_advance > 0 ? size * maxWidth / ext.x_advance : size;
}

void displayText(cairo_t* cr, std::string_view text, double cx, double cy, double size, Rgb top,
                 Rgb bottom, Rgb outlineColour, double outline) {
    std::string s(text);
    cairo_save(cr);
    selectFace(cr, text, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    double x = cx - ext.width / 2 - ext.x_bearing;
    double y = cy - ext.height / 2 - ext.y_bearing;
    double top0 = cy - ext.height / 2, bottom0 = cy + ext.height / 2;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shadow, outline, gradient fill, then a gloss on the upper half of the glyphs.
    cairo_move_to(cr, x, y + outline * 1.1);
    cairo_text_path(cr, s.c_str());
    cairo_set_line_width(cr, outline * 2.2);
    cairo_set_source_rgba(cr, 0.15, 0.03, 0.12, 0.4);
    cairo_stroke(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    setColour(cr, outlineColour);
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top0, 0, bottom0);
    cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    cairo_clip(cr);
    cairo_rectangle(cr, cx - ext.width, top0 - 2, ext.width * 2, ext.height * 0.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace bonbon::art
