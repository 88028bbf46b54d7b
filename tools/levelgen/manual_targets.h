// Hand-made levels whose score targets the bot sets as it does a generated level's (the first
// level: its stars must mean what every other level's mean). The layout stays as drawn by
// hand; only the file's "scoreTargets" line is rewritten from the calibration's results.
#pragma once

#include <filesystem>
#include <vector>

#include "base/result.h"
#include "tools/levelgen/builder.h"

namespace bonbon::levelgen {

// The hand-made levels whose targets the bot sets.
extern const std::vector<int> kBotTargetedManualLevels;

// Hand-made level `level` (a score level of `manualDir`) as calibration plays it: an easy
// level of episode 1, its file's text with the calibrated targets when the results hold them
// for this layout. The fingerprint is of the file without its targets, so that writing them
// keeps it.
Result<BuiltLevel> manualLevel(const DesignTable& table, int level,
                               const std::filesystem::path& manualDir);

}  // namespace bonbon::levelgen
