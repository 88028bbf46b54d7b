// Generating the cc1 levels of the catalogue from a design table, writing them, and the
// report of what was generated.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"
#include "tools/levelgen/builder.h"

namespace bonbon::levelgen {

// Every cc1 level of the catalogue whose level number lies in first..last, in level order.
std::vector<BuiltLevel> generateLevels(const DesignTable& table, int first = 1, int last = 1010);

// Writes each level to `dir`/<file>.json (the cc1 folder of the data), each file whole; the
// folder is made if missing. A file that cannot be written fails with its path.
Status writeLevels(const std::vector<BuiltLevel>& levels, const std::filesystem::path& dir);

// The markdown report: feature schedule, mode counts, board shapes, the difficulty bands and
// the calibration's win rates of the three agents, the hard and the timed levels, the stars,
// the variety figures and the calibration's time; `plot` is the path of the plot relative to
// the report (empty: none); `playNote` (markdown, empty: none) says how the levels played by
// hand felt.
std::string levelReport(const DesignTable& table, const std::vector<BuiltLevel>& levels,
                        const std::string& plot = {}, const std::string& playNote = {});

}  // namespace bonbon::levelgen
