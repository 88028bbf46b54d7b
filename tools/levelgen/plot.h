// The report's plot: the win rates of the agents against the level number, drawn with Cairo
// into a PNG file.
#pragma once

#include <filesystem>
#include <vector>

#include "base/result.h"
#include "tools/levelgen/builder.h"

namespace bonbon::levelgen {

// A line per agent (the calibration agent, the check agent, the search agent where they were
// measured), each the mean over a few neighbouring levels; behind them the band each level
// was aimed at, as one shaded strip; hard levels as squares at the calibration agent's rate.
Status drawWinRatePlot(const DesignTable& table, const std::vector<BuiltLevel>& levels,
                       const std::filesystem::path& png);

}  // namespace bonbon::levelgen
