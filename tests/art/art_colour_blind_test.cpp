// The six sweet colours must stay apart for players who see no hue: rendered at 40 px per
// cell, in greyscale and in a simulated deuteranopia (Machado, Oliveira and Fernandes 2009,
// severity 1.0, applied in linear RGB), every pair differs clearly in silhouette and in the
// picture as seen.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "tests/art/art_render.h"
#include "art/draw_kit.h"

namespace bonbon::art {
namespace {

constexpr double kDensity40 = 40.0 / kCellPixels;

double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double toSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

using Vision = std::function<double(double r, double g, double b)>;  // linear RGB -> lightness

// Relative luminance as a greyscale display shows it, as sRGB-encoded grey 0..1.
double greyscale(double r, double g, double b) {
    return toSrgb(0.2126 * r + 0.7152 * g + 0.0722 * b);
}

// Deuteranopia, Machado et al. 2009, severity 1.0; then the lightness of the simulated colour.
// The simulated colour's three channels are kept as one lightness plus the hue difference the
// viewer still has (the blue–yellow axis): both together form the value compared.
constexpr std::array<std::array<double, 3>, 3> kDeutan = {{{0.367322, 0.860646, -0.227968},
                                                           {0.280085, 0.672501, 0.047413},
                                                           {-0.011820, 0.042940, 0.968881}}};
std::array<double, 3> deutan(double r, double g, double b) {
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) {
        out[i] = toSrgb(kDeutan[i][0] * r + kDeutan[i][1] * g + kDeutan[i][2] * b);
    }
    return out;
}

// One sweet as seen: its mask and, per pixel, what the viewer gets (composited over the
// board tile colour so that translucent edges count as they look).
struct Seen {
    std::vector<bool> mask;
    std::vector<std::array<double, 3>> colour;  // for greyscale all three are the grey
    int width = 0, height = 0;
};

Seen see(int c, bool deuteranope) {
    auto r = test::renderAlone(*test::findSpec(fmt::format("piece/base/{0}", c)), kDensity40, 0);
    Seen s;
    s.width = r.width;
    s.height = r.height;
    const Rgb tile = hex(0xDCD3F6);
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            std::uint32_t p = r.at(x, y);
            double a = (p >> 24) / 255.0;
            // Premultiplied: colour over the tile is c + (1 - a) · tile.
            double cr = ((p >> 16) & 0xFF) / 255.0 + (1 - a) * tile.r;
            double cg = ((p >> 8) & 0xFF) / 255.0 + (1 - a) * tile.g;
            double cb = (p & 0xFF) / 255.0 + (1 - a) * tile.b;
            double lr = toLinear(cr), lg = toLinear(cg), lb = toLinear(cb);
            s.mask.push_back(a >= 0.5);
            if (deuteranope) {
                s.colour.push_back(deutan(lr, lg, lb));
            } else {
                double g = greyscale(lr, lg, lb);
                s.colour.push_back({g, g, g});
            }
        }
    }
    return s;
}

// Share of pixels inside one silhouette but not the other, over the union.
double silhouetteDifference(const Seen& a, const Seen& b) {
    int either = 0, onlyOne = 0;
    for (size_t i = 0; i < a.mask.size(); ++i) {
        either += a.mask[i] || b.mask[i];
        onlyOne += a.mask[i] != b.mask[i];
    }
    return either == 0 ? 0 : static_cast<double>(onlyOne) / either;
}

// Mean lightness of the sweet's body (inside its mask).
double meanLightness(const Seen& s) {
    double sum = 0;
    int n = 0;
    for (size_t i = 0; i < s.mask.size(); ++i) {
        if (s.mask[i]) {
            sum += (s.colour[i][0] + s.colour[i][1] + s.colour[i][2]) / 3;
            ++n;
        }
    }
    return n == 0 ? 0 : sum / n;
}

// Mean per-pixel difference of the two pictures as seen (0..1 per channel).
double pictureDifference(const Seen& a, const Seen& b) {
    double sum = 0;
    for (size_t i = 0; i < a.colour.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            sum += std::fabs(a.colour[i][k] - b.colour[i][k]) / 3;
        }
    }
    return sum / a.colour.size();
}

// A pair is told apart when the silhouettes differ in at least this share of their pixels.
constexpr double kMinSilhouetteDifference = 0.15;
// ... and the pictures as seen differ by at least this much on average per pixel.
constexpr double kMinPictureDifference = 0.04;

TEST(ArtColourBlind, EveryPairOfSweetColoursStaysApartInGreyAndForDeuteranopes) {
    for (bool deuteranope : {false, true}) {
        std::array<Seen, kColourCount> seen;
        for (int c = 1; c <= kColourCount; ++c) {
            seen[c - 1] = see(c, deuteranope);
        }
        for (int a = 0; a < kColourCount; ++a) {
            for (int b = a + 1; b < kColourCount; ++b) {
                double shape = silhouetteDifference(seen[a], seen[b]);
                double picture = pictureDifference(seen[a], seen[b]);
                double light = std::fabs(meanLightness(seen[a]) - meanLightness(seen[b]));
                SCOPED_TRACE(
                    fmt::format("{0} colours {1} and {2}: silhouette {3:.3f}, picture "
                                "{4:.3f}, mean lightness {5:.3f}",
                                deuteranope ? "deuteranopia" : "greyscale", a + 1, b + 1, shape,
                                picture, light));
                EXPECT_GE(shape, kMinSilhouetteDifference);
                EXPECT_GE(picture, kMinPictureDifference);
            }
        }
    }
}

// The check itself must be able to fail: two sweets of one silhouette and nearly one lightness
// (the red heart against the same heart a shade lighter) are not told apart.
TEST(ArtColourBlind, TheCheckRejectsTwoLookalikes) {
    Seen a = see(1, false);
    Seen b = a;
    for (auto& px : b.colour) {
        for (double& ch : px) {
            ch = std::min(1.0, ch + 0.01);
        }
    }
    EXPECT_LT(silhouetteDifference(a, b), kMinSilhouetteDifference);
    EXPECT_LT(pictureDifference(a, b), kMinPictureDifference);
}

}  // namespace
}  // namespace bonbon::art
