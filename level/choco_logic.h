// Chocolate spreads when the player leaves it alone: after every move in which no chocolate
// was destroyed, one cell next to a chocolate turns into chocolate; fountains spread too
// once a quiet move has passed since the last chocolate was destroyed.
#pragma once

#include <vector>

#include "level/level_sub_logic.h"

namespace bonbon {

class ChocoLogic final : public LevelSubLogic {
  public:
    void reset() override;
    void onMoveCountAdd() override;
    void onRemoveElement(Element* e) override;
    void onRoundFirstSlashDone() override;
    void onLevelStart() override;

    // Chocolate released by a gift: the level grows chocolate from the next move on.
    void onGiftChoco();
    // Swallows the pieces of `target` above its floor layers and puts a chocolate there.
    void addChoco(Grid* target);
    // Appends to `addChocoGrids` every free neighbour of each cell topped by `type`, once per
    // side, so that a cell between two sources is twice as likely to be chosen.
    void checkSide(int type);

    bool chocoDestroy = false;
    bool chocoLevel = false;
    int createrCountDown = 1;
    std::vector<Grid*> addChocoGrids;
};

}  // namespace bonbon
