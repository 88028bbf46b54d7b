// Lays out one planned level as a cc1 level file: the tile map of three-digit codes, the
// mode's keys, portals, gates, spawn settings, seeds, and (from heuristic.h) move limit and
// score targets.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelgen/design.h"
#include "tools/levelgen/plan.h"

namespace bonbon::levelgen {

// What the layout put on the board, for the move heuristic and the report.
struct LevelStats {
    int cells = 0;
    int iceHits = 0;      // ice layers on the board
    int ingredients = 0;  // ingredients to bring down
    int ingredientsOnScreen = 0;
    int orderPieces = 0;    // colour pieces ordered
    int orderSpecials = 0;  // special pieces ordered (line, wrapped, colour bomb)
    int orderPairs = 0;     // special pairs ordered
    int blockers = 0;       // cells holding a blocker or a cover
    int spawners = 0;
    int spawnerRows = 0;
    int moveLimit = 0;
    int timeLimit = 0;
    std::vector<int> scoreTargets;
    bool tuned = false;  // limits and targets come from the table's "levels", not the heuristic
    bool calibrated = false;  // ... or from the calibration's results
};

struct BuiltLevel {
    LevelPlan plan;
    std::vector<std::string> placed;  // the features that reached the board
    LevelStats stats;
    std::string text;  // the file's contents
    // Of the file as laid out before calibration (heuristic and hand-set values): calibration
    // results apply only to the layout they were measured on.
    std::uint64_t fingerprint = 0;
};

// The level file of `plan`, the same bytes for the same table and plan.
BuiltLevel buildLevel(const DesignTable& table, const LevelPlan& plan);

}  // namespace bonbon::levelgen
