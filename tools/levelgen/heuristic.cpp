#include "tools/levelgen/heuristic.h"
#include "engine/level_meta.h"

#include <algorithm>
#include <cmath>

namespace bonbon::levelgen {
namespace {

// The board the per-move figures of the table are given for.
constexpr double kReferenceCells = 81.0;
constexpr int kReferenceColours = 6;
// Moves added to every goal level for the moves that set the goal up.
constexpr int kGoalSetupMoves = 3;
// Each blocker cell costs this share of a move.
constexpr double kMovesPerBlocker = 0.2;
// Goal levels ask for a low first target: their goal decides the win.
constexpr double kGoalScoreShare = 0.3;
// Timed levels: seconds by band step.
constexpr int kBaseSeconds = 60;
constexpr int kSecondsPerStep = 15;
// Late episodes tighten the moves by up to this share.
constexpr double kDifficultyTightening = 0.2;

int roundTo(double v, int unit) {
    return std::max(unit, static_cast<int>(std::lround(v / unit)) * unit);
}

}  // namespace

void applyHeuristic(const DesignTable& table, const LevelPlan& plan, LevelStats& stats) {
    const HeuristicDesign& h = table.heuristic;
    const EpisodeDesign& episode = *table.episode(plan.where.episode);
    const double size = stats.cells / kReferenceCells;
    const double colourFactor = 1.0 + h.colourBonus * (kReferenceColours - plan.colours);
    const double perMove = h.scorePerMove * colourFactor * std::max(0.5, size);
    const double share = h.bandScoreShare.at(plan.band);
    const double tighten = 1.0 - kDifficultyTightening * episode.difficulty;

    double moves = h.bandMoves.at(plan.band) * tighten;
    double firstTarget = 0;
    if (plan.gameMode == GameMode::ClassicMoves) {
        firstTarget = perMove * moves * share;
    } else if (plan.gameMode == GameMode::Classic) {
        int step = 0;
        for (const char* b : {"easy", "medium", "hard", "tough"}) {
            if (plan.band == b) {
                break;
            }
            ++step;
        }
        stats.timeLimit = kBaseSeconds + kSecondsPerStep * (3 - std::min(step, 3));
        firstTarget = h.scorePerSecond * stats.timeLimit * colourFactor * size * share;
    } else {
        double goalMoves = 0;
        if (plan.gameMode == GameMode::LightUp) {
            goalMoves = stats.iceHits / (h.iceHitsPerMove * std::max(0.5, size));
        } else if (plan.gameMode == GameMode::DropDown) {
            goalMoves = stats.ingredients * plan.shape.height /
                        (h.ingredientRowsPerMove * std::max(1, stats.ingredientsOnScreen));
        } else {
            const double perMoveOfColour = h.orderPiecesPerMove * kReferenceColours / plan.colours;
            goalMoves = stats.orderPieces / perMoveOfColour +
                        stats.orderSpecials * h.specialPairMoves / 2.0 +
                        stats.orderPairs * h.specialPairMoves;
        }
        goalMoves += kGoalSetupMoves + kMovesPerBlocker * stats.blockers;
        // The band share is how much of the moves the goal takes: easy levels leave slack.
        moves = std::max(moves * 0.6, goalMoves / share) * tighten;
        firstTarget = perMove * moves * kGoalScoreShare;
    }
    if (plan.gameMode != GameMode::Classic) {
        int m = static_cast<int>(std::lround(moves));
        if (plan.where.hard) {
            m -= h.hardExtraMoves;  // the game gives them back when the level is loaded
        }
        stats.moveLimit = std::clamp(m, kMinMoves, kMaxMoves);
    }
    const int first = roundTo(firstTarget, h.roundTo);
    const int second = std::max(first + h.roundTo, roundTo(firstTarget * h.secondStar, h.roundTo));
    const int third = std::max(second + h.roundTo, roundTo(firstTarget * h.thirdStar, h.roundTo));
    stats.scoreTargets = {first, second, third};
}

}  // namespace bonbon::levelgen
