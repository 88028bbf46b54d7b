// bonbon-lab generate [--design FILE] [--out DIR] [--levels A-B,C,...] [--report FILE]
//                     [--calibrate [--jobs J] [--check]]
// Writes the generated cc1 level files from the design table (default: the source tree's
// tools/levelgen/design.json) into DIR (default: the data folder's levels/cc1), and with
// --report the markdown report of all generated levels and its plot (FILE's name with
// "-winrate.png"). One JSON line per written level:
//   {"level":24,"file":"cc1/3_1_21","mode":1,"band":"easy","features":["ice"],"moves":22}
// With --calibrate the bot first calibrates the chosen levels on J threads (and with --check
// plays the table's check agent on a sample): one line per level with its band, the target
// and measured win rates, the moves or time and targets set; the results file beside the
// table, the level files and the table's status are rewritten batch by batch, each file
// whole, so an interrupted run loses only its current batch. Last, a summary line with the
// wall time. Exit 1 when a level was never won, a run was cut as stuck (each reported on
// stderr with its seed and moves) or a level had to be left uncalibrated (its line says why).
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "apps/lab/args.h"
#include "apps/lab/command.h"
#include "base/log.h"
#include "platform/paths.h"
#include "tools/levelgen/calibrate.h"
#include "tools/levelgen/generator.h"
#include "tools/levelgen/manual_targets.h"
#include "tools/levelgen/plot.h"

