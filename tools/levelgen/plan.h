// What the generator decides about one level before it lays out the board: its place in the
// game, difficulty band, mode, features, board shape and colours.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/levelgen/design.h"
#include "tools/levelgen/shapes.h"

namespace bonbon::levelgen {

// A generated level's place: its level number, cc1 number and file, episode and slot.
struct LevelSlot {
    int level = 0;     // number in the level catalogue
    int cc1 = 0;       // cc1 number
    std::string file;  // "3_1_21"
    int episode = 0;
    int slot = 0;  // place within the episode, from 1
    bool hard = false;
    bool manual = false;  // a hand-made level (manual dialect) whose targets the bot sets
};

struct LevelPlan {
    LevelSlot where;
    std::string band;
    int gameMode = 0;                   // a `GameMode` code
    std::vector<std::string> features;  // in schedule order
    std::string showcase;               // the feature this level shows off; empty: none
    BoardShape shape;
    int colours = 5;
    std::string pairing;     // "a + b" ("a + b + c"): features no earlier level combined
    bool fixedSeed = false;  // the level starts the same way every time
    std::uint32_t seed = 0;  // the level's own generator seed

    bool uses(const std::string& feature) const;
};

// Every cc1 level of the catalogue in level order, with its place.
std::vector<LevelSlot> catalogueSlots();

// The feature each showcase level shows off: cc1 number -> feature name. A feature is shown
// off on the first level of its episode at or after its showcase slot that is not a hard
// level and not already showing off another feature.
std::map<int, std::string> showcaseLevels(const DesignTable& table,
                                          const std::vector<LevelSlot>& slots);

// The plan of one level; the same table, slot and variant give the same plan. Variant 0 is
// the level's first draw; the generator draws again while a level would repeat an earlier
// board or its neighbour's shape. With `handBlockers`, blockers set for the level in the
// table take the place of those drawn.
LevelPlan planLevel(const DesignTable& table, const LevelSlot& slot,
                    const std::map<int, std::string>& showcases, int variant = 0,
                    bool handBlockers = true);

// The blockers set for `level` in the table's "levels", or null.
const std::vector<std::string>* handBlockersOf(const DesignTable& table, int level);

// A feature that is a blocker or a piece laid on the board: not one that decides the mode
// (ingredients, orders, lucky pieces), stands for one (ice) or shapes the board (portals).
// Only these are combined into new pairings or set for a level by hand.
bool isBlockerFeature(const std::string& f);

// Two or three features, in schedule order.
using FeatureSet = std::vector<std::string>;
// The pairs and threes of features the plan combines.
std::set<FeatureSet> featureCombinations(const LevelPlan& plan);
// Gives the plan, in place of the features it drew, a pair of the features open to it that
// is not in `met` (once every pair is, three of them), and marks it; false (the plan
// unchanged) when none is left. Features that shape the board or decide the mode are never
// combined this way.
bool combineNewFeatures(const DesignTable& table, LevelPlan& plan,
                        const std::map<int, std::string>& showcases,
                        const std::set<FeatureSet>& met);

}  // namespace bonbon::levelgen
