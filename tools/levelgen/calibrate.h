// Calibration: the bot plays each generated level and its move limit (or score target) is
// set so that the bot's win rate falls into the level's band; the three-star thresholds come
// from the bot's scores at the calibrated values.
//
// A goal level (ice, ingredients, orders) is first played with a generous move limit, and
// each run's move at which the goal was complete is read off: the limit that the band's
// middle share of runs beat is the calibrated one. A score level keeps its moves (a timed
// level its time) and takes as first target the score that share of runs reached. Then
// rounds of fresh seeds check the values and adjust them while the rate lies outside the
// band, up to the table's round count; the values of the round that came nearest the band's
// middle are kept.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/bot/agent.h"
#include "tools/levelgen/builder.h"
#include "tools/levelgen/calibration_table.h"

namespace bonbon::levelgen {

// The share of runs whose goal was complete by move `limit` (`doneAt`: the move count at
// which it was, none for a run that never completed it).
double rateAtLimit(const std::vector<std::optional<int>>& doneAt, int limit);

// The move limit in lo..hi at which the share of runs done lies nearest `rate`; never one at
// which no run is done, unless none ever is (then `hi`).
int limitForRate(const std::vector<std::optional<int>>& doneAt, double rate, int lo, int hi);

// The first score target, a multiple of `unit` (at least `unit`), that a share of `scores`
// nearest `rate` reaches, and at least one score.
int targetForRate(std::vector<int> scores, double rate, int unit);

// Three strictly ascending thresholds, multiples of `unit`: `first`, then the median and the
// high quantile of the winning runs' scores (without any, `first` times the two multiples);
// each at least a share `gap` above the one before, rounded up.
std::vector<int> starTargets(int first, std::vector<int> winningScores, int unit,
                             double secondMultiple, double thirdMultiple, double gap = 0);

// The lowest winning score rounded down to `unit` (at least `unit`): what the goal needs.
int goalFirstTarget(const std::vector<int>& winningScores, int unit);

// No band, however lowered by its episode, reaches below this win rate: a level the
// calibration agent wins less often is a wall, not a challenge.
constexpr double kLowestWinRate = 0.15;

// Share of the winning runs below the third star's threshold.
constexpr double kThirdStarQuantile = 0.9;

struct CalibrateOptions {
    int threads = 1;
    bool check = false;            // also play the table's check agents on a sample of the levels
    double* cpuSeconds = nullptr;  // when set, the runs' processor time is added to it
    // Called for every bot run that was cut as stuck: level, seed and the moves that replay it.
    std::function<void(int level, std::uint32_t seed, const std::string& moves)> onStuck;
    // Called for a level left uncalibrated, with the reason.
    std::function<void(int level, const std::string& why)> onSkipped;
};

// Calibrates `levels` (built by the generator from `table`). The results depend only on the
// table and the levels, never on the number of threads.
std::vector<CalibratedLevel> calibrateLevels(const DesignTable& table,
                                             const std::vector<BuiltLevel>& levels,
                                             const CalibrateOptions& options);

}  // namespace bonbon::levelgen
