// What the bot's calibration found for each generated level (tools/levelgen/calibration.json):
// the move limit (or time) and score targets it set, the win rates it measured, and the
// settings it ran with. The generator puts these values into the level files; a level whose
// layout changed since it was calibrated keeps the heuristic's values until it is calibrated
// again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace bonbon::levelgen {

// A timed level played at one pace (seconds thought before each move) by one agent.
struct PaceResult {
    std::string agent;
    double seconds = 0;
    int runs = 0;
    int wins = 0;
    int mostMoves = 0;  // moves of the longest run
    int cut = 0;        // runs cut because they went on and on
};

struct CalibratedLevel {
    int level = 0;
    std::string band;
    double low = 0;  // the band the win rate was brought into, after the episode's offset
    double high = 1;
    int moveLimit = 0;  // as written in the file (a hard level gets its extra moves on top)
    int timeLimit = 0;  // timed levels, seconds
    std::vector<int> scoreTargets;
    double winRate = 0;  // the bot's win rate at these values, on the last round's fresh seeds
    int wins = 0;
    int runs = 0;
    int rounds = 0;                   // rounds of runs played, the first one included
    int everWon = 0;                  // wins over all rounds
    int stuck = 0;                    // runs cut as stuck over all rounds
    std::optional<double> checkRate;  // the check agent's win rate, when it was run
    int checkRuns = 0;
    std::optional<double> searchRate;  // the search agent's win rate, when it was run
    int searchRuns = 0;
    std::vector<PaceResult> paces;  // timed levels
    std::uint64_t fingerprint = 0;  // of the level file as the heuristic laid it out

    bool inBand() const;
};

struct CalibrationTable {
    std::string agent;
    std::string checkAgent;
    std::string searchAgent;
    int runs = 0;
    int seed = 0;
    int threads = 0;         // of the last calibration run (the results do not depend on it)
    double wallSeconds = 0;  // ... its wall time
    double cpuSeconds = 0;   // ... and the processor time of its runs
    int lastRunLevels = 0;   // ... and the levels it calibrated
    // The last run that calibrated every level: its threads, wall and processor time.
    int fullThreads = 0;
    double fullWallSeconds = 0;
    double fullCpuSeconds = 0;
    int fullLevels = 0;
    std::map<int, CalibratedLevel> levels;  // level number -> what was found

    const CalibratedLevel* find(int level) const;
};

// The table at `path`; an empty table when the file does not exist.
Result<CalibrationTable> loadCalibration(const std::filesystem::path& path);
// Writes the table whole: to a temporary file beside it, then renamed over it.
Status saveCalibration(const CalibrationTable& table, const std::filesystem::path& path);

// Writes `text` to `path` whole (a temporary file renamed over it), so that an interrupted
// run leaves either the old file or the new one.
Status writeFileWhole(const std::filesystem::path& path, const std::string& text);

// FNV-1a 64 of a text.
std::uint64_t fingerprintOf(const std::string& text);

}  // namespace bonbon::levelgen
