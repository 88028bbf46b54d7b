// The report's plot: the bot's win rate against the level number, drawn with Cairo into a
// PNG file.
#pragma once

#include <filesystem>
#include <vector>

#include "base/result.h"
#include "tools/levelgen/builder.h"

namespace bonbon::levelgen {

// One point per calibrated level, coloured by its band, hard levels as squares; behind each
// point its band as a light bar; the check agent's rates, where measured, as rings.
Status drawWinRatePlot(const DesignTable& table, const std::vector<BuiltLevel>& levels,
                       const std::filesystem::path& png);

}  // namespace bonbon::levelgen
