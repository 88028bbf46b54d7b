// Lucky pieces: in a level with order lines a cleared lucky piece turns into a piece that
// serves an open line (a special when some open line asks for one, else an ordinary piece
// of a colour still wanted).
#pragma once

#include <vector>

#include "level/level_sub_logic.h"

namespace bonbon {

// What a lucky piece may turn into.
namespace LuckyOrder {
constexpr int Base = 0;
constexpr int Line = 1;
constexpr int Wrap = 2;
constexpr int Delux = 3;
}  // namespace LuckyOrder

class LuckyLogic final : public LevelSubLogic {
  public:
    void onRemoveElement(Element* e) override;

    // An ordinary piece of `color` for the open line `index`, unless specials are listed.
    void checkBase(int color, int index);
    // A special `order` of `color` for the open line `index`; it pushes out ordinary
    // candidates.
    void checkSpec(int order, int color, int index);

    std::vector<int> toAdd;  // `LuckyOrder` values
    std::vector<int> toAddColor;

  private:
    bool lineDone(int index) const;
    void addCandidates(int code, int color, int index);
    int pieceType(int order) const;
};

}  // namespace bonbon
