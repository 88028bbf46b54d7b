// Checks a level description that the readers accepted for what would make the level
// unplayable: no cell, a mode without the means to reach its goal (exits and ingredient
// spawners, ice, orders that can be counted, a time limit), star targets out of order, too few
// or too many colours. The readers' own refusals (see meta_checks.h) come first; these come after.
#pragma once

#include <string>
#include <vector>

#include "engine/level_meta.h"

namespace bonbon {

// Fewest and most colours a playable level uses.
constexpr int kMinPlayableColours = 3;
constexpr int kMaxPlayableColours = 6;
// One, two and three stars.
constexpr std::size_t kStarTargets = 3;

// Every problem found, one line each, e.g. "ice level without ice"; empty when none.
std::vector<std::string> findPlayabilityProblems(const LevelMeta& meta);

}  // namespace bonbon
