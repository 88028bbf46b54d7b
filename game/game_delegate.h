// The edition hooks: what differs between store editions of the game, with the default
// edition's answers. For now the hooks that hand a level out (its extra moves, the boosters
// and props open at its number, how many props it allows); the game controller grows the rest.
#pragma once

#include <array>

#include "engine/level_meta.h"

namespace bonbon {

class GameDelegate {
  public:
    virtual ~GameDelegate() = default;

    // Moves a hard level gets on top of its file's.
    static constexpr int kHardExtraMoves = 5;

    // Per prop (0 hammer, 1 free swap, 2 cross): the uses at level 0, one more every
    // `propAdd` levels, at most `propMax`.
    std::array<int, 3> propAdd{50, 50, 100};
    std::array<int, 3> propMax{19, 19, 9};
    std::array<int, 3> propBase{2, 2, 1};

    // 6. A level description was read: a hard level gets its extra moves.
    virtual void onLoadMeta(LevelMeta& meta) const;
    // 7. Whether booster (spec) `index` can be bought before level `level`.
    virtual bool openSpec(int level, int index) const;
    // 8. Whether prop `index` can be used in level `level`.
    virtual bool openProp(int level, int index) const;
    // 9. How many uses of prop `index` level `level` allows.
    virtual int maxPropCount(int level, int index) const;
    // 11. The days the rivals advance for `days` real days passed.
    virtual double passDays(double days) const { return days; }
};

}  // namespace bonbon
