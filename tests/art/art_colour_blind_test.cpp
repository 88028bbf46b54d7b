// The six sweet colours must stay apart for players who see no hue: rendered at 40 px per
// cell over a board tile, in greyscale and in simulated deuteranopia and protanopia (Machado,
// Oliveira and Fernandes 2009, severity 1.0, applied in linear RGB), every pair of one piece
// family differs clearly in silhouette and in the picture as seen. The families are the plain
// sweets and every coloured special: line pieces, wrapped pieces in both stages, fish, keys,
// gifts, pepper bombs and chameleons.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/art/art_colour.h"

namespace bonbon::art {
namespace {

using test::seenAs;
using test::toLinear;
using test::Vision;
using test::visionName;

constexpr double kDensity40 = 40.0 / kCellPixels;

// One piece as seen: its mask and, per pixel, what the viewer gets (composited over the board
// tile over the screen background, so that translucent edges count as they look).
struct Seen {
    std::vector<bool> mask;
    std::vector<std::array<double, 3>> colour;
};

Rgb boardGround() {
    static const Rgb ground = [] {
        auto bg = test::renderAlone(*test::findSpec("ui/background"), 1.0, 0);
        Rgb middle =
            test::meanColour(bg, {0, 0, 0}, [&bg](int, int y) { return y == bg.height / 2; });
        auto tile = test::renderAlone(*test::findSpec("board/tile"), 1.0, 0);
        return test::meanColour(tile, middle, [](int, int) { return true; });
    }();
    return ground;
}

Seen see(const std::vector<std::string>& stack, Vision v) {
    std::vector<const SpriteSpec*> specs;
    for (const auto& name : stack) {
        specs.push_back(test::findSpec(name));
        EXPECT_NE(specs.back(), nullptr) << name;
        if (specs.back() == nullptr) {
            return {};
        }
    }
    auto r = test::renderStack(specs, kDensity40);
    Seen s;
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            Rgb c = test::over(r.at(x, y), boardGround());
            s.mask.push_back(r.alpha(x, y) >= 128);
            s.colour.push_back(seenAs(v, toLinear(c.r), toLinear(c.g), toLinear(c.b)));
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

// Mean per-pixel difference of the two pictures as seen (0..1 per channel).
double pictureDifference(const Seen& a, const Seen& b) {
    double sum = 0;
    for (size_t i = 0; i < a.colour.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            sum += std::fabs(a.colour[i][k] - b.colour[i][k]) / 3;
        }
    }
    return a.colour.empty() ? 0 : sum / a.colour.size();
}

// A pair is told apart when the silhouettes differ in at least this share of their pixels.
constexpr double kMinSilhouetteDifference = 0.15;
// ... and the pictures as seen differ by at least this much on average per pixel.
constexpr double kMinPictureDifference = 0.04;

// The sprites of the piece of colour c in a family, bottom first.
std::vector<std::string> pieceOf(const std::string& family, int c) {
    if (family == "chameleon") {
        return {fmt::format("piece/base/{0}", c),
                fmt::format("piece/wheel/{0}", c % kColourCount + 1)};
    }
    return {fmt::format("piece/{0}/{1}", family, c)};
}

TEST(ArtColourBlind, EveryPairOfColoursStaysApartInEveryFamily) {
    for (const char* family :
         {"base", "row", "col", "wrap", "wrap2", "fish", "key", "gift", "pepper", "chameleon"}) {
        for (Vision v : {Vision::Greyscale, Vision::Deuteranopia, Vision::Protanopia}) {
            std::array<Seen, kColourCount> seen;
            for (int c = 1; c <= kColourCount; ++c) {
                seen[c - 1] = see(pieceOf(family, c), v);
            }
            for (int a = 0; a < kColourCount; ++a) {
                for (int b = a + 1; b < kColourCount; ++b) {
                    double shape = silhouetteDifference(seen[a], seen[b]);
                    double picture = pictureDifference(seen[a], seen[b]);
                    SCOPED_TRACE(
                        fmt::format("{0} in {1}, colours {2} and {3}: silhouette "
                                    "{4:.3f}, picture {5:.3f}",
                                    family, visionName(v), a + 1, b + 1, shape, picture));
                    EXPECT_GE(shape, kMinSilhouetteDifference);
                    EXPECT_GE(picture, kMinPictureDifference);
                }
            }
        }
    }
}

// The check itself must be able to fail: two sweets of one silhouette and nearly one lightness
// (the red heart against the same heart a shade lighter) are not told apart.
TEST(ArtColourBlind, TheCheckRejectsTwoLookalikes) {
    Seen a = see({"piece/base/1"}, Vision::Greyscale);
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
