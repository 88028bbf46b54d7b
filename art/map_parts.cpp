#include "art/map_parts.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "art/atlas_builder.h"
#include "art/draw_kit.h"
#include "art/map_part_path.h"

namespace bonbon::art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The candy road: its outline, its body and the stripes across it.
constexpr double kRoadWidth = 1.0;
constexpr double kRoadOutline = 0.14;
constexpr double kStripeLength = 0.32;
// Scenery: candidates tried per design unit of height, and the gaps kept to the road, to each
// other and to the part's edges (so that no piece is ever cut by a join).
constexpr double kSceneryTries = 5.0;
constexpr double kRoadClearance = 0.95;
constexpr double kSceneryGap = 0.12;
constexpr double kEdgeMargin = 0.1;
// Parts per episode: each episode has its own palette, so the player sees the map change.
constexpr int kPartsPerEpisode = 3;

struct Palette {
    unsigned ground, groundDeep, hill, road, stripe;
    int decos[3];  // scenery kinds (see drawDeco)
};
// Meadow, strawberry fields, caramel dunes, mint lagoon, snow, chocolate hills, twilight
// garden, cotton-cloud sky.
constexpr std::array<Palette, 8> kPalettes = {{
    {0x9BDD7A, 0x7CC55E, 0x6AB44C, 0xFFF4DA, 0xFF7FB0, {0, 6, 8}},
    {0xFFC2DC, 0xF7A3C8, 0xE884B0, 0xFFFFFF, 0xEE3F6A, {1, 0, 9}},
    {0xFFD89A, 0xF4BC70, 0xE0A050, 0xFFF6E4, 0x9A5A2A, {2, 5, 8}},
    {0x9EE6DA, 0x78D2C6, 0x58BAAE, 0xFFFBEE, 0x3AA8E0, {3, 6, 9}},
    {0xEAF4FF, 0xD0E2F6, 0xB6CCEA, 0xFFFFFF, 0x5AA0E8, {4, 7, 1}},
    {0xC99A72, 0xAE7E56, 0x946440, 0xFFE8CC, 0xFF8FB8, {5, 9, 0}},
    {0x9E90E0, 0x8272CC, 0x6A5AB8, 0xF6F0FF, 0xFFD320, {7, 6, 8}},
    {0xD4E8FF, 0xB8D6FA, 0x9CC0F0, 0xFFFFFF, 0xB07CFF, {7, 4, 9}},
}};

int episodeOf(int part) {
    return part / kPartsPerEpisode;
}
const Palette& paletteOf(int part) {
    return kPalettes[static_cast<std::size_t>(episodeOf(std::max(0, part))) % kPalettes.size()];
}

int templateOfPart(int part) {
    return part == 0 ? 0 : (part - 1) % (kMapPartTemplates - 1) + 1;
}

// The road's length below part `part`, so that its stripes run on across the joins.
double roadBelow(int part) {
    static const std::vector<double> lengths = [] {
        std::vector<double> v;
        for (int t = 0; t < kMapPartTemplates; ++t) {
            v.push_back(mapRoadLengths(t).back());
        }
        return v;
    }();
    double sum = 0;
    for (int i = 0; i < part; ++i) {
        sum += lengths[templateOfPart(i)];
    }
    return sum;
}

double hash01(int t, int i, int salt) {
    double v = std::sin(t * 78.233 + i * 12.9898 + salt * 4.1414) * 43758.5453;
    return v - std::floor(v);
}

// A soft shadow on the ground under a piece of scenery standing at (0, 0).
void groundShadow(cairo_t* cr, double w) {
    ellipsePath(cr, 0, 0, w * 0.5, w * 0.16);
    setColour(cr, {0.08, 0.05, 0.12}, 0.22);
    cairo_fill(cr);
}

