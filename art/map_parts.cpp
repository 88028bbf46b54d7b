#include "art/map_parts.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "art/atlas_builder.h"
#include "art/draw_kit.h"

namespace bonbon::art {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::array<double, kMapPartTemplates> kHeights = {
    18.0,  14.25, 14.25, 14.25,   14.25,  14.25,   14.25,  14.25,  14.25, 14.25, 14.25,
    14.25, 14.25, 17.5,  18.0625, 17.125, 17.8125, 18.375, 17.125, 15.0,  14.25, 14.375};
constexpr std::array<int, kMapPartTemplates> kNodes = {10, 11, 13, 9,  9,  9,  9, 9, 11, 10, 10,
                                                       9,  9,  10, 10, 11, 10, 8, 9, 13, 12, 11};
// How far the path swings from the map's middle, design units.
constexpr double kPathSwing = 2.6;
constexpr double kPathWidth = 0.8;
// Samples used to measure the path's length.
constexpr int kPathSamples = 600;
// Scenery kept this far from the path, design units.
constexpr double kSceneryClearance = 1.1;
// Scenery pieces per design unit of height.
constexpr double kSceneryDensity = 1.6;

struct Theme {
    unsigned ground, hill, path;
    int decoA, decoB;  // scenery kinds (see drawDeco)
};
// Meadow, candy forest, caramel desert, lake, snow, chocolate hills, night garden, clouds.
constexpr std::array<Theme, 8> kThemes = {{
    {0x9BE07A, 0x7CCB5E, 0xFFF1C8, 0, 6},
    {0xFFB8D8, 0xF590BE, 0xFFF6FA, 1, 0},
    {0xFFD08A, 0xF2B060, 0xFFF3DA, 2, 5},
    {0x8FD8F0, 0x6CC0E0, 0xFFF8E8, 3, 6},
    {0xE8F4FF, 0xC8DEF4, 0xFFFFFF, 4, 7},
    {0xC8946A, 0xA8744C, 0xFFE8C8, 5, 1},
    {0x8C7CD8, 0x6E5EC0, 0xF4ECFF, 7, 3},
    {0xCFE6FF, 0xB0D0F8, 0xFFFFFF, 6, 4},
}};

int themeOf(int t) {
    return std::min<int>(t / 3, static_cast<int>(kThemes.size()) - 1);
}

// Half-waves of the path in template t and the side it swings to first.
int halfWaves(int t) {
    return 2 + t % 2;
}
double swingSign(int t) {
    return (t % 4 < 2) ? 1.0 : -1.0;
}

// The path's x (from the middle) at height yb above the part's bottom.
double pathX(int t, double yb) {
    return swingSign(t) * kPathSwing * std::sin(kPi * halfWaves(t) * yb / mapPartHeight(t));
}

double hash01(int t, int i, int salt) {
    double v = std::sin(t * 78.233 + i * 12.9898 + salt * 4.1414) * 43758.5453;
    return v - std::floor(v);
}

Rgb themeColour(int t, unsigned Theme::*field) {
    return hex(kThemes[themeOf(t)].*field);
}

// Ground colour at a fraction `f` of the part's height: blends into the neighbours' themes at
// both edges so that consecutive parts meet without a seam.
Rgb groundAt(int t, double f) {
    int prev = t == 0 ? 0 : t - 1, next = t == kMapPartTemplates - 1 ? 1 : t + 1;
    Rgb mine = themeColour(t, &Theme::ground);
    if (f < 0.5) {
        return mix(mix(mine, themeColour(prev, &Theme::ground), 0.5), mine, f * 2);
    }
    return mix(mine, mix(mine, themeColour(next, &Theme::ground), 0.5), (f - 0.5) * 2);
}

// One piece of scenery centred on (0, 0), `s` design units tall.
void drawDeco(cairo_t* cr, int kind, double s, double hue) {
    Gloss g;
    g.outline = s * 0.04;
    g.shadowDy = s * 0.04;
    switch (kind) {
        case 0: {  // lollipop tree
            cairo_rectangle(cr, -s * 0.04, -s * 0.1, s * 0.08, s * 0.6);
            setColour(cr, hex(0xFFF6F0));
            cairo_fill(cr);
            Rgb c = hue < 0.5 ? hex(0xFF6FB5) : hex(0xFFB020);
            auto disc = [s](cairo_t* k) { circlePath(k, 0, -s * 0.2, s * 0.3); };
            glossyFill(cr, disc, c, 0, -s * 0.2, s * 0.3, g);
            cairo_set_line_width(cr, s * 0.05);
            setColour(cr, {1, 1, 1}, 0.8);
            cairo_new_sub_path(cr);
            for (int i = 0; i <= 30; ++i) {
                double a = i * 0.45, r = s * 0.01 * i * 0.8;
                cairo_line_to(cr, r * std::cos(a), -s * 0.2 + r * std::sin(a));
            }
            cairo_stroke(cr);
            break;
        }
        case 1: {  // candy cane
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, 0, s * 0.5);
            cairo_line_to(cr, 0, -s * 0.2);
            cairo_arc(cr, s * 0.15, -s * 0.2, s * 0.15, kPi, 2 * kPi);
            setColour(cr, hex(0x8A1E2E));
            cairo_set_line_width(cr, s * 0.16);
            cairo_stroke_preserve(cr);
            setColour(cr, {1, 1, 1});
            cairo_set_line_width(cr, s * 0.12);
            cairo_stroke_preserve(cr);
            const double dash[] = {s * 0.1, s * 0.1};
            cairo_set_dash(cr, dash, 2, 0);
            setColour(cr, hex(0xEE2F45));
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            break;
        }
        case 2: {  // gummy cactus
            auto body = [s](cairo_t* k) {
                roundedRect(k, -s * 0.12, -s * 0.45, s * 0.24, s * 0.95, s * 0.12);
                roundedRect(k, -s * 0.36, -s * 0.2, s * 0.18, s * 0.4, s * 0.09);
                roundedRect(k, s * 0.18, -s * 0.32, s * 0.18, s * 0.4, s * 0.09);
                roundedRect(k, -s * 0.3, s * 0.05, s * 0.3, s * 0.12, s * 0.06);
                roundedRect(k, 0, -s * 0.05, s * 0.3, s * 0.12, s * 0.06);
            };
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            glossyFill(cr, body, hex(0x5CC85A), 0, 0, s * 0.4, g);
            break;
        }
        case 3: {  // pond with a lily pad
            auto pond = [s](cairo_t* k) { ellipsePath(k, 0, s * 0.2, s * 0.55, s * 0.26); };
            glossyFill(cr, pond, hex(0x3AA8E0), 0, s * 0.2, s * 0.5, g);
            auto pad = [s](cairo_t* k) { ellipsePath(k, s * 0.12, s * 0.18, s * 0.16, s * 0.08); };
            glossyFill(cr, pad, hex(0x5CC85A), s * 0.12, s * 0.18, s * 0.16, g);
            break;
        }
        case 4: {  // snowy pine
            for (int i = 0; i < 3; ++i) {
                double y = -s * 0.4 + i * s * 0.25, half = s * (0.18 + i * 0.1);
                auto tier = [y, half, s](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_move_to(k, 0, y - s * 0.1);
                    cairo_line_to(k, half, y + s * 0.2);
                    cairo_line_to(k, -half, y + s * 0.2);
                    cairo_close_path(k);
                };
                glossyFill(cr, tier, i % 2 ? hex(0x3A9A6A) : hex(0x48B07A), 0, y, half, g);
            }
            roundedRect(cr, -s * 0.05, s * 0.38, s * 0.1, s * 0.12, s * 0.02);
            setColour(cr, hex(0x8A5530));
            cairo_fill(cr);
            break;
        }
        case 5: {  // chocolate drop
            auto drop = [s](cairo_t* k) {
                cairo_new_sub_path(k);
                cairo_move_to(k, 0, -s * 0.45);
                cairo_curve_to(k, s * 0.1, -s * 0.1, s * 0.4, s * 0.1, s * 0.4, s * 0.3);
                cairo_curve_to(k, s * 0.4, s * 0.5, -s * 0.4, s * 0.5, -s * 0.4, s * 0.3);
                cairo_curve_to(k, -s * 0.4, s * 0.1, -s * 0.1, -s * 0.1, 0, -s * 0.45);
                cairo_close_path(k);
            };
            glossyFill(cr, drop, hex(0x6E3E20), 0, s * 0.1, s * 0.4, g);
            break;
        }
        case 6: {  // flower
            for (int i = 0; i < 5; ++i) {
                double a = i * 2 * kPi / 5;
                circlePath(cr, s * 0.16 * std::cos(a), -s * 0.1 + s * 0.16 * std::sin(a), s * 0.12);
            }
            setColour(cr, hue < 0.5 ? hex(0xFFFFFF) : hex(0xFFD8F0));
            cairo_fill(cr);
            circlePath(cr, 0, -s * 0.1, s * 0.08);
            setColour(cr, hex(0xFFC81E));
            cairo_fill(cr);
            cairo_move_to(cr, 0, s * 0.05);
            cairo_line_to(cr, 0, s * 0.45);
            setColour(cr, hex(0x3A9A3A));
            cairo_set_line_width(cr, s * 0.05);
            cairo_stroke(cr);
            break;
        }
        default: {  // star lantern
            radialGlow(cr, 0, 0, s * 0.5, hex(0xFFF6C0), 0.6);
            auto star = [s](cairo_t* k) { starPath(k, 0, 0, s * 0.3, s * 0.14, 5); };
            glossyFill(cr, star, hex(0xFFD320), 0, 0, s * 0.3, g);
            break;
        }
    }
}

