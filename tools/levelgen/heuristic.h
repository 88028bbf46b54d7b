// Move limits, time limits and score targets before the bot has calibrated a level: a
// heuristic from the board size, the colours, the goal amount and the difficulty band, with
// every factor in the design table's "heuristic" section.
#pragma once

#include "tools/levelgen/builder.h"

namespace bonbon::levelgen {

// Fills `stats.moveLimit` (or `stats.timeLimit` for a timed level) and `stats.scoreTargets`.
void applyHeuristic(const DesignTable& table, const LevelPlan& plan, LevelStats& stats);

// Fewest and most moves the heuristic gives a generated level.
constexpr int kMinMoves = 10;
constexpr int kMaxMoves = 60;
// Fewest moves calibration may give one (a small goal a person meets in a few swaps).
constexpr int kMinCalibratedMoves = 5;

}  // namespace bonbon::levelgen