// One piece of scenery standing on the ground at (0, 0), `s` design units tall; it stays
// within ±s/2 across and s above its foot.
void drawDeco(cairo_t* cr, int kind, double s, double hue) {
    Gloss g;
    g.outline = s * 0.035;
    g.shadowDy = s * 0.03;
    switch (kind) {
        case 0: {  // lollipop tree
            groundShadow(cr, s * 0.5);
            roundedRect(cr, -s * 0.04, -s * 0.62, s * 0.08, s * 0.62, s * 0.03);
            setColour(cr, hex(0xFFF6F0));
            cairo_fill_preserve(cr);
            setColour(cr, hex(0xB89A90));
            cairo_set_line_width(cr, s * 0.02);
            cairo_stroke(cr);
            Rgb c = hue < 0.5 ? hex(0xFF6FB5) : hex(0xFFB020);
            auto disc = [s](cairo_t* k) { circlePath(k, 0, -s * 0.7, s * 0.27); };
            glossyFill(cr, disc, c, 0, -s * 0.7, s * 0.27, g);
            cairo_set_line_width(cr, s * 0.045);
            setColour(cr, {1, 1, 1}, 0.85);
            cairo_new_path(cr);
            for (int i = 0; i <= 30; ++i) {
                double a = i * 0.45, r = s * 0.0075 * i;
                cairo_line_to(cr, r * std::cos(a), -s * 0.7 + r * std::sin(a));
            }
            cairo_stroke(cr);
            break;
        }
        case 1: {  // candy cane
            groundShadow(cr, s * 0.4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_new_path(cr);
            cairo_move_to(cr, -s * 0.1, -s * 0.04);
            cairo_line_to(cr, -s * 0.1, -s * 0.7);
            cairo_arc(cr, s * 0.06, -s * 0.7, s * 0.16, kPi, 2 * kPi);
            setColour(cr, hex(0x8A1E2E));
            cairo_set_line_width(cr, s * 0.15);
            cairo_stroke_preserve(cr);
            setColour(cr, {1, 1, 1});
            cairo_set_line_width(cr, s * 0.11);
            cairo_stroke_preserve(cr);
            const double dash[] = {s * 0.09, s * 0.09};
            cairo_set_dash(cr, dash, 2, 0);
            setColour(cr, hex(0xEE2F45));
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            break;
        }
        case 2: {  // gummy cactus
            groundShadow(cr, s * 0.55);
            auto body = [s](cairo_t* k) {
                roundedRect(k, -s * 0.12, -s * 0.92, s * 0.24, s * 0.9, s * 0.12);
                roundedRect(k, -s * 0.36, -s * 0.66, s * 0.18, s * 0.36, s * 0.09);
                roundedRect(k, s * 0.18, -s * 0.76, s * 0.18, s * 0.36, s * 0.09);
                roundedRect(k, -s * 0.3, -s * 0.42, s * 0.3, s * 0.12, s * 0.06);
                roundedRect(k, 0, -s * 0.5, s * 0.3, s * 0.12, s * 0.06);
            };
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            glossyFill(cr, body, hex(0x5CC85A), 0, -s * 0.5, s * 0.4, g);
            break;
        }
        case 3: {  // pond with a lily pad
            auto pond = [s](cairo_t* k) { ellipsePath(k, 0, -s * 0.2, s * 0.48, s * 0.2); };
            glossyFill(cr, pond, hex(0x3AA8E0), 0, -s * 0.2, s * 0.45, g);
            auto pad = [s](cairo_t* k) { ellipsePath(k, s * 0.14, -s * 0.22, s * 0.14, s * 0.06); };
            glossyFill(cr, pad, hex(0x5CC85A), s * 0.14, -s * 0.22, s * 0.14, g);
            break;
        }
        case 4: {  // snowy pine
            groundShadow(cr, s * 0.6);
            roundedRect(cr, -s * 0.05, -s * 0.16, s * 0.1, s * 0.16, s * 0.02);
            setColour(cr, hex(0x8A5530));
            cairo_fill(cr);
            for (int i = 0; i < 3; ++i) {
                double base = -s * 0.14 - i * s * 0.25, half = s * (0.4 - i * 0.1);
                auto tier = [base, half, s](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_move_to(k, 0, base - s * 0.36);
                    cairo_line_to(k, half, base);
                    cairo_line_to(k, -half, base);
                    cairo_close_path(k);
                };
                glossyFill(cr, tier, i % 2 ? hex(0x3A9A6A) : hex(0x48B07A), 0, base, half, g);
                ellipsePath(cr, 0, base - s * 0.3, half * 0.35, s * 0.05);
                setColour(cr, {1, 1, 1}, 0.9);
                cairo_fill(cr);
            }
            break;
        }
        case 5: {  // chocolate drop
            groundShadow(cr, s * 0.7);
            auto drop = [s](cairo_t* k) {
                cairo_new_sub_path(k);
                cairo_move_to(k, 0, -s * 0.95);
                cairo_curve_to(k, s * 0.1, -s * 0.6, s * 0.4, -s * 0.4, s * 0.4, -s * 0.2);
                cairo_curve_to(k, s * 0.4, 0, -s * 0.4, 0, -s * 0.4, -s * 0.2);
                cairo_curve_to(k, -s * 0.4, -s * 0.4, -s * 0.1, -s * 0.6, 0, -s * 0.95);
                cairo_close_path(k);
            };
            glossyFill(cr, drop, hex(0x6E3E20), 0, -s * 0.4, s * 0.4, g);
            break;
        }
        case 6: {  // flower
            groundShadow(cr, s * 0.3);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 0, -s * 0.5);
            setColour(cr, hex(0x3A9A3A));
            cairo_set_line_width(cr, s * 0.05);
            cairo_stroke(cr);
            leafPath(cr, s * 0.08, -s * 0.2, s * 0.16, 0.6);
            cairo_fill(cr);
            for (int i = 0; i < 5; ++i) {
                double a = i * 2 * kPi / 5;
                circlePath(cr, s * 0.14 * std::cos(a), -s * 0.62 + s * 0.14 * std::sin(a),
                           s * 0.11);
            }
            setColour(cr, hue < 0.5 ? hex(0xFFFFFF) : hex(0xFFD8F0));
            cairo_fill_preserve(cr);
            setColour(cr, hex(0xD8B0C8));
            cairo_set_line_width(cr, s * 0.015);
            cairo_stroke(cr);
            circlePath(cr, 0, -s * 0.62, s * 0.07);
            setColour(cr, hex(0xFFC81E));
            cairo_fill(cr);
            break;
        }
        case 7: {  // star lantern on a post
            groundShadow(cr, s * 0.3);
            roundedRect(cr, -s * 0.03, -s * 0.55, s * 0.06, s * 0.55, s * 0.02);
            setColour(cr, hex(0x6A5AB8));
            cairo_fill(cr);
            radialGlow(cr, 0, -s * 0.7, s * 0.3, hex(0xFFF6C0), 0.7);
            auto star = [s](cairo_t* k) { starPath(k, 0, -s * 0.7, s * 0.2, s * 0.09, 5); };
            glossyFill(cr, star, hex(0xFFD320), 0, -s * 0.7, s * 0.2, g);
            break;
        }
        case 8: {  // gumdrop bush
            groundShadow(cr, s * 0.8);
            const double xs[] = {-0.2, 0.2, 0};
            const unsigned cs[] = {0x4CCB4A, 0xFF6FB5, 0xFFB020};
            for (int i = 0; i < 3; ++i) {
                double x = s * xs[i], y = i == 2 ? -s * 0.3 : -s * 0.15, r = s * 0.2;
                auto drop = [x, y, r](cairo_t* k) { ellipsePath(k, x, y, r, r * 0.85); };
                glossyFill(cr, drop, hex(cs[(i + static_cast<int>(hue * 3)) % 3]), x, y, r, g);
            }
            break;
        }
        default: {  // cupcake house
            groundShadow(cr, s * 0.8);
            auto cup = [s](cairo_t* k) {
                cairo_new_sub_path(k);
                cairo_move_to(k, -s * 0.32, -s * 0.42);
                cairo_line_to(k, s * 0.32, -s * 0.42);
                cairo_line_to(k, s * 0.25, 0);
                cairo_line_to(k, -s * 0.25, 0);
                cairo_close_path(k);
            };
            glossyFill(cr, cup, hue < 0.5 ? hex(0x34C6F4) : hex(0xB07CFF), 0, -s * 0.2, s * 0.3, g);
            auto top = [s](cairo_t* k) { ellipsePath(k, 0, -s * 0.55, s * 0.38, s * 0.22); };
            glossyFill(cr, top, hex(0xFFE6F0), 0, -s * 0.55, s * 0.38, g);
            circlePath(cr, 0, -s * 0.8, s * 0.08);
            setColour(cr, hex(0xEE2F45));
            cairo_fill(cr);
            roundedRect(cr, -s * 0.06, -s * 0.22, s * 0.12, s * 0.2, s * 0.05);
            setColour(cr, hex(0x6A3A18));
            cairo_fill(cr);
            break;
        }
    }
}