void drawPart(cairo_t* cr, int t) {
    double H = mapPartHeight(t);
    cairo_scale(cr, kMapUnitPixels, kMapUnitPixels);
    // The picture runs on into its neighbours: hills and scenery are cut at its edges.
    cairo_rectangle(cr, 0, 0, kMapWidthUnits, H);
    cairo_clip(cr);
    // 1. Ground.
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, H, 0, 0);
    for (double f : {0.0, 0.5, 1.0}) {
        Rgb c = groundAt(t, f);
        cairo_pattern_add_color_stop_rgb(ground, f, c.r, c.g, c.b);
    }
    cairo_rectangle(cr, 0, 0, kMapWidthUnits, H);
    cairo_set_source(cr, ground);
    cairo_fill(cr);
    cairo_pattern_destroy(ground);
    // 2. Soft hills along both sides.
    Rgb hill = themeColour(t, &Theme::hill);
    for (int i = 0; i < static_cast<int>(H / 3) + 1; ++i) {
        double y = i * 3 + 1.5 * hash01(t, i, 1), side = (i % 2) ? 0.4 : kMapWidthUnits - 0.4;
        ellipsePath(cr, side, y, 2.2, 1.3);
        setColour(cr, hill, 0.55);
        cairo_fill(cr);
    }
    // 3. Scenery, kept clear of the path.
    const Theme& theme = kThemes[themeOf(t)];
    int count = static_cast<int>(H * kSceneryDensity);
    for (int i = 0; i < count; ++i) {
        double yb = H * (i + hash01(t, i, 2)) / count;
        double x = 0.5 + (kMapWidthUnits - 1) * hash01(t, i, 3);
        if (std::fabs(x - kMapWidthUnits / 2 - pathX(t, yb)) < kSceneryClearance) {
            continue;
        }
        double s = 0.7 + 0.6 * hash01(t, i, 4);
        cairo_save(cr);
        cairo_translate(cr, x, H - yb);
        drawDeco(cr, i % 3 == 0 ? theme.decoB : theme.decoA, s, hash01(t, i, 5));
        cairo_restore(cr);
    }
    // 4. The path: a soft border, the path itself and a dotted middle line.
    cairo_new_path(cr);
    for (int k = 0; k <= kPathSamples; ++k) {
        double yb = H * k / kPathSamples;
        cairo_line_to(cr, kMapWidthUnits / 2 + pathX(t, yb), H - yb);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Rgb pathColour = hex(theme.path);
    setColour(cr, shade(themeColour(t, &Theme::hill), -0.3), 0.6);
    cairo_set_line_width(cr, kPathWidth + 0.16);
    cairo_stroke_preserve(cr);
    setColour(cr, pathColour);
    cairo_set_line_width(cr, kPathWidth);
    cairo_stroke_preserve(cr);
    const double dash[] = {0.12, 0.28};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, shade(pathColour, -0.2));
    cairo_set_line_width(cr, 0.1);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // 5. A stepping pad at every node place.
    for (const auto& p : mapPartNodePlaces(t)) {
        double x = kMapWidthUnits / 2 + p.x, y = H / 2 - p.y;
        ellipsePath(cr, x, y + 0.12, 0.5, 0.26);
        setColour(cr, shade(themeColour(t, &Theme::hill), -0.35), 0.35);
        cairo_fill(cr);
        ellipsePath(cr, x, y + 0.05, 0.46, 0.24);
        setColour(cr, shade(pathColour, -0.05));
        cairo_fill(cr);
    }
}

}  // namespace

