// How the board reads as a whole: the tiles and the frame stand out from the screen's
// background, the six sweets are of one size, a special piece keeps its sweet's colour in
// every stage, and ice over a piece leaves the piece's colour plain to see.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/sweet_shapes.h"
#include "tests/art/art_colour.h"

namespace bonbon::art {
namespace {

using test::deltaE;
using test::findSpec;

// The pixel density of a 1080 px wide screen: 114 px per cell.
constexpr double kDensity1080 = 1.9;

const SpriteSpec& spec(const std::string& name) {
    const SpriteSpec* s = findSpec(name);
    EXPECT_NE(s, nullptr) << name;
    static const SpriteSpec none = pixelSprite("none", 1, 1, [](cairo_t*, double, double) {});
    return s != nullptr ? *s : none;
}

// The screen background's mean colour along rows from the top (a share of its height).
Rgb backgroundAt(double share) {
    auto bg = test::renderAlone(spec("ui/background"), 1.0, 0);
    int y = std::clamp(static_cast<int>(share * bg.height), 0, bg.height - 1);
    return test::meanColour(bg, {0, 0, 0}, [y](int, int py) { return py == y; });
}

// The board tiles and the frame strips (a board edge must not vanish into the background):
// their colour over the background against the background itself, down the screen.
TEST(ArtBoardLook, TilesAndFrameStandOutFromTheBackground) {
    constexpr double kMinContrast = 1.5;
    for (const char* name : {"board/tile", "board/tile_alt", "board/edge/top", "board/edge/right",
                             "board/edge/bottom", "board/edge/left"}) {
        auto r = test::renderAlone(spec(name), 1.0, 0);
        for (double share : {0.15, 0.3, 0.5, 0.7, 0.85}) {
            Rgb ground = backgroundAt(share);
            Rgb seen =
                test::meanColour(r, ground, [&r](int x, int y) { return r.alpha(x, y) > 0; });
            double ratio = test::contrastRatio(seen, ground);
            SCOPED_TRACE(fmt::format("{0} at {1:.0f} % of the screen: {2:.2f} : 1", name,
                                     share * 100, ratio));
            EXPECT_GE(ratio, kMinContrast);
        }
    }
}

struct Extent {
    double side;      // the larger side of the opaque bounding box
    double diameter;  // the diameter of a disc of the opaque area
};

Extent extentOf(const std::string& name) {
    auto r = test::renderAlone(spec(name), kDensity1080, 0);
    int x0 = r.width, y0 = r.height, x1 = -1, y1 = -1, area = 0;
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            if (r.alpha(x, y) >= 128) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
                ++area;
            }
        }
    }
    return {static_cast<double>(std::max(x1 - x0 + 1, y1 - y0 + 1)),
            2 * std::sqrt(area / 3.14159265358979)};
}

// The six sweets look equally big: their boxes and their areas within a small spread.
TEST(ArtBoardLook, TheSixSweetsAreOfOneSize) {
    std::vector<Extent> all;
    for (int c = 1; c <= kColourCount; ++c) {
        all.push_back(extentOf(fmt::format("piece/base/{0}", c)));
        SCOPED_TRACE(fmt::format("sweet {0}: {1:.0f} px across, area of a {2:.0f} px disc", c,
                                 all.back().side, all.back().diameter));
        // Big enough to read, with room around it in the 114 px cell.
        EXPECT_GE(all.back().side, 0.74 * 114);
        EXPECT_LE(all.back().side, 0.92 * 114);
    }
    auto spread = [&](auto field) {
        auto [lo, hi] = std::minmax_element(all.begin(), all.end(),
                                            [&](auto& a, auto& b) { return a.*field < b.*field; });
        return (*hi).*field / (*lo).*field;
    };
    EXPECT_LE(spread(&Extent::side), 1.1);
    EXPECT_LE(spread(&Extent::diameter), 1.2);
}

// The share of a picture's coloured pixels (opaque, with a chroma of at least kMinChroma:
// white ribbons, highlights and outlines do not count) whose hue is nearest to sweet colour
// c's among the six.
constexpr double kMinChroma = 25;

double shareOfHue(const test::Rendered& r, int c, Rgb ground = {0, 0, 0}) {
    int coloured = 0, own = 0;
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            if (r.alpha(x, y) < 250) {
                continue;
            }
            Rgb px = test::over(r.at(x, y), ground);
            if (test::chroma(px) < kMinChroma) {
                continue;
            }
            double hue = test::hueAngle(px);
            int nearest = 0;
            double best = 1e9;
            for (int k = 1; k <= kColourCount; ++k) {
                double d = test::hueDistance(hue, test::hueAngle(sweetColour(k)));
                if (d < best) {
                    best = d;
                    nearest = k;
                }
            }
            ++coloured;
            own += nearest == c;
        }
    }
    return coloured == 0 ? 0 : static_cast<double>(own) / coloured;
}

// Most of a piece's colour must be its own sweet's, in every stage (a primed wrapped piece
// included: its glow is a tint of its colour, not a white-gold wash).
constexpr double kMinOwnHue = 0.75;

TEST(ArtBoardLook, SpecialPiecesKeepTheirColour) {
    for (const char* kind :
         {"base", "row", "col", "wrap", "wrap2", "fish", "key", "gift", "pepper"}) {
        for (int c = 1; c <= kColourCount; ++c) {
            auto name = fmt::format("piece/{0}/{1}", kind, c);
            double share = shareOfHue(test::renderAlone(spec(name), 1.0, 0), c);
            EXPECT_GE(share, kMinOwnHue) << name;
        }
    }
}

// Ice over a piece frosts it only lightly: over the piece, the picture with the ice on top
// differs little from the piece alone (CIE76 on the mean colour), and keeps the piece's hue.
TEST(ArtBoardLook, IceLeavesThePieceColourPlain) {
    for (int layers : {1, 2}) {
        double worst = 0;
        for (int c = 1; c <= kColourCount; ++c) {
            const SpriteSpec& piece = spec(fmt::format("piece/base/{0}", c));
            auto alone = test::renderStack({&piece}, 1.0);
            auto iced =
                test::renderStack({&piece, &spec(fmt::format("blocker/ice/{0}", layers))}, 1.0);
            auto inPiece = [&alone](int x, int y) { return alone.alpha(x, y) > 250; };
            Rgb plain = test::meanColour(alone, {0, 0, 0}, inPiece);
            Rgb frosted = test::meanColour(iced, {0, 0, 0}, inPiece);
            double d = deltaE(plain, frosted);
            worst = std::max(worst, d);
            EXPECT_GE(shareOfHue(iced, c), kMinOwnHue)
                << "under ice " << layers << ", colour " << c;
        }
        SCOPED_TRACE(fmt::format("ice {0}: the largest change {1:.1f}", layers, worst));
        EXPECT_LE(worst, layers == 1 ? 10.0 : 15.0);
    }
}

}  // namespace
}  // namespace bonbon::art
