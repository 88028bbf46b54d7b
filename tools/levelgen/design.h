// The design table of the generated levels (tools/levelgen/design.json): per episode the mode
// mix, board shapes and sizes, colours and features; when each feature is introduced; the
// difficulty band of every level slot; and the settings calibration by the bot will use.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "tools/levelgen/calibration_table.h"

namespace bonbon::levelgen {

// A target win-rate band of the bot, both ends included.
struct WinBand {
    double low = 0;
    double high = 1;
};

// One feature of the game's levels and the episode it is first met in.
struct FeatureDesign {
    std::string name;      // "ice", "chocolate", ...
    int introduced = 1;    // first episode that may hold it
    int showcaseSlot = 1;  // slot of the easy level that shows it off in that episode
    std::string mode;      // mode of the showcase level; empty: score level
    std::string note;      // one line for the report
};

// A run of episodes that share a design.
struct EpisodeDesign {
    int first = 1;
    int last = 1;
    std::map<std::string, int> modes;  // mode name -> weight
    std::vector<std::string> shapes;   // board shape names
    int minWidth = 7, maxWidth = 9;
    int minHeight = 7, maxHeight = 9;
    int minColours = 4, maxColours = 5;
    std::vector<std::string> features;  // features levels of these episodes draw from
    int maxFeatures = 0;                // most features one level combines
    double difficulty = 0;              // 0 (gentle) to 1 (late game): tightens the moves
    double bandOffset = 0;              // lowers the win-rate bands of these episodes
};

// How levels are made playable before the bot has calibrated them.
struct HeuristicDesign {
    std::map<std::string, int> bandMoves;          // band -> base move limit
    std::map<std::string, double> bandScoreShare;  // band -> first target as share of expected
    double scorePerMove = 0;           // points one move scores on a 9 x 9 board of 6 colours
    double colourBonus = 0;            // extra share per colour fewer than six
    double iceHitsPerMove = 0;         // ice layers one move clears on a 9 x 9 board
    double ingredientRowsPerMove = 0;  // rows an ingredient falls per move
    double orderPiecesPerMove = 0;     // pieces of one colour one move collects with 6 colours
    int specialPairMoves = 0;          // moves one special-pair order takes
    double scorePerSecond = 0;         // timed levels: points per second
    int hardExtraMoves = 0;            // moves the game adds to a hard level when it is loaded
    double secondStar = 0;             // second target as a multiple of the first
    double thirdStar = 0;              // third target as a multiple of the first
    double starGap = 0;                // each star threshold at least this share above the last
    // Timed levels: the time pieces give back at most this share of the time limit in all.
    double timeBonusShare = 0;
    int roundTo = 100;  // targets are rounded to this
};

struct CalibrationDesign {
    std::string status;  // "uncalibrated" until the bot has run
    std::string agent;
    std::string checkAgent;
    int runs = 0;
    int seed = 1;
    int maxRounds = 0;
    int checkRuns = 0;        // runs of the check agent on each level it checks
    int checkEvery = 1;       // the check agent plays every checkEvery-th level
    std::string searchAgent;  // a second check agent (the strong bound), empty: none
    int searchRuns = 0;
    int searchEvery = 1;
    // Seconds the agents think before each move of a timed level (a person's pace), and the
    // paces every timed level is also played at, by the calibration agent, at its values.
    double thinkSeconds = 5.0;
    std::vector<double> paces;
    int paceRuns = 0;
    std::string results;  // the calibration's results file, beside the table
};

// Limits, targets or band set for one level by hand, replacing the heuristic's; calibration
// keeps what is set here and calibrates the rest.
struct LevelTuning {
    std::optional<int> moveLimit;
    std::optional<int> timeLimit;
    std::optional<std::vector<int>> scoreTargets;
    std::optional<std::string> band;
    // The level's goal (order pieces and specials, ice share, ingredients) times this, its
    // peppers' countdown divided by it (never below the least fuse): below 1 for a layout
    // whose goal the bot cannot meet even in the most moves a level may have, above 1 for a
    // hard level it wins too often even in the fewest.
    double goalScale = 1.0;
    // The blockers the level holds in place of those its plan drew (the features of its mode,
    // ice on an ice level, portals, stay as drawn): for a layout whose mix of blockers makes
    // a wall that no goal or move count mends.
    std::optional<std::vector<std::string>> features;
    std::string why;  // a line for the report
};

struct DesignTable {
    int seed = 0;
    CalibrationDesign calibration;
    std::map<std::string, WinBand> bands;
    std::string hardBand;
    std::vector<std::string> slotBands10;  // bands of the slots of a 10-level episode
    std::vector<std::string> slotBands15;  // ... of a 15-level episode
    HeuristicDesign heuristic;
    std::vector<FeatureDesign> features;
    std::vector<EpisodeDesign> episodes;
    std::map<int, LevelTuning> tuned;  // level number -> its tuning ("levels" in the table)
    CalibrationTable results;          // what calibration found (the results file)

    // The design of episode `e`, or null when no entry covers it.
    const EpisodeDesign* episode(int e) const;
    const FeatureDesign* feature(const std::string& name) const;
};

// Reads and checks a design table: every field present and of its kind, every episode
// covered once, every named band, shape, mode and feature known, no feature used before it
// is introduced, no mode used before the feature it needs.
Result<DesignTable> parseDesign(const nlohmann::json& js);
// Reads the table at `path` and the calibration results file it names, beside it.
Result<DesignTable> loadDesign(const std::string& path);
// Rewrites the calibration's "status" in the table file at `path`, leaving the rest of the
// file as it is written.
Status setCalibrationStatus(const std::string& path, const std::string& status);
// The path of the results file of the table at `designPath`.
std::filesystem::path resultsPath(const std::string& designPath, const DesignTable& table);

// The mode names of the table and their game mode codes.
int gameModeOfName(const std::string& name);  // -1 for an unknown name
extern const std::vector<std::string> kModeNames;
// The feature names the generator knows, in schedule order of the default table.
extern const std::vector<std::string> kFeatureNames;
// The shape names the generator knows.
extern const std::vector<std::string> kShapeNames;

}  // namespace bonbon::levelgen