double mapPartHeight(int t) {
    return kHeights[std::clamp(t, 0, kMapPartTemplates - 1)];
}

int mapPartNodeCount(int t) {
    return kNodes[std::clamp(t, 0, kMapPartTemplates - 1)];
}

// Nodes sit at equal steps along the path's length, half a step from each end, so that the
// spacing carries on across the joins between parts.
std::vector<MapPoint> mapPartNodePlaces(int t) {
    double H = mapPartHeight(t);
    std::vector<double> lengthAt(kPathSamples + 1, 0);
    for (int k = 1; k <= kPathSamples; ++k) {
        double y0 = H * (k - 1) / kPathSamples, y1 = H * k / kPathSamples;
        lengthAt[k] = lengthAt[k - 1] + std::hypot(pathX(t, y1) - pathX(t, y0), y1 - y0);
    }
    int n = mapPartNodeCount(t);
    std::vector<MapPoint> out;
    out.reserve(n);
    int k = 0;
    for (int i = 0; i < n; ++i) {
        double want = lengthAt.back() * (i + 0.5) / n;
        while (k < kPathSamples && lengthAt[k + 1] < want) {
            ++k;
        }
        double f = (want - lengthAt[k]) / std::max(1e-9, lengthAt[k + 1] - lengthAt[k]);
        double yb = H * (k + f) / kPathSamples;
        out.push_back({pathX(t, yb), yb - H / 2});
    }
    return out;
}

