// The markdown report of the generated levels (docs/levels.md).
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "tools/levelgen/generator.h"

namespace bonbon::levelgen {
namespace {

const char* modeTitle(int mode) {
    static const char* const kTitles[] = {
        "score in moves (ClassicMoves)", "clear the ice (LightUp)",
        "bring ingredients down (DropDown)", "score in time (Classic)", "orders (Order)"};
    return kTitles[mode];
}

void schedule(std::string& out, const DesignTable& table, const std::vector<BuiltLevel>& levels) {
    out += "## Feature schedule\n\n";
    out +=
        "Each feature is first met on an easy level that shows it off on a plain board (split "
        "in two for the portals); it never appears in an earlier level.\n\n";
    out += "| Feature | Episode | First level | Its band | Levels with it | What it is |\n";
    out += "|---|---|---|---|---|---|\n";
    for (const auto& f : table.features) {
        const BuiltLevel* first = nullptr;
        int count = 0;
        for (const auto& l : levels) {
            if (std::find(l.placed.begin(), l.placed.end(), f.name) != l.placed.end()) {
                ++count;
                if (first == nullptr) {
                    first = &l;
                }
            }
        }
        out += fmt::format(
            "| {} | {} | {} | {} | {} | {} |\n", f.name, f.introduced,
            first ? fmt::format("{} ({})", first->plan.where.level, first->plan.where.file) : "-",
            first ? first->plan.band : "-", count, f.note);
    }
    out += "\n";
}

void modes(std::string& out, const std::vector<BuiltLevel>& levels) {
    out += "## Modes\n\n";
    std::map<int, int> total;
    for (const auto& l : levels) {
        ++total[l.plan.gameMode];
    }
    out += "| Mode | Generated levels |\n|---|---|\n";
    for (int m = 0; m < 5; ++m) {
        out += fmt::format("| {} | {} |\n", modeTitle(m), total[m]);
    }
    out += fmt::format("| all | {} |\n\n", levels.size());
    out += "Per run of 10 episodes:\n\n| Episodes | Moves | Ice | Ingredients | Timed | Orders |\n";
    out += "|---|---|---|---|---|---|\n";
    std::map<int, std::array<int, 5>> byGroup;
    for (const auto& l : levels) {
        ++byGroup[(l.plan.where.episode - 1) / 10][static_cast<std::size_t>(l.plan.gameMode)];
    }
    for (const auto& [g, n] : byGroup) {
        out += fmt::format("| {}-{} | {} | {} | {} | {} | {} |\n", g * 10 + 1, g * 10 + 10, n[0],
                           n[1], n[2], n[3], n[4]);
    }
    out += "\n";
}

// A missing cell with cells on both sides of it, across its row or its column.
bool hasInnerHole(const BoardShape& s) {
    for (int c = 0; c < s.width; ++c) {
        for (int r = 0; r < s.height; ++r) {
            if (s.has(c, r)) {
                continue;
            }
            auto any = [&](int dc, int dr) {
                for (int x = c + dc, y = r + dr; x >= 0 && y >= 0 && x < s.width && y < s.height;
                     x += dc, y += dr) {
                    if (s.has(x, y)) {
                        return true;
                    }
                }
                return false;
            };
            if ((any(-1, 0) && any(1, 0)) || (any(0, -1) && any(0, 1))) {
                return true;
            }
        }
    }
    return false;
}

// The start of the game, level by level, as a player meets it.
void opening(std::string& out, const std::vector<BuiltLevel>& levels) {
    out += "## The first levels\n\n";
    out +=
        "Levels 1, 2, 8 and 14 are hand-made: a first score level, a line piece made from "
        "preset colours, a colour-bomb pair dealt by the spawners, pieces sliding diagonally "
        "under holes.\n\n";
    out +=
        "| Level | File | Mode | Band | Board | Colours | Features "
        "|\n|---|---|---|---|---|---|---|\n";
    constexpr int kOpeningLevels = 40;
    for (const auto& l : levels) {
        if (l.plan.where.level > kOpeningLevels) {
            break;
        }
        std::string features;
        for (const auto& f : l.placed) {
            features += (features.empty() ? "" : ", ") + f;
        }
        out += fmt::format("| {} | {} | {} | {} | {} {} x {} | {} | {}{} |\n", l.plan.where.level,
                           l.plan.where.file, kModeNames[static_cast<std::size_t>(l.plan.gameMode)],
                           l.plan.band, l.plan.shape.name, l.plan.shape.width, l.plan.shape.height,
                           l.plan.colours, features.empty() ? "-" : features,
                           l.plan.showcase.empty() ? "" : " (shown off)");
    }
    out += "\n";
}

void shapes(std::string& out, const std::vector<BuiltLevel>& levels) {
    out += "## Board shapes\n\n";
    std::map<std::string, int> byShape;
    std::map<std::pair<int, int>, int> bySize;
    std::map<int, int> bySpawnerRows;
    int symmetric = 0;
    int shaped = 0;
    int holes = 0;
    for (const auto& l : levels) {
        const BoardShape& s = l.plan.shape;
        ++byShape[s.name];
        ++bySize[{s.width, s.height}];
        ++bySpawnerRows[l.stats.spawnerRows];
        symmetric += s.symmetric ? 1 : 0;
        shaped += s.cellCount() < s.width * s.height ? 1 : 0;
        holes += hasInnerHole(s) ? 1 : 0;
    }
    out += fmt::format(
        "{} boards are mirror-symmetric, {} are not; {} are not full rectangles, and {} have holes "
        "inside (a missing cell between two cells of its row or column). Boards are at most 9 x "
        "12.\n\n",
        symmetric, levels.size() - symmetric, shaped, holes);
    out += "| Shape | Levels |\n|---|---|\n";
    for (const auto& [name, n] : byShape) {
        out += fmt::format("| {} | {} |\n", name, n);
    }
    out += "\n| Size (columns x rows) | Levels |\n|---|---|\n";
    for (const auto& [size, n] : bySize) {
        out += fmt::format("| {} x {} | {} |\n", size.first, size.second, n);
    }
    out += "\n| Rows holding spawners | Levels |\n|---|---|\n";
    for (const auto& [rows, n] : bySpawnerRows) {
        out += fmt::format("| {} | {} |\n", rows, n);
    }
    out += "\n";
}

void bands(std::string& out, const DesignTable& table, const std::vector<BuiltLevel>& levels) {
    out += "## Difficulty\n\n";
    out +=
        "Every level slot of an episode has a band of bot win rates (a saw-tooth: easy levels "
        "after hard ones); the catalogue's hard levels take the band \"" +
        table.hardBand + "\", measured after the 5 moves they get when loaded.\n\n";
    out += "| Band | Bot win rate | Levels |\n|---|---|---|\n";
    std::map<std::string, int> n;
    for (const auto& l : levels) {
        ++n[l.plan.band];
    }
    for (const auto& [name, b] : table.bands) {
        out += fmt::format("| {} | {:.2f} to {:.2f} | {} |\n", name, b.low, b.high, n[name]);
    }
    const auto tuned = std::count_if(levels.begin(), levels.end(),
                                     [](const BuiltLevel& l) { return l.stats.tuned; });
    out += fmt::format(
        "\n{} levels carry values or a band set by hand in the table's \"levels\" section:\n\n",
        tuned);
    if (tuned > 0) {
        out += "| Level | Set by hand | Why |\n|---|---|---|\n";
        for (const auto& [level, t] : table.tuned) {
            std::string what;
            auto add = [&](const std::string& s) { what += (what.empty() ? "" : ", ") + s; };
            if (t.band) {
                add("band " + *t.band);
            }
            if (t.moveLimit) {
                add(fmt::format("{} moves", *t.moveLimit));
            }
            if (t.timeLimit) {
                add(fmt::format("{} s", *t.timeLimit));
            }
            if (t.scoreTargets) {
                add(fmt::format("targets {}", fmt::join(*t.scoreTargets, " / ")));
            }
            out += fmt::format("| {} | {} | {} |\n", level, what, t.why);
        }
        out += "\n";
    }
}

struct RateStats {
    int levels = 0;
    double sum = 0, min = 1, max = 0;
    int outside = 0;
    int checked = 0;
    double checkSum = 0, checkedOwnSum = 0;

