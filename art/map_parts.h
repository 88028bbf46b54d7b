// The 22 map part templates: their design heights, node counts, node places along a winding
// path, and the scenery picture of each, drawn on demand when the map streams a part in (each
// part is a picture several screens high, so it is not part of the start-up atlas).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "art/atlas_builder.h"
#include "art/atlas_image.h"
#include "art/sprite_catalogue.h"

namespace bonbon::art {

constexpr int kMapPartTemplates = 22;
// The map is 9 design units wide.
constexpr double kMapWidthUnits = 9.0;
// Pixels per design unit at density 1 (the map fills a 540 px wide window).
constexpr int kMapUnitPixels = 60;

// Design height of template t (0..21).
double mapPartHeight(int t);
// Level nodes on template t.
int mapPartNodeCount(int t);

struct MapPoint {
    double x, y;  // design units from the part's centre, x right, y up
};

// The node places of template t, lowest level first (the part's "points").
std::vector<MapPoint> mapPartNodePlaces(int t);

// The sprite "map/part/NN" of template t, sized 9 × height design units.
SpriteSpec mapPartSprite(int t);
// The picture of map part `part` (template t) in the palette of its episode.
SpriteSpec mapPartSprite(int part, int t);
// The sprite name of map part `part`'s picture.
std::string mapPartSpriteName(int part);

// The one-sprite atlas of template t at `density`, loaded from `cacheDir` when its key
// matches, else drawn and cached (like the start-up atlas).
LoadedAtlas loadOrBuildMapPart(const std::filesystem::path& cacheDir, int t, double density);
// The same for map part `part` made from template t.
LoadedAtlas loadOrBuildMapPart(const std::filesystem::path& cacheDir, int part, int t,
                               double density);

}  // namespace bonbon::art