// The ground colour at height yb: the part's own, blending into the next episode's palette
// over the last units of an episode and from the last one over the first units, so that the
// joins show no seam.
Rgb groundAt(int part, double yb, double H) {
    const Palette& mine = paletteOf(part);
    Rgb c = hex(mine.ground);
    constexpr double kBlend = 3.0;
    if (part > 0 && episodeOf(part - 1) != episodeOf(part) && yb < kBlend) {
        c = mix(mix(c, hex(paletteOf(part - 1).ground), 0.5), c, yb / kBlend);
    }
    if (episodeOf(part + 1) != episodeOf(part) && yb > H - kBlend) {
        c = mix(c, mix(c, hex(paletteOf(part + 1).ground), 0.5), (yb - (H - kBlend)) / kBlend);
    }
    return c;
}

void roadPath(cairo_t* cr, int t, double H) {
    cairo_new_path(cr);
    for (int k = 0; k <= kMapRoadSamples; ++k) {
        double yb = H * k / kMapRoadSamples;
        cairo_line_to(cr, kMapWidthUnits / 2 + mapRoadX(t, yb), H - yb);
    }
}

// A candy-cane gate beside the road where an episode begins (or the map starts).
void drawGate(cairo_t* cr, int t, double H, const Palette& p, double yb) {
    double x = kMapWidthUnits / 2 + mapRoadX(t, yb), y = H - yb;
    for (double side : {-1.0, 1.0}) {
        double px = x + side * (kRoadWidth / 2 + 0.35);
        cairo_save(cr);
        cairo_translate(cr, px, y);
        groundShadow(cr, 0.4);
        roundedRect(cr, -0.07, -1.0, 0.14, 1.0, 0.05);
        setColour(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        setColour(cr, shade(hex(p.stripe), -0.4));
        cairo_set_line_width(cr, 0.03);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, -0.07, -0.2 - i * 0.22);
            cairo_line_to(cr, 0.07, -0.3 - i * 0.22);
        }
        setColour(cr, hex(p.stripe));
        cairo_set_line_width(cr, 0.07);
        cairo_stroke(cr);
        Gloss g;
        g.outline = 0.03;
        g.shadowDy = 0.03;
        auto ball = [](cairo_t* k) { circlePath(k, 0, -1.08, 0.17); };
        glossyFill(cr, ball, hex(p.stripe), 0, -1.08, 0.17, g);
        cairo_restore(cr);
    }
}

