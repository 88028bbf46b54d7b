// Where the map parts' roads run and their nodes stand: plain geometry, no drawing, shared by
// the drawing of the parts and the map (in the browser build too, which draws nothing).
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "art/map_part_path.h"
#include "art/map_parts.h"

namespace bonbon::art {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::array<double, kMapPartTemplates> kHeights = {
    18.0,  14.25, 14.25, 14.25,   14.25,  14.25,   14.25,  14.25,  14.25, 14.25, 14.25,
    14.25, 14.25, 17.5,  18.0625, 17.125, 17.8125, 18.375, 17.125, 15.0,  14.25, 14.375};
constexpr std::array<int, kMapPartTemplates> kNodes = {10, 11, 13, 9,  9,  9,  9, 9, 11, 10, 10,
                                                       9,  9,  10, 10, 11, 10, 8, 9, 13, 12, 11};
// How far the road swings from the map's middle, design units.
constexpr double kPathSwing = 2.6;
// Template 0 is the map's bottom: its first node stands this far along the road, leaving room
// for the start.
constexpr double kStartRoad = 2.4;

// Half-waves of the road in template t and the side it swings to first.
int halfWaves(int t) {
    return 2 + t % 2;
}
double swingSign(int t) {
    return (t % 4 < 2) ? 1.0 : -1.0;
}

}  // namespace

// The road's x (from the middle) at height yb above the part's bottom. The height is eased
// so that the road crosses every join straight up the middle: the parts meet without a kink.
double mapRoadX(int t, double yb) {
    double u = yb / mapPartHeight(t);
    double eased = u - std::sin(2 * kPi * u) / (2 * kPi);
    return swingSign(t) * kPathSwing * std::sin(kPi * halfWaves(t) * eased);
}

// The road's length from the bottom of template t at each sample.
std::vector<double> mapRoadLengths(int t) {
    double H = mapPartHeight(t);
    std::vector<double> at(kMapRoadSamples + 1, 0);
    for (int k = 1; k <= kMapRoadSamples; ++k) {
        double y0 = H * (k - 1) / kMapRoadSamples, y1 = H * k / kMapRoadSamples;
        at[k] = at[k - 1] + std::hypot(mapRoadX(t, y1) - mapRoadX(t, y0), y1 - y0);
    }
    return at;
}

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
    std::vector<double> lengthAt = mapRoadLengths(t);
    double skip = t == 0 ? kStartRoad : 0;
    int n = mapPartNodeCount(t);
    std::vector<MapPoint> out;
    out.reserve(n);
    int k = 0;
    for (int i = 0; i < n; ++i) {
        double want = skip + (lengthAt.back() - skip) * (i + 0.5) / n;
        while (k < kMapRoadSamples && lengthAt[k + 1] < want) {
            ++k;
        }
        double f = (want - lengthAt[k]) / std::max(1e-9, lengthAt[k + 1] - lengthAt[k]);
        double yb = H * (k + f) / kMapRoadSamples;
        out.push_back({mapRoadX(t, yb), yb - H / 2});
    }
    return out;
}

std::string mapPartSpriteName(int part) {
    return fmt::format("map/part/p{0:03}", part);
}

std::string mapPartCacheName(int part, double density) {
    return fmt::format("map-part-p{0:03}-d{1}", part, std::lround(density * 100));
}

}  // namespace bonbon::art
