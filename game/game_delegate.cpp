/*
 * Answers which boosters and props a level number opens and how many uses of a prop it allows,
 * from the opening levels in GameContext and the delegate's own per-prop tables, and raises the
 * move limit of hard levels.
 */
#include "game/game_delegate.h"

#include <algorithm>
#include <cstddef>

#include "game/game_context.h"

namespace bonbon {
namespace {

// A booster or prop number 0, 1, 2 as an index; anything else is never open.
bool validIndex(int index) {
    return index >= 0 && index < 3;
}

}  // namespace

void GameDelegate::onLoadMeta(LevelMeta& meta) const {
    if (meta.isHard) {
        // Adds on each call, so a description must pass through here once only.
        meta.moveLimit += kHardExtraMoves;
    }
}

bool GameDelegate::openSpec(int level, int index) const {
    return validIndex(index) &&
           level >= GameContext::specOpenLevel[static_cast<std::size_t>(index)];
}

bool GameDelegate::openProp(int level, int index) const {
    return validIndex(index) &&
           level >= GameContext::propOpenLevel[static_cast<std::size_t>(index)];
}

int GameDelegate::maxPropCount(int level, int index) const {
    if (!validIndex(index)) {
        return 0;
    }
    const auto i = static_cast<std::size_t>(index);
    // Integer division makes the allowance grow in steps: prop 0 at level 120 gives 2 + 120 / 50 =
    // 4, and from level 850 on it stays at 19.
    return std::min(propMax[i], propBase[i] + level / propAdd[i]);
}

}  // namespace bonbon
