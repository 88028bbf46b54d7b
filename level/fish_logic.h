// Where a fish strikes: every cell is weighed by what it holds (peppers about to burst and
// time pieces weigh most), and the fish draws its three targets from the heaviest cells.
#pragma once

#include <vector>

#include "level/level_sub_logic.h"

namespace bonbon {

// Orders two cells by `fishWeight`, heavier first; equal weights compare equal.
struct CompareFishWeight {
    bool operator()(const Grid* a, const Grid* b) const;
};

// Weight a cell below an ingredient gains in the ingredients mode.
constexpr int FishDropPathBonus = 26;
// Cells a fish strikes.
constexpr int FishTargetCount = 3;

class FishLogic final : public LevelSubLogic {
  public:
    // Up to three cells for a fish, drawn from the heaviest.
    void selectGrid3(std::vector<Grid*>& ret);
    // Up to three cells topped by an ordinary piece, for a fish swapped with a special.
    void selectGrid3Spec(std::vector<Grid*>& ret);
    // The summed weight of the cell's pieces; 0 for an empty cell or one holding a firing
    // piece.
    int getGridWeight(const Grid* grid) const;

    std::vector<Grid*> gridWeights;
    CompareFishWeight cp;
    std::vector<Grid*> temp;

  private:
    void addDropPathBonus();
    int pieceWeight(const Element* e, const Grid* grid) const;
};

}  // namespace bonbon
