// Gifts: a cleared gift releases a content drawn from a weighted table into its cell (a
// smaller table on gate cells, without marmalade or large blockers); gifts are topped up on
// the board.
#pragma once

#include <vector>

#include "level/level_sub_logic.h"

namespace bonbon {

// One gift content: one or two type codes, the second laid over the first.
struct GiftContent {
    int count = 0;
    int codes[2] = {0, 0};
};

class GiftLogic final : public LevelSubLogic {
  public:
    void reset() override;
    void onLevelStart() override;
    void onMoveCountAdd() override;
    void onRemoveElement(Element* e) override;

    // Rebuild the two tables for the level's mode.
    void setupSpawnables();
    void setupSpawnables_Belt();
    void addType(int type, float probability);
    void addType_Belt(int type, float probability);
    // Appends `[type]` and `[type, lockType]`, each with `probability`.
    void addTypeLock(int type, float probability, int lockType);
    // Draws a content for a gift opened in `grid`.
    const GiftContent& randomSpawn(const Grid* grid);

    std::vector<GiftContent> types;
    std::vector<float> probabilitys;
    float probTotal = 0.0f;
    std::vector<GiftContent> types_Belt;
    std::vector<float> probabilitys_Belt;
    float probTotal_Belt = 0.0f;
};

}  // namespace bonbon
