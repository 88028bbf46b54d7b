// Pepper bombs count down once per move and are topped up on the board. A pepper at 0 ends
// the level at the next end check (level/goals.cpp); clearing it defuses it.
#pragma once

#include "level/level_sub_logic.h"

namespace bonbon {

class PepperLogic final : public LevelSubLogic {
  public:
    void onLevelStart() override;
    void onMoveCountAdd() override;
    void onMoveStop(Element* e) override;

    // Every pepper on the board counts down one move (not below 0); returns how many there are.
    int decreasePepperLeftCount();
};

}  // namespace bonbon
