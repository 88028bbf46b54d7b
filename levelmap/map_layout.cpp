/*
 * Running sums from the bottom part upwards turn template heights into part centres and node
 * counts into level numbers; level lookups add up the counts afresh on each call.
 */
#include "levelmap/map_layout.h"

#include "art/map_parts.h"
#include "base/log.h"

namespace bonbon {

static_assert(MapLayout::FabCount == art::kMapPartTemplates);

MapLayout::MapLayout() {
    for (int t = 0; t < FabCount; ++t) {
        DesignPartHeight[t] = static_cast<float>(art::mapPartHeight(t));
        fabLevelCount[t] = art::mapPartNodeCount(t);
    }
    float below = 0;
    for (int i = 0; i < PartCount; ++i) {
        // Part 21 takes template 21 and part 22 starts again at template 1.
        partFabIndex[i] = i == 0 ? 0 : (i - 1) % (FabCount - 1) + 1;
        float h = partHeight(i);
        // Subtracting half of template 0 puts part 0's centre at 0, so the map's lower edge lies
        // below zero.
        partsPositions[i] = below + h / 2 - DesignPartHeight[0] / 2;
        below += h;
    }
    totalHeight = below;
}

int MapLayout::partStartLevel(int part) const {
    int level = 1;
    for (int i = 0; i < part; ++i) {
        level += partLevelCount(i);
    }
    return level;
}

int MapLayout::placeCount() const {
    // PartCount is one past the last part, so the sum covers them all.
    return partStartLevel(PartCount) - 1;
}

MapIndex mapIndexOfLevel(const MapLayout& layout, int level) {
    int total = 0;
    for (int i = 0; i < MapLayout::PartCount; ++i) {
        int before = total;
        total += layout.partLevelCount(i);
        // Without the lower bound, level 0 or less would match part 0 with a place below 1. With
        // counts 5 and 8, level 7 gives part 1, place 2.
        if (level >= 1 && total >= level) {
            return {i, level - before};
        }
    }
    log::error("no level {0} ", level);
    return {0, 1};
}

}  // namespace bonbon