struct Placed {
    double x, y, r;  // foot position (cairo space) and the radius the piece keeps free
};

void drawPart(cairo_t* cr, int part, int t) {
    const Palette& pal = paletteOf(part);
    double H = mapPartHeight(t);
    cairo_scale(cr, kMapUnitPixels, kMapUnitPixels);
    cairo_rectangle(cr, 0, 0, kMapWidthUnits, H);
    cairo_clip(cr);
    // 1. Ground, blended into the neighbouring episodes at the joins.
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, H, 0, 0);
    for (int k = 0; k <= 8; ++k) {
        double f = k / 8.0;
        Rgb c = groundAt(part, f * H, H);
        cairo_pattern_add_color_stop_rgb(ground, f, c.r, c.g, c.b);
    }
    cairo_rectangle(cr, 0, 0, kMapWidthUnits, H);
    cairo_set_source(cr, ground);
    cairo_fill(cr);
    cairo_pattern_destroy(ground);
    // 2. Depth: soft darker hollows and lighter rises along the sides, wholly inside the part.
    for (int i = 0; i < static_cast<int>(H / 2.5); ++i) {
        double yb = 1.4 + (H - 2.8) * (i + 0.5) / static_cast<int>(H / 2.5);
        double side = (i + t) % 2 ? 0.2 : kMapWidthUnits - 0.2;
        Rgb c = hex(i % 2 ? pal.groundDeep : pal.hill);
        ellipsePath(cr, side, H - yb, 2.0, 1.1);
        setColour(cr, mix(c, groundAt(part, yb, H), 0.35), 0.55);
        cairo_fill(cr);
        ellipsePath(cr, side, H - yb - 0.35, 1.5, 0.6);
        setColour(cr, {1, 1, 1}, 0.10);
        cairo_fill(cr);
    }
    // Sugar sprinkles on the ground.
    for (int i = 0; i < static_cast<int>(H * 4); ++i) {
        double x = 0.2 + (kMapWidthUnits - 0.4) * hash01(part, i, 11);
        double y = 0.2 + (H - 0.4) * hash01(part, i, 12);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, hash01(part, i, 13) * kPi);
        roundedRect(cr, -0.06, -0.02, 0.12, 0.04, 0.02);
        setColour(cr, {1, 1, 1}, 0.28);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // 3. Scenery: pieces placed clear of the road, of each other and of the edges, drawn from
    // the top down so that nearer pieces stand in front.
    std::vector<Placed> placed;
    int tries = static_cast<int>(H * kSceneryTries);
    for (int i = 0; i < tries; ++i) {
        double s = 0.75 + 0.45 * hash01(part, i, 4);
        double r = s * 0.5;
        double x = r + kEdgeMargin + (kMapWidthUnits - 2 * (r + kEdgeMargin)) * hash01(part, i, 3);
        double yb = kEdgeMargin + (H - s - 2 * kEdgeMargin) * hash01(part, i, 2);
        // Clear of the road along the piece's whole height.
        bool clear = true;
        for (double f : {0.0, 0.5, 1.0}) {
            double rx = kMapWidthUnits / 2 + mapRoadX(t, std::min(H, yb + f * s));
            clear = clear && std::fabs(x - rx) > kRoadWidth / 2 + kRoadClearance * 0.5 + r;
        }
        for (const Placed& p : placed) {
            clear = clear && std::hypot(p.x - x, (p.y - (H - yb)) * 0.7) > p.r + r + kSceneryGap;
        }
        if (clear) {
            placed.push_back({x, H - yb, r});
        }
    }
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.y < b.y; });
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        int kind = pal.decos[static_cast<int>(hash01(part, static_cast<int>(i), 6) * 2.999)];
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        drawDeco(cr, kind, p.r * 2, hash01(part, static_cast<int>(i), 5));
        cairo_restore(cr);
    }
    // 4. The candy road: a dark edge, a soft shadow, the cream body with stripes across it that
    // run on from the part below, and a light band along its middle.
    roadPath(cr, t, H);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_save(cr);
    cairo_translate(cr, 0.0, 0.08);
    setColour(cr, {0.1, 0.05, 0.15}, 0.2);
    cairo_set_line_width(cr, kRoadWidth + kRoadOutline * 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    roadPath(cr, t, H);
    setColour(cr, shade(hex(pal.stripe), -0.45));
    cairo_set_line_width(cr, kRoadWidth + kRoadOutline);
    cairo_stroke_preserve(cr);
    setColour(cr, hex(pal.road));
    cairo_set_line_width(cr, kRoadWidth);
    cairo_stroke_preserve(cr);
    const double dash[] = {kStripeLength, kStripeLength};
    cairo_set_dash(cr, dash, 2, std::fmod(roadBelow(part), 2 * kStripeLength));
    setColour(cr, hex(pal.stripe), 0.85);
    cairo_stroke_preserve(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    setColour(cr, {1, 1, 1}, 0.35);
    cairo_set_line_width(cr, kRoadWidth * 0.35);
    cairo_stroke(cr);
    // 5. A gate where an episode begins.
    if (part == 0 || episodeOf(part - 1) != episodeOf(part)) {
        drawGate(cr, t, H, pal, part == 0 ? 1.2 : 0.15);
    }
}

}  // namespace

