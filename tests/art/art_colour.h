// Test helpers for judging sprites by their colours: sRGB and linear light, luminance and the
// contrast ratio between two colours, CIELAB differences, and pictures composited over a
// ground the way they show on screen.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "art/draw_kit.h"
#include "tests/art/art_render.h"

namespace bonbon::art::test {

inline double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double toSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// Relative luminance of an sRGB colour, 0..1.
inline double luminance(Rgb c) {
    return 0.2126 * toLinear(c.r) + 0.7152 * toLinear(c.g) + 0.0722 * toLinear(c.b);
}
// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
inline double contrastRatio(Rgb a, Rgb b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Colour vision as simulated for the colour-blind checks: greyscale, and deuteranopia and
// protanopia after Machado, Oliveira and Fernandes 2009, severity 1.0, in linear RGB.
enum class Vision { Greyscale, Deuteranopia, Protanopia };

inline const char* visionName(Vision v) {
    switch (v) {
        case Vision::Greyscale:
            return "greyscale";
        case Vision::Deuteranopia:
            return "deuteranopia";
        default:
            return "protanopia";
    }
}

using Matrix = std::array<std::array<double, 3>, 3>;
constexpr Matrix kDeutan = {{{0.367322, 0.860646, -0.227968},
                             {0.280085, 0.672501, 0.047413},
                             {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kProtan = {{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};

// What the viewer gets of a linear RGB colour, as sRGB: for greyscale all three channels are
// the luminance; for the dichromats the simulated colour keeps the hue they still see (the
// blue–yellow axis) alongside its lightness.
inline std::array<double, 3> seenAs(Vision v, double r, double g, double b) {
    if (v == Vision::Greyscale) {
        double grey = toSrgb(0.2126 * r + 0.7152 * g + 0.0722 * b);
        return {grey, grey, grey};
    }
    const Matrix& m = v == Vision::Deuteranopia ? kDeutan : kProtan;
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) {
        out[i] = toSrgb(m[i][0] * r + m[i][1] * g + m[i][2] * b);
    }
    return out;
}

// A premultiplied ARGB pixel over an opaque ground.
inline Rgb over(std::uint32_t p, Rgb ground) {
    double a = (p >> 24) / 255.0;
    return {((p >> 16) & 0xFF) / 255.0 + (1 - a) * ground.r,
            ((p >> 8) & 0xFF) / 255.0 + (1 - a) * ground.g,
            (p & 0xFF) / 255.0 + (1 - a) * ground.b};
}

struct Lab {
    double l, a, b;
};
inline Lab toLab(Rgb c) {
    double r = toLinear(c.r), g = toLinear(c.g), b = toLinear(c.b);
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
// The hue angle (radians) and the chroma of a colour in CIELAB.
inline double hueAngle(Rgb c) {
    Lab l = toLab(c);
    return std::atan2(l.b, l.a);
}
inline double chroma(Rgb c) {
    Lab l = toLab(c);
    return std::sqrt(l.a * l.a + l.b * l.b);
}
inline double hueDistance(double a, double b) {
    double d = std::fabs(a - b);
    return std::min(d, 2 * 3.14159265358979 - d);
}

// CIE76 colour difference: about 2 is just noticeable, above 10 clearly another colour.
inline double deltaE(Rgb a, Rgb b) {
    Lab p = toLab(a), q = toLab(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

// Mean colour (in linear light, back to sRGB) of a picture over `ground`, over the pixels
// where `mask` holds.
template <typename Mask>
Rgb meanColour(const Rendered& r, Rgb ground, Mask mask) {
    double sr = 0, sg = 0, sb = 0;
    int n = 0;
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            if (!mask(x, y)) {
                continue;
            }
            Rgb c = over(r.at(x, y), ground);
            sr += toLinear(c.r);
            sg += toLinear(c.g);
            sb += toLinear(c.b);
            ++n;
        }
    }
    if (n == 0) {
        return ground;
    }
    return {toSrgb(sr / n), toSrgb(sg / n), toSrgb(sb / n)};
}

// Writes the PNG `in` as a viewer with vision `v` sees it to `out`; false when either file
// cannot be read or written.
inline bool writeAsSeen(const std::filesystem::path& in, const std::filesystem::path& out,
                        Vision v) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(in.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x];
            double a = (p >> 24) / 255.0;
            if (a <= 0) {
                continue;
            }
            auto channel = [&](int shift) { return ((p >> shift) & 0xFF) / 255.0 / a; };
            auto seen =
                seenAs(v, toLinear(channel(16)), toLinear(channel(8)), toLinear(channel(0)));
            auto byte = [a](double c) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * a * 255));
            };
            row[x] = (p & 0xFF000000U) | byte(seen[0]) << 16 | byte(seen[1]) << 8 | byte(seen[2]);
        }
    }
    cairo_surface_mark_dirty(s);
    bool ok = cairo_surface_write_to_png(s, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace bonbon::art::test