    void add(const CalibratedLevel& c) {
        ++levels;
        sum += c.winRate;
        min = std::min(min, c.winRate);
        max = std::max(max, c.winRate);
        outside += c.inBand() ? 0 : 1;
        if (c.checkRate) {
            ++checked;
            checkSum += *c.checkRate;
            checkedOwnSum += c.winRate;
        }
    }
    std::string row(const std::string& label) const {
        return fmt::format("| {} | {} | {:.2f} | {:.2f} | {:.2f} | {} |\n", label, levels,
                           levels ? sum / levels : 0.0, min, max, outside);
    }
};

// The calibration's results: win rates per episode, the hard levels, the plot.
void calibration(std::string& out, const DesignTable& table, const std::vector<BuiltLevel>& levels,
                 const std::string& plot) {
    out += "## Calibration\n\n";
    const CalibrationTable& r = table.results;
    std::vector<const CalibratedLevel*> found;
    for (const auto& l : levels) {
        if (const CalibratedLevel* c = r.find(l.plan.where.level); c && l.stats.calibrated) {
            found.push_back(c);
        }
    }
    out += fmt::format("Calibration status: **{}**", table.calibration.status);
    if (found.empty()) {
        out +=
            ". Move limits and score targets come from the heuristic in "
            "`tools/levelgen/design.json` (board size, colours, goal amount, band) until "
            "`bonbon-lab generate --calibrate` has run.\n\n";
        return;
    }
    out += fmt::format(
        ": {} of the {} generated levels take their limits and targets from the bot (the "
        "others, if any, keep the heuristic's). The `{}` bot played each level {} times per "
        "round (seeds from {}), at most {} rounds: a goal level first with generous moves, "
        "reading off the move limit that the middle of its band of runs beat; a score level "
        "keeps its moves (a timed level its time) and takes the score that share of runs "
        "reached as its first target; then rounds of fresh seeds check and adjust. A level's "
        "win rate below is that of its last kept round, on fresh seeds. The first star of a "
        "goal level is the lowest winning score, the second and third the median and the 90th "
        "percentile of the winning runs' scores (rounded to {}). The last calibration run "
        "took {:.1f} minutes of wall time for {} levels on {} threads (release build).\n\n",
        found.size(), levels.size(), r.agent, r.runs, r.seed, table.calibration.maxRounds,
        table.heuristic.roundTo, r.wallSeconds / 60.0, r.lastRunLevels, r.threads);
    if (!plot.empty()) {
        out += fmt::format("![bot win rate against level number]({})\n\n", plot);
    }
    std::map<int, RateStats> byEpisode;
    RateStats all, hard, check;
    std::map<std::string, RateStats> byBand;
    int neverWon = 0, stuck = 0;
    for (const auto& l : levels) {
        const CalibratedLevel* c = r.find(l.plan.where.level);
        if (c == nullptr || !l.stats.calibrated) {
            continue;
        }
        byEpisode[l.plan.where.episode].add(*c);
        byBand[l.plan.where.hard ? "hard levels (" + c->band + ")" : c->band].add(*c);
        all.add(*c);
        if (l.plan.where.hard) {
            hard.add(*c);
        }
        neverWon += c->everWon == 0 ? 1 : 0;
        stuck += c->stuck;
    }
    out += fmt::format(
        "{} levels lie outside their band; {} were never won by the bot; {} runs were cut as "
        "stuck.\n\n",
        all.outside, neverWon, stuck);
    std::string uncalibrated;
    for (const auto& l : levels) {
        if (!l.stats.calibrated) {
            uncalibrated +=
                fmt::format("{}{} ({})", uncalibrated.empty() ? "" : ", ", l.plan.where.level,
                            kModeNames[static_cast<std::size_t>(l.plan.gameMode)]);
        }
    }
    if (!uncalibrated.empty()) {
        out += "Not calibrated (the heuristic's values): " + uncalibrated +
               ". A timed level is left so when some of the bot's runs of it do not end: the time "
               "pieces its removals bring back give more time than the bot spends thinking, and "
               "the run goes past the moves a run may take.\n\n";
    }
    std::string never;
    for (const CalibratedLevel* c : found) {
        if (c->everWon == 0) {
            never += (never.empty() ? "" : ", ") + std::to_string(c->level);
        }
    }
    if (!never.empty()) {
        out += "Never won by the bot, even with the generous first round: " + never + ".\n\n";
    }
    out += "| Band | Levels | Mean win rate | Min | Max | Outside the band |\n";
    out += "|---|---|---|---|---|---|\n";
    for (const auto& [name, st] : byBand) {
        out += st.row(name);
    }
    out += all.row("all");
    out += "\nPer episode (bands lowered by the episode's `bandOffset`):\n\n";
    out += "| Episode | Levels | Mean win rate | Min | Max | Outside the band |\n";
    out += "|---|---|---|---|---|---|\n";
    for (const auto& [e, st] : byEpisode) {
        out += st.row(std::to_string(e));
    }
    out += fmt::format(
        "\nThe catalogue's {} hard levels (band \"{}\", measured with the {} moves the game "
        "adds): mean win rate {:.2f}, from {:.2f} to {:.2f}.\n\n",
        hard.levels, table.hardBand, table.heuristic.hardExtraMoves,
        hard.levels ? hard.sum / hard.levels : 0.0, hard.min, hard.max);
    out += "| Hard level | File | Mode | Win rate | Moves (file) |\n|---|---|---|---|---|\n";
    for (const auto& l : levels) {
        const CalibratedLevel* c = r.find(l.plan.where.level);
        if (c != nullptr && l.stats.calibrated && l.plan.where.hard) {
            out += fmt::format("| {} | {} | {} | {:.2f} | {} |\n", c->level, l.plan.where.file,
                               kModeNames[static_cast<std::size_t>(l.plan.gameMode)], c->winRate,
                               c->timeLimit > 0 ? fmt::format("{} s", c->timeLimit)
                                                : std::to_string(c->moveLimit));
        }
    }
    for (const CalibratedLevel* c : found) {
        if (c->checkRate) {
            check.add(*c);
        }
    }
    if (check.checked > 0) {
        out += fmt::format(
            "\nCheck: the `{}` bot played {} sampled levels (every {}th) {} times each at the "
            "calibrated values: mean win rate {:.2f} against the `{}` bot's {:.2f} on the same "
            "levels.\n",
            r.checkAgent, check.checked, table.calibration.checkEvery, table.calibration.checkRuns,
            check.checkSum / check.checked, r.agent, check.checkedOwnSum / check.checked);
    }
    out += "\n";
}

}  // namespace

std::string levelReport(const DesignTable& table, const std::vector<BuiltLevel>& levels,
                        const std::string& plot) {
    std::string out = "# The levels\n\n";
    out +=
        "Generated by `bonbon-lab generate --report docs/levels.md` from "
        "`tools/levelgen/design.json`; do not edit by hand. Levels 1, 2, 8, 14 and 123 are "
        "the hand-made levels of `data/levels/manual/`; the other " +
        std::to_string(levels.size()) +
        " are generated into `data/levels/cc1/`. The same design table always gives the "
        "same files.\n\n";
    schedule(out, table, levels);
    opening(out, levels);
    modes(out, levels);
    shapes(out, levels);
    bands(out, table, levels);
    calibration(out, table, levels, plot);
    return out;
}

}  // namespace bonbon::levelgen
