// The colour helpers of the art and the six sweet colours: plain arithmetic, no drawing, so
// that the views of the browser build (which ships the drawn atlases) use the same colours.
#include "art/draw_kit.h"
#include "art/sweet_shapes.h"

namespace bonbon::art {

namespace {
constexpr unsigned kSweetHex[] = {0xE0243A, 0xFF9526, 0xFFD320, 0x33B848, 0x2D7BF0, 0xB46AF4};
}  // namespace

Rgb shade(Rgb c, double amount) {
    if (amount >= 0) {
        return mix(c, {1, 1, 1}, amount);
    }
    return mix(c, {0, 0, 0}, -amount);
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

Rgb sweetColour(int c) {
    if (c < 1 || c > 6) {
        return hex(0xC8C0C8);
    }
    return hex(kSweetHex[c - 1]);
}

}  // namespace bonbon::art
