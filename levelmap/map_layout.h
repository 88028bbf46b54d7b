// Where everything stands along the map, known before any part is loaded: the 120 parts, each
// made from one of the 22 templates (template 0 at the bottom, once; templates 1 to 21
// repeating above it), their heights and level counts, the centre of each part, and which part
// and place hold a level.
#pragma once

#include <array>

namespace bonbon {

struct MapLayout {
    static constexpr int PartCount = 120;
    static constexpr int FabCount = 22;

    // Design heights and node counts of the templates (the map is 9 design units wide).
    std::array<float, FabCount> DesignPartHeight{};
    std::array<int, FabCount> fabLevelCount{};
    // The template of each part.
    std::array<int, PartCount> partFabIndex{};
    // Centres of the parts in the scrolling layer, design units (part 0's centre at 0).
    std::array<float, PartCount> partsPositions{};
    float totalHeight = 0;

    // Fills the tables from the drawn templates.
    MapLayout();

    float partHeight(int part) const { return DesignPartHeight[partFabIndex[part]]; }
    int partLevelCount(int part) const { return fabLevelCount[partFabIndex[part]]; }
    // The first level of part `part`.
    int partStartLevel(int part) const;
    // Node places on all parts together.
    int placeCount() const;
};

// The part holding a level and its place in it (from 1).
struct MapIndex {
    int part = 0;
    int levelInMap = 1;
    friend bool operator==(const MapIndex&, const MapIndex&) = default;
};

// Part and place of `level`; a level beyond every part logs "no level {0} " and answers place
// 1 of part 0.
MapIndex mapIndexOfLevel(const MapLayout& layout, int level);

}  // namespace bonbon
