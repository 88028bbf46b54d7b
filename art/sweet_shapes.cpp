#include "art/sweet_shapes.h"

namespace bonbon::art {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

void sweetPath(cairo_t* cr, int c, double cx, double cy, double s) {
    // Each silhouette spans about `s` on its larger side, the fuller cushion a little less, so
    // that all six look equally big.
    switch (c) {
        case 1:
            heartPath(cr, cx, cy + 0.05 * s, s * 0.98);
            break;
        case 2:
            ellipsePath(cr, cx, cy, 0.5 * s, 0.34 * s);
            break;
        case 3:
            starPath(cr, cx, cy + 0.04 * s, 0.53 * s, 0.35 * s, 5);
            break;
        case 4:
            roundedRect(cr, cx - 0.455 * s, cy - 0.455 * s, 0.91 * s, 0.91 * s, 0.31 * s);
            break;
        case 5:
            dropPath(cr, cx, cy, s * 1.0);
            break;
        case 6:
            polygonPath(cr, cx, cy, 0.52 * s, 4, 0, 0.2);
            break;
        default:
            circlePath(cr, cx, cy, 0.42 * s);
            break;
    }
}

double sweetBottom(int c, double cy, double s) {
    constexpr double kBottoms[] = {0.46, 0.34, 0.49, 0.455, 0.5, 0.48};
    return cy + (c >= 1 && c <= 6 ? kBottoms[c - 1] : 0.42) * s;
}

double sweetReach(int c, double size, double dx, double dy) {
    // Walks out from the centre on a scratch context until the point leaves the silhouette;
    // the silhouettes are star-shaped about their centre, so the first exit is the edge.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    sweetPath(cr, c, 0, 0, size);
    double inside = 0, outside = size;
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        double mid = (inside + outside) / 2;
        bool in = cairo_in_fill(cr, mid * dx, mid * dy);
        (in ? inside : outside) = mid;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return inside;
}

double sweetTop(int c, double cy, double s) {
    constexpr double kTops[] = {-0.205, -0.34, -0.49, -0.455, -0.5, -0.48};
    return cy + (c >= 1 && c <= 6 ? kTops[c - 1] : -0.42) * s;
}

void drawSweet(cairo_t* cr, int c, double cx, double cy, double s, bool shadow) {
    Jelly j;
    j.outline = 0.045 * s;
    j.contactShadow = shadow;
    jellyFill(
        cr, [&](cairo_t* k) { sweetPath(k, c, cx, cy, s); }, sweetColour(c), cx, cy, 0.5 * s,
        sweetBottom(c, cy, s), j);
}

}  // namespace bonbon::art
