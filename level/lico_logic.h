// Licorice is topped up on the board; a licorice removed during a move comes back no earlier
// than the next move.
#pragma once

#include "level/level_sub_logic.h"

namespace bonbon {

class LicoLogic final : public LevelSubLogic {
  public:
    void onLevelStart() override;
    void onMoveCountAdd() override;
    void onRemoveElement(Element* e) override;
};

}  // namespace bonbon