// A template's own picture is that of its first part (part t holds template t).
SpriteSpec mapPartSprite(int t) {
    SpriteSpec spec = mapPartSprite(t, t);
    spec.name = fmt::format("map/part/{0:02}", t);
    return spec;
}

SpriteSpec mapPartSprite(int part, int t) {
    return pixelSprite(mapPartSpriteName(part), static_cast<int>(kMapWidthUnits * kMapUnitPixels),
                       static_cast<int>(std::lround(mapPartHeight(t) * kMapUnitPixels)),
                       [part, t](cairo_t* cr, double, double) { drawPart(cr, part, t); });
}

LoadedAtlas loadOrBuildMapPart(const std::filesystem::path& cacheDir, int part, int t,
                               double density) {
    std::vector<SpriteSpec> one = {mapPartSprite(part, t)};
    return loadOrBuildSprites(cacheDir, mapPartCacheName(part, density), one, density);
}

LoadedAtlas loadOrBuildMapPart(const std::filesystem::path& cacheDir, int t, double density) {
    std::vector<SpriteSpec> one = {mapPartSprite(t)};
    return loadOrBuildSprites(
        cacheDir, fmt::format("map-part-{0:02}-d{1}", t, std::lround(density * 100)), one, density);
}

}  // namespace bonbon::art