SpriteSpec mapPartSprite(int t) {
    return pixelSprite(fmt::format("map/part/{0:02}", t),
                       static_cast<int>(kMapWidthUnits * kMapUnitPixels),
                       static_cast<int>(std::lround(mapPartHeight(t) * kMapUnitPixels)),
                       [t](cairo_t* cr, double, double) { drawPart(cr, t); });
}

std::string mapPartSpriteName(int part) {
    return fmt::format("map/part/p{0:03}", part);
}

SpriteSpec mapPartSprite(int part, int t) {
    SpriteSpec spec = mapPartSprite(t);
    spec.name = mapPartSpriteName(part);
    return spec;
}

LoadedAtlas loadOrBuildMapPart(const std::filesystem::path& cacheDir, int part, int t,
                               double density) {
    std::vector<SpriteSpec> one = {mapPartSprite(part, t)};
    return loadOrBuildSprites(
        cacheDir, fmt::format("map-part-p{0:03}-d{1}", part, std::lround(density * 100)), one,
        density);
}

LoadedAtlas loadOrBuildMapPart(const std::filesystem::path& cacheDir, int t, double density) {
    std::vector<SpriteSpec> one = {mapPartSprite(t)};
    return loadOrBuildSprites(
        cacheDir, fmt::format("map-part-{0:02}-d{1}", t, std::lround(density * 100)), one, density);
}

}  // namespace bonbon::art
