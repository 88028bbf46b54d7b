#include "art/sweet_shapes.h"

namespace bonbon::art {

namespace {
constexpr unsigned kSweetHex[] = {0xEE2F45, 0xFF8A1C, 0xFFD320, 0x35C04A, 0x2D7BF0, 0xA14BE6};
}  // namespace

Rgb sweetColour(int c) {
    if (c < 1 || c > 6) {
        return hex(0xC8C0C8);
    }
    return hex(kSweetHex[c - 1]);
}

void sweetPath(cairo_t* cr, int c, double cx, double cy, double s) {
    switch (c) {
        case 1:
            heartPath(cr, cx, cy + 0.03 * s, s * 1.02);
            break;
        case 2:
            ellipsePath(cr, cx, cy, 0.5 * s, 0.34 * s);
            break;
        case 3:
            starPath(cr, cx, cy + 0.04 * s, 0.53 * s, 0.29 * s, 5);
            break;
        case 4:
            roundedRect(cr, cx - 0.38 * s, cy - 0.38 * s, 0.76 * s, 0.76 * s, 0.2 * s);
            break;
        case 5:
            dropPath(cr, cx, cy, s);
            break;
        case 6:
            polygonPath(cr, cx, cy, 0.5 * s, 6, 0, 0.16);
            break;
        default:
            circlePath(cr, cx, cy, 0.42 * s);
            break;
    }
}

void drawSweet(cairo_t* cr, int c, double cx, double cy, double s) {
    Gloss g;
    g.outline = 0.045 * s;
    g.shadowDy = 0.05 * s;
    glossyFill(
        cr, [&](cairo_t* k) { sweetPath(k, c, cx, cy, s); }, sweetColour(c), cx, cy, 0.5 * s, g);
}

}  // namespace bonbon::art