// Fontconfig keeps its font cache (filled when the plot draws its labels) for the life of
// the process on purpose; the leak checker of the sanitizer build would report it at exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace bonbon::lab {
namespace {

// Levels calibrated between two saves of the results (each round of a batch waits for its
// slowest level, so batches are large).
constexpr int kCalibrationBatch = 340;

bool parseRange(const std::string& s, int& first, int& last) {
    const auto dash = s.find('-');
    const std::string a = s.substr(0, dash);
    const std::string b = dash == std::string::npos ? a : s.substr(dash + 1);
    auto num = [](const std::string& t, int& v) {
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        return ec == std::errc() && end == t.data() + t.size();
    };
    return num(a, first) && num(b, last) && first >= 1 && first <= last;
}

// A list of levels and ranges ("430,461,500-510"), in ascending order without repeats.
bool parseLevelList(const std::string& s, std::vector<int>& levels) {
    levels.clear();
    std::size_t start = 0;
    while (start <= s.size()) {
        const auto comma = std::min(s.find(',', start), s.size());
        int first = 0;
        int last = 0;
        if (!parseRange(s.substr(start, comma - start), first, last)) {
            return false;
        }
        for (int n = first; n <= last; ++n) {
            levels.push_back(n);
        }
        start = comma + 1;
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return !levels.empty();
}

// The generated levels among `chosen` (ascending level numbers).
std::vector<levelgen::BuiltLevel> keepChosen(std::vector<levelgen::BuiltLevel> levels,
                                             const std::vector<int>& chosen) {
    std::erase_if(levels, [&](const levelgen::BuiltLevel& l) {
        return !std::binary_search(chosen.begin(), chosen.end(), l.plan.where.level);
    });
    return levels;
}

std::filesystem::path manualDir() {
    return paths::dataDir(globalOptions().dataDir) / "levels" / "manual";
}

struct GenerateOptions;
std::vector<levelgen::BuiltLevel> chosenManual(const GenerateOptions& o,
                                               const levelgen::DesignTable& table);
Status writeManual(const GenerateOptions& o, const levelgen::DesignTable& table);

struct GenerateOptions {
    std::string design = std::string(BONBON_SOURCE_DATA_DIR) + "/../tools/levelgen/design.json";
    std::string out;
    std::string report;
    int first = 1;
    int last = 1010;
    std::vector<int> chosen;  // the levels of --levels, in order
    bool calibrate = false;
    bool check = false;
    int jobs = 1;
    bool defaultOut = false;  // --out not given: the hand-made levels the bot targets go too
};

bool isChosen(const GenerateOptions& o, int level) {
    return level >= o.first && level <= o.last &&
           (o.chosen.empty() || std::binary_search(o.chosen.begin(), o.chosen.end(), level));
}

// The hand-made levels whose targets the bot sets, among those chosen: only when the levels go
// to the data folder itself.
std::vector<levelgen::BuiltLevel> chosenManual(const GenerateOptions& o,
                                               const levelgen::DesignTable& table) {
    std::vector<levelgen::BuiltLevel> out;
    if (!o.defaultOut) {
        return out;
    }
    for (const int level : levelgen::kBotTargetedManualLevels) {
        if (!isChosen(o, level)) {
            continue;
        }
        auto built = levelgen::manualLevel(table, level, manualDir());
        if (built) {
            out.push_back(std::move(built.value()));
        } else {
            log::error("generate: {0}", built.error());
        }
    }
    return out;
}

// Rewrites the chosen hand-made levels' targets from the results.
Status writeManual(const GenerateOptions& o, const levelgen::DesignTable& table) {
    for (const auto& l : chosenManual(o, table)) {
        if (auto s = levelgen::writeFileWhole(manualDir() / (l.plan.where.file + ".json"), l.text);
            !s) {
            return s;
        }
    }
    return {};
}

nlohmann::ordered_json calibrationLine(const levelgen::CalibratedLevel& c,
                                       const levelgen::BuiltLevel& l) {
    nlohmann::ordered_json line;
    line["level"] = c.level;
    line["file"] = (l.plan.where.manual ? "manual/" : "cc1/") + l.plan.where.file;
    line["band"] = c.band;
    line["low"] = c.low;
    line["high"] = c.high;
    line["targetRate"] = (c.low + c.high) / 2;
    line["winRate"] = c.winRate;
    if (c.timeLimit > 0) {
        line["time"] = c.timeLimit;
    } else {
        line["moves"] = c.moveLimit;
    }
    line["targets"] = c.scoreTargets;
    line["runs"] = c.runs;
    line["rounds"] = c.rounds;
    line["everWon"] = c.everWon;
    line["stuck"] = c.stuck;
    if (c.checkRate) {
        line["checkRate"] = *c.checkRate;
    }
    if (c.searchRate) {
        line["searchRate"] = *c.searchRate;
    }
    for (const auto& p : c.paces) {
        line["paces"].push_back({{"agent", p.agent},
                                 {"seconds", p.seconds},
                                 {"wins", p.wins},
                                 {"runs", p.runs},
                                 {"mostMoves", p.mostMoves},
                                 {"cut", p.cut}});
    }
    return line;
}

// Whether every generated level takes its values from the results.
std::string statusOf(const std::vector<levelgen::BuiltLevel>& all) {
    const auto n = std::count_if(all.begin(), all.end(),
                                 [](const levelgen::BuiltLevel& l) { return l.stats.calibrated; });
    if (n == static_cast<long>(all.size())) {
        return "calibrated";
    }
    return n == 0 ? "uncalibrated" : fmt::format("partly calibrated ({} of {})", n, all.size());
}

// Calibrates the chosen levels batch by batch, saving the results, the level files and the
// table's status after each batch. Returns the exit code.
int calibrate(const GenerateOptions& o, levelgen::DesignTable& table) {
    const auto started = std::chrono::steady_clock::now();
    // Calibration starts from the layout alone, whatever earlier results say.
    levelgen::DesignTable base = table;
    base.results.levels.clear();
    auto chosen = chosenManual(o, base);
    for (auto& l : o.chosen.empty()
                       ? levelgen::generateLevels(base, o.first, o.last)
                       : keepChosen(levelgen::generateLevels(base, o.first, o.last), o.chosen)) {
        chosen.push_back(std::move(l));
    }
    const auto resultsFile = levelgen::resultsPath(o.design, table);
    levelgen::CalibrationTable& results = table.results;
    results.agent = table.calibration.agent;
    results.checkAgent = table.calibration.checkAgent;
    results.searchAgent = table.calibration.searchAgent;
    results.runs = table.calibration.runs;
    results.seed = table.calibration.seed;
    int stuckRuns = 0;
    levelgen::CalibrateOptions options;
    options.threads = o.jobs;
    options.check = o.check;
    double cpuSeconds = 0;
    options.cpuSeconds = &cpuSeconds;
    options.onStuck = [&](int level, std::uint32_t seed, const std::string& moves) {
        ++stuckRuns;
        std::cerr << fmt::format(
            "error: level {0} stuck: replay with bonbon-lab play --level {0} --seed {1} "
            "--instant --moves '{2}'\n",
            level, seed, moves);
    };
    int skipped = 0;
    options.onSkipped = [&](int level, const std::string& why) {
        ++skipped;
        results.levels.erase(level);
        nlohmann::ordered_json line;
        line["level"] = level;
        line["skipped"] = why;
        std::cout << line.dump() << '\n' << std::flush;
        std::cerr << fmt::format("error: level {0}: {1}\n", level, why);
    };
    int neverWon = 0;
    int inBand = 0;
    int done = 0;
    for (std::size_t at = 0; at < chosen.size(); at += kCalibrationBatch) {
        const std::vector<levelgen::BuiltLevel> batch(
            chosen.begin() + static_cast<long>(at),
            chosen.begin() + static_cast<long>(std::min(chosen.size(), at + kCalibrationBatch)));
        const auto found = levelgen::calibrateLevels(table, batch, options);
        for (std::size_t i = 0; i < found.size(); ++i) {
            const auto& c = found[i];
            results.levels[c.level] = c;
            neverWon += c.everWon == 0 ? 1 : 0;
            inBand += c.inBand() ? 1 : 0;
            const auto it = std::find_if(batch.begin(), batch.end(), [&](const auto& l) {
                return l.plan.where.level == c.level;
            });
            std::cout << calibrationLine(c, *it).dump() << '\n' << std::flush;
        }
        done += static_cast<int>(found.size());
        results.threads = o.jobs;
        results.lastRunLevels = done;
        results.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        results.cpuSeconds = cpuSeconds;
        // A run over every level is the calibration's time on record.
        if (chosen.size() > levelgen::generateLevels(base).size() &&
            at + kCalibrationBatch >= chosen.size()) {
            results.fullThreads = o.jobs;
            results.fullWallSeconds = results.wallSeconds;
            results.fullCpuSeconds = cpuSeconds;
            results.fullLevels = done;
        }
        if (auto s = levelgen::saveCalibration(results, resultsFile); !s) {
            return badInput(fmt::format("generate: {}", s.error()));
        }
        const auto written = levelgen::generateLevels(table, batch.front().plan.where.level,
                                                      batch.back().plan.where.level);
        if (auto s = levelgen::writeLevels(written, o.out); !s) {
            return badInput(fmt::format("generate: {}", s.error()));
        }
        if (auto s = writeManual(o, table); !s) {
            return badInput(fmt::format("generate: {}", s.error()));
        }
        table.calibration.status = statusOf(levelgen::generateLevels(table));
        if (auto s = levelgen::setCalibrationStatus(o.design, table.calibration.status); !s) {
            return badInput(fmt::format("generate: {}", s.error()));
        }
    }
    nlohmann::ordered_json summary;
    summary["calibrated"] = done;
    summary["inBand"] = inBand;
    summary["outside"] = done - inBand;
    summary["neverWon"] = neverWon;
    summary["stuckRuns"] = stuckRuns;
    summary["skipped"] = skipped;
    summary["agent"] = results.agent;
    summary["runs"] = results.runs;
    summary["jobs"] = o.jobs;
    summary["status"] = table.calibration.status;
    summary["wallSeconds"] = std::round(results.wallSeconds);
    summary["cpuSeconds"] = std::round(results.cpuSeconds);
    std::cout << summary.dump() << '\n';
    return neverWon > 0 || stuckRuns > 0 || skipped > 0 ? kProblems : kOk;
}

int runGenerate(const Args& args) {
    GenerateOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--design" && hasValue) {
            o.design = args[++i];
        } else if (a == "--out" && hasValue) {
            o.out = args[++i];
        } else if (a == "--report" && hasValue) {
            o.report = args[++i];
        } else if (a == "--calibrate") {
            o.calibrate = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--jobs") {
            const auto n = parseJobs(args, i);
            if (!n) {
                return badInput("generate: " + n.error());
            }
            o.jobs = n.value();
        } else if (a == "--levels" && hasValue) {
            if (!parseLevelList(args[++i], o.chosen)) {
                return badInput(fmt::format(
                    "generate: '{}' is not a list of levels and ranges (A-B,C,...)", args[i]));
            }
            o.first = o.chosen.front();
            o.last = o.chosen.back();
        } else {
            return badInput(fmt::format("generate: unknown or incomplete option {}", a));
        }
    }
    if (o.check && !o.calibrate) {
        return badInput("generate: --check goes with --calibrate");
    }
    auto loaded = levelgen::loadDesign(o.design);
    if (!loaded) {
        return badInput(fmt::format("generate: {}", loaded.error()));
    }
    levelgen::DesignTable& table = loaded.value();
    if (o.out.empty()) {
        o.out = (paths::dataDir(globalOptions().dataDir) / "levels" / "cc1").string();
        o.defaultOut = true;
    }
    int code = kOk;
    if (o.calibrate) {
        code = calibrate(o, table);
        if (code == kBadInput) {
            return code;
        }
    } else {
        const auto levels =
            o.chosen.empty()
                ? levelgen::generateLevels(table, o.first, o.last)
                : keepChosen(levelgen::generateLevels(table, o.first, o.last), o.chosen);
        if (auto s = levelgen::writeLevels(levels, o.out); !s) {
            return badInput(fmt::format("generate: {}", s.error()));
        }
        if (auto s = writeManual(o, table); !s) {
            return badInput(fmt::format("generate: {}", s.error()));
        }
        for (const auto& l : levels) {
            nlohmann::ordered_json line;
            line["level"] = l.plan.where.level;
            line["file"] = "cc1/" + l.plan.where.file;
            line["mode"] = l.plan.gameMode;
            line["band"] = l.plan.band;
            line["features"] = l.placed;
            line["moves"] = l.stats.moveLimit;
            std::cout << line.dump() << '\n';
        }
        log::info("generate: {0} levels into {1}", levels.size(), o.out);
    }
    if (!o.report.empty()) {
        // The report always covers every generated level, whatever --levels chose.
        const auto all = levelgen::generateLevels(table);
        const std::filesystem::path report(o.report);
        const std::string plotName = report.stem().string() + "-winrate.png";
        const bool anyCalibrated =
            std::any_of(all.begin(), all.end(),
                        [](const levelgen::BuiltLevel& l) { return l.stats.calibrated; });
        if (anyCalibrated) {
            if (auto s = levelgen::drawWinRatePlot(table, all, report.parent_path() / plotName);
                !s) {
                return badInput(fmt::format("generate: {}", s.error()));
            }
        }
        // How the levels played by hand felt, written by a person beside the report.
        std::string playNote;
        if (std::ifstream note(report.parent_path() / (report.stem().string() + "-played.md"));
            note) {
            std::stringstream text;
            text << note.rdbuf();
            playNote = text.str();
        }
        if (auto s = levelgen::writeFileWhole(
                report, levelgen::levelReport(table, all, anyCalibrated ? plotName : "", playNote));
            !s) {
            return badInput(fmt::format("generate: {}", s.error()));
        }
    }
    return code;
}

const LabRegistrar reg{{"generate",
                        "generate [--design FILE] [--out DIR] [--levels A-B,C,...] [--report FILE] "
                        "[--calibrate [--jobs J] [--check]]",
                        runGenerate}};

}  // namespace
}  // namespace bonbon::lab
