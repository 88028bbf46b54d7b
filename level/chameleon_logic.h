// Chameleons take their other colour once after every move (at the first calm board) and are
// topped up on the board.
#pragma once

#include "level/level_sub_logic.h"

namespace bonbon {

class ChameleonLogic final : public LevelSubLogic {
  public:
    void onLevelStart() override;
    void onMoveCountAdd() override;
    void onRemoveElement(Element* e) override;
    void onRoundFirstSlashDone() override;
};

}  // namespace bonbon
