// Keys and mulocks: a cleared key shoots at every mulock on the board, taking one layer off
// each; keys are topped up towards the largest layer count on the board.
#pragma once

#include <vector>

#include "level/level_sub_logic.h"

namespace bonbon {

class KeyLogic final : public LevelSubLogic {
  public:
    void onLevelStart() override;
    void onMoveCountAdd() override;
    void onRemoveElement(Element* e) override;

    // Queues keys until the board and the queue hold min(largest mulock layers,
    // `mulockCandyMax`); nothing while no mulock is on the board.
    void spwanToMax();

    std::vector<Element*> targets;
};

}  // namespace bonbon
