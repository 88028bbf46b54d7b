// The markdown report of the generated levels (docs/levels.md).
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "engine/level_meta.h"
#include "game/game_delegate.h"
#include "tools/levelgen/calibrate.h"
#include "tools/levelgen/generator.h"

namespace bonbon::levelgen {
namespace {

// Levels on each side a hard level is compared with, and by how much less it should be won.
constexpr int kNeighbours = 3;
constexpr double kHarderBy = 0.1;
// Levels after this one all hold a feature; after kLastNew no feature is new.
constexpr int kPlainUntil = 150;
constexpr int kLastNew = 268;
// Order levels asking more coloured pieces a move than this are counted.
constexpr double kManyPerMove = 10;
constexpr int kHardExtraMoves = GameDelegate::kHardExtraMoves;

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
            if (t.goalScale != 1.0) {
                add(fmt::format("goal x {:g}", t.goalScale));
            }
            if (t.features) {
                add(t.features->empty() ? std::string("no blockers")
                                        : fmt::format("blockers {}", fmt::join(*t.features, ", ")));
            }
            out += fmt::format("| {} | {} | {} |\n", level, what, t.why);
        }
        out += "\n";
    }
}

// "every level", "every 3rd level", "every 10th level".
std::string everyText(int every) {
    if (every <= 1) {
        return "every level";
    }
    const char* suffix = every % 10 == 2 && every % 100 != 12   ? "nd"
                         : every % 10 == 3 && every % 100 != 13 ? "rd"
                                                                : "th";
    return fmt::format("every {}{} level", every, suffix);
}

struct Calibrated {
    const BuiltLevel* built;
    const CalibratedLevel* c;
};

std::vector<Calibrated> calibratedLevels(const DesignTable& table,
                                         const std::vector<BuiltLevel>& levels) {
    std::vector<Calibrated> out;
    for (const auto& l : levels) {
        if (const CalibratedLevel* c = table.results.find(l.plan.where.level);
            c != nullptr && l.stats.calibrated) {
            out.push_back({&l, c});
        }
    }
    return out;
}

// The mean of the optional rates that are there, and how many.
struct Mean {
    double sum = 0;
    int n = 0;
    void add(double v) {
        sum += v;
        ++n;
    }
    void add(const std::optional<double>& v) {
        if (v) {
            add(*v);
        }
    }
    std::string text() const { return n > 0 ? fmt::format("{:.2f}", sum / n) : "-"; }
    double value() const { return n > 0 ? sum / n : 0; }
};

// The calibration's results: how it was done, the plot, the three agents per episode.
void calibration(std::string& out, const DesignTable& table, const std::vector<BuiltLevel>& levels,
                 const std::string& plot) {
    out += "## Difficulty curve\n\n";
    const CalibrationTable& r = table.results;
    const auto found = calibratedLevels(table, levels);
    out += fmt::format("Calibration status: **{}**", table.calibration.status);
    if (found.empty()) {
        out +=
            ". Move limits and score targets come from the heuristic in "
            "`tools/levelgen/design.json` (board size, colours, goal amount, band) until "
            "`bonbon-lab generate --calibrate` has run.\n\n";
        return;
    }
    const CalibrationDesign& d = table.calibration;
    out += fmt::format(
        ": {} of the {} generated levels take their limits and targets from the calibration. "
        "Three agents play them:\n\n"
        "- `{}`, the calibration agent, plays like a person of the genre: it sees only the "
        "swap in front of it (the pieces the match takes, those the goal wants, the special it "
        "makes or sets off, a pepper about to burst), never the cascade or the refills, never "
        "the score, and now and then slips into a plainly worse swap. Each level is brought "
        "into its band for this agent: {} runs a round (seeds from {}), at most {} rounds; a "
        "goal level first with the most moves a level may have, reading off the move limit "
        "that the middle of its band of runs beat; a score level keeps its moves (a timed "
        "level its time) and takes the score that share of runs reached as its first target; "
        "then rounds of fresh seeds check and close in between the values found too easy and "
        "too hard. A level's rate below is that of the round kept.\n"
        "- `{}`, the weak bound: plays every swap on a copy and takes the best standing; "
        "{} runs on {} at the calibrated values.\n"
        "- `{}`, the strong bound: a tree search; {} runs on {}.\n\n"
        "Timed levels are played thinking {:.1f} s before each move (a person's pace), the "
        "clock running.\n\n",
        found.size(), levels.size(), r.agent, r.runs, r.seed, d.maxRounds, r.checkAgent,
        d.checkRuns, everyText(d.checkEvery), r.searchAgent.empty() ? "-" : r.searchAgent,
        d.searchRuns, everyText(d.searchEvery), d.thinkSeconds);
    if (!plot.empty()) {
        out += fmt::format("![win rates of the three agents along the map]({})\n\n", plot);
    }
    int inBand = 0, below = 0, neverWon = 0, stuck = 0;
    std::string belowList;
    for (const auto& [l, c] : found) {
        inBand += c->inBand() ? 1 : 0;
        neverWon += c->everWon == 0 ? 1 : 0;
        stuck += c->stuck;
        if (c->winRate < kLowestWinRate) {
            ++below;
            belowList += fmt::format("{}{}", belowList.empty() ? "" : ", ", c->level);
        }
    }
    out += fmt::format(
        "**{} of {} levels ({:.1f} %) lie inside their band** for the calibration agent; {} "
        "{} below {:.2f}{}; {} were never won; {} runs were cut as stuck.\n\n",
        inBand, found.size(), 100.0 * inBand / found.size(), below, below == 1 ? "lies" : "lie",
        kLowestWinRate, belowList.empty() ? "" : " (" + belowList + ")", neverWon, stuck);
    std::string outside;
    for (const auto& [l, c] : found) {
        if (!c->inBand()) {
            outside += fmt::format("{}{} ({} {:.2f}-{:.2f}: {:.2f})", outside.empty() ? "" : ", ",
                                   c->level, c->band, c->low, c->high, c->winRate);
        }
    }
    if (!outside.empty()) {
        out += "Outside their band: " + outside + ".\n\n";
    }
    std::string uncalibrated;
    for (const auto& l : levels) {
        if (!l.stats.calibrated) {
            uncalibrated +=
                fmt::format("{}{} ({})", uncalibrated.empty() ? "" : ", ", l.plan.where.level,
                            kModeNames[static_cast<std::size_t>(l.plan.gameMode)]);
        }
    }
    if (!uncalibrated.empty()) {
        out += "Not calibrated (the heuristic's values): " + uncalibrated + ".\n\n";
    }
    out += fmt::format(
        "Per episode: the band the levels were aimed at (the mean of their bands' ends, "
        "lowered by the episode's `bandOffset`), the three agents' mean win rates and the "
        "share of levels inside their band.\n\n"
        "| Episode | Levels | Aimed at | {} | {} | {} (levels) | Inside the band |\n"
        "|---|---|---|---|---|---|---|\n",
        r.agent, r.checkAgent, r.searchAgent.empty() ? "-" : r.searchAgent);
    std::map<int, std::vector<const CalibratedLevel*>> byEpisode;
    for (const auto& [l, c] : found) {
        byEpisode[l->plan.where.episode].push_back(c);
    }
    Mean allOwn, allCheck, allSearch;
    for (const auto& [e, cs] : byEpisode) {
        Mean low, high, own, check, search;
        int in = 0;
        for (const CalibratedLevel* c : cs) {
            low.add(c->low);
            high.add(c->high);
            own.add(c->winRate);
            check.add(c->checkRate);
            search.add(c->searchRate);
            in += c->inBand() ? 1 : 0;
        }
        allOwn.add(own.value());
        allCheck.add(check.value());
        allSearch.add(search.value());
        out += fmt::format("| {} | {} | {}-{} | {} | {} | {} ({}) | {}/{} |\n", e, cs.size(),
                           low.text(), high.text(), own.text(), check.text(), search.text(),
                           search.n, in, cs.size());
    }
    Mean own, check, search;
    for (const auto& [l, c] : found) {
        own.add(c->winRate);
        check.add(c->checkRate);
        search.add(c->searchRate);
    }
    out += fmt::format("| all | {} | | {} | {} | {} ({}) | {}/{} |\n\n", found.size(), own.text(),
                       check.text(), search.text(), search.n, inBand, found.size());
    out +=
        "| Band | Levels | Mean win rate | Min | Max | Inside the band "
        "|\n|---|---|---|---|---|---|\n";
    std::map<std::string, std::vector<const CalibratedLevel*>> byBand;
    for (const auto& [l, c] : found) {
        byBand[l->plan.where.hard ? "hard levels (" + c->band + ")" : c->band].push_back(c);
    }
    for (const auto& [name, cs] : byBand) {
        Mean m;
        double lo = 1, hi = 0;
        int in = 0;
        for (const CalibratedLevel* c : cs) {
            m.add(c->winRate);
            lo = std::min(lo, c->winRate);
            hi = std::max(hi, c->winRate);
            in += c->inBand() ? 1 : 0;
        }
        out += fmt::format("| {} | {} | {} | {:.2f} | {:.2f} | {}/{} |\n", name, cs.size(),
                           m.text(), lo, hi, in, cs.size());
    }
    out += "\n";
}

// Each hard level against the levels on either side of it.
void hardLevels(std::string& out, const DesignTable& table, const std::vector<BuiltLevel>& levels) {
    const auto found = calibratedLevels(table, levels);
    std::map<int, const CalibratedLevel*> byLevel;
    for (const auto& [l, c] : found) {
        byLevel[c->level] = c;
    }
    out += fmt::format(
        "## Hard levels\n\nThe catalogue's hard levels take the band \"{}\", measured with the "
        "{} moves the game adds when it loads them. Each against the mean of the {} levels on "
        "either side of it that are not hard (the calibration agent's win rates):\n\n",
        table.hardBand, table.heuristic.hardExtraMoves, kNeighbours);
    out +=
        "| Hard level | File | Mode | Win rate | Neighbours | Harder by | Moves (file) |\n"
        "|---|---|---|---|---|---|---|\n";
    int harder = 0, n = 0;
    Mean gap;
    for (const auto& [l, c] : found) {
        if (!l->plan.where.hard) {
            continue;
        }
        Mean around;
        for (int d = -kNeighbours; d <= kNeighbours; ++d) {
            const auto it = byLevel.find(c->level + d);
            if (d != 0 && it != byLevel.end()) {
                const BuiltLevel* nl = nullptr;
                for (const auto& [bl, bc] : found) {
                    if (bc == it->second) {
                        nl = bl;
                    }
                }
                if (nl != nullptr && !nl->plan.where.hard) {
                    around.add(it->second->winRate);
                }
            }
        }
        const double by = around.value() - c->winRate;
        if (around.n > 0) {
            ++n;
            harder += by >= kHarderBy ? 1 : 0;
            gap.add(by);
        }
        out += fmt::format(
            "| {} | {} | {} | {:.2f} | {} | {} | {} |\n", c->level, l->plan.where.file,
            kModeNames[static_cast<std::size_t>(l->plan.gameMode)], c->winRate, around.text(),
            around.n > 0 ? fmt::format("{:+.2f}", by) : "-",
            c->timeLimit > 0 ? fmt::format("{} s", c->timeLimit) : std::to_string(c->moveLimit));
    }
    out += fmt::format(
        "\n{} of the {} hard levels with neighbours are won at least {:.2f} less often than "
        "them (on average {:.2f} less).\n\n",
        harder, n, kHarderBy, gap.value());
}

// The timed levels at a person's pace and at a quicker and a slower one.
void timedLevels(std::string& out, const DesignTable& table,
                 const std::vector<BuiltLevel>& levels) {
    const auto found = calibratedLevels(table, levels);
    std::vector<Calibrated> timed;
    for (const auto& f : found) {
        if (f.c->timeLimit > 0) {
            timed.push_back(f);
        }
    }
    if (timed.empty()) {
        return;
    }
    out += fmt::format(
        "## Timed levels\n\nThe time pieces give back at most {:.0f} % of a level's time in all "
        "(the file's \"timeBonusMax\"), so the clock runs out at any pace. Each timed level "
        "played at {} s a move by the calibration and the check agent, {} runs each: win rate "
        "and the moves of the longest run; every run ends by its clock or a win (runs cut for "
        "going on: see the last column).\n\n",
        100 * table.heuristic.timeBonusShare, fmt::join(table.calibration.paces, ", "),
        table.calibration.paceRuns);
    std::vector<std::pair<std::string, double>> columns;
    for (const PaceResult& p : timed.front().c->paces) {
        columns.emplace_back(p.agent, p.seconds);
    }
    out += "| Level | Time | Time pieces give at most |";
    for (const auto& [agent, seconds] : columns) {
        out += fmt::format(" {} {} s |", agent, seconds);
    }
    out += " Runs cut |\n|---|---|---|";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        out += "---|";
    }
    out += "---|\n";
    int cut = 0;
    for (const auto& [l, c] : timed) {
        out += fmt::format(
            "| {} | {} s | {} s |", c->level, c->timeLimit,
            static_cast<int>(std::lround(c->timeLimit * table.heuristic.timeBonusShare)));
        int levelCut = 0;
        for (const PaceResult& p : c->paces) {
            out += fmt::format(" {:.2f}, {} moves |", p.runs ? double(p.wins) / p.runs : 0.0,
                               p.mostMoves);
            levelCut += p.cut;
        }
        cut += levelCut;
        out += fmt::format(" {} |\n", levelCut);
    }
    out += fmt::format("\n{} runs of the timed levels were cut for going on.\n\n", cut);
}

// The gaps between the star thresholds.
void stars(std::string& out, const DesignTable& table, const std::vector<BuiltLevel>& levels) {
    const auto found = calibratedLevels(table, levels);
    double least = 10;
    int least2 = 0, within2 = 0, n = 0;
    for (const auto& [l, c] : found) {
        const auto& t = c->scoreTargets;
        if (t.size() < 3) {
            continue;
        }
        ++n;
        for (std::size_t i = 1; i < t.size(); ++i) {
            const double g = static_cast<double>(t[i]) / t[i - 1] - 1;
            least = std::min(least, g);
            within2 += g < 0.02 ? 1 : 0;
        }
        least2 += static_cast<double>(t[2]) / t[1] - 1 < table.heuristic.starGap - 1e-9 ? 1 : 0;
    }
    out += fmt::format(
        "## Stars\n\nThe first star is the first target (a goal level's: the lowest winning "
        "score); the second and third the median and the 90th percentile of the calibration "
        "agent's winning scores, each at least {:.0f} % above the one before. Over the {} "
        "calibrated levels the smallest gap between two thresholds is {:.1f} %; {} gaps lie "
        "within 2 %; {} third stars lie less than {:.0f} % above the second.\n\n",
        100 * table.heuristic.starGap, n, 100 * least, within2, least2,
        100 * table.heuristic.starGap);
    if (const CalibratedLevel* one = table.results.find(1)) {
        out += fmt::format(
            "Level 1 (hand-made) takes its stars from the calibration like every other level: "
            "{} in {} moves (the calibration agent wins {:.2f}).\n\n",
            fmt::join(one->scoreTargets, " / "), one->moveLimit, one->winRate);
    }
}

// Variety: boards, shapes, features and goals a person can reach.
void variety(std::string& out, const std::vector<BuiltLevel>& levels) {
    std::map<std::string, std::vector<int>> boards;
    std::set<std::string> layouts;
    int sameShape = 0, plainLate = 0, decorativeIce = 0;
    std::string sameShapeList, plainList, iceList;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const BuiltLevel& l = levels[i];
        const auto at = l.text.find("\"tileMap\"");
        boards[at == std::string::npos ? l.text : l.text.substr(at)].push_back(l.plan.where.level);
        std::string cells(l.plan.shape.cells.begin(), l.plan.shape.cells.end());
        layouts.insert(fmt::format("{}x{} {}", l.plan.shape.width, l.plan.shape.height, cells));
        if (i > 0 && levels[i - 1].plan.where.level + 1 == l.plan.where.level) {
            const BoardShape& a = levels[i - 1].plan.shape;
            const BoardShape& b = l.plan.shape;
            if (a.name == b.name && a.width == b.width && a.height == b.height) {
                ++sameShape;
                sameShapeList += fmt::format("{}{}/{}", sameShapeList.empty() ? "" : ", ",
                                             l.plan.where.level - 1, l.plan.where.level);
            }
        }
        if (l.plan.where.level > kPlainUntil && l.placed.empty()) {
            ++plainLate;
            plainList += fmt::format("{}{}", plainList.empty() ? "" : ", ", l.plan.where.level);
        }
        const bool ice = std::find(l.placed.begin(), l.placed.end(), "ice") != l.placed.end();
        if (ice && l.plan.gameMode != GameMode::LightUp) {
            ++decorativeIce;
            iceList += fmt::format("{}{}", iceList.empty() ? "" : ", ", l.plan.where.level);
        }
    }
    int repeats = 0;
    std::string repeatList;
    for (const auto& [b, ls] : boards) {
        if (ls.size() > 1) {
            repeats += static_cast<int>(ls.size()) - 1;
            repeatList += fmt::format("{}{}", repeatList.empty() ? "" : "; ", fmt::join(ls, "="));
        }
    }
    out += "## Variety\n\n";
    out += fmt::format(
        "- {} distinct board layouts (cells) for {} generated levels; {} distinct boards with "
        "their pieces, {} levels repeating an earlier board and its pieces{}.\n",
        layouts.size(), levels.size(), boards.size(), repeats,
        repeatList.empty() ? "" : " (" + repeatList + ")");
    out += fmt::format("- {} neighbouring pairs share a shape and size{}.\n", sameShape,
                       sameShapeList.empty() ? "" : " (" + sameShapeList + ")");
    out += fmt::format("- {} levels after level {} hold no feature{}.\n", plainLate, kPlainUntil,
                       plainList.empty() ? "" : " (" + plainList + ")");
    out += fmt::format(
        "- {} levels that are not ice levels carry ice{} (ice lies only where the goal counts "
        "it).\n",
        decorativeIce, iceList.empty() ? "" : " (" + iceList + ")");
    // Feature pairs met for the first time, after the last feature is introduced.
    std::set<std::pair<std::string, std::string>> met;
    std::string fresh;
    int freshCount = 0;
    for (const auto& l : levels) {
        for (std::size_t a = 0; a < l.placed.size(); ++a) {
            for (std::size_t b = a + 1; b < l.placed.size(); ++b) {
                if (met.insert({l.placed[a], l.placed[b]}).second &&
                    l.plan.where.level > kLastNew) {
                    ++freshCount;
                }
            }
        }
        if (!l.plan.pairing.empty()) {
            fresh += fmt::format("{}{} ({})", fresh.empty() ? "" : ", ", l.plan.where.level,
                                 l.plan.pairing);
        }
    }
    out += fmt::format(
        "- After level {} (the last feature's first level), {} pairs of features are met for "
        "the first time; the levels that bring a combination never met before (a pair, three "
        "features once every pair has been met), every 50 levels from 300: {}.\n",
        kLastNew, freshCount, fresh.empty() ? "none" : fresh);
    // Coloured pieces ordered per move as played (a hard level with its extra moves).
    std::vector<std::pair<double, const BuiltLevel*>> perMove;
    for (const auto& l : levels) {
        if (l.plan.gameMode == GameMode::Order && l.stats.moveLimit > 0) {
            const int moves = l.stats.moveLimit + (l.plan.where.hard ? kHardExtraMoves : 0);
            perMove.emplace_back(static_cast<double>(l.stats.orderPieces) / moves, &l);
        }
    }
    if (!perMove.empty()) {
        std::sort(perMove.begin(), perMove.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        const auto& [most, l] = perMove.back();
        const auto over = std::count_if(perMove.begin(), perMove.end(),
                                        [](const auto& p) { return p.first > kManyPerMove; });
        out += fmt::format(
            "- Orders: a median of {:.1f} coloured pieces a move over the {} order levels; {} ask "
            "more than {:.0f} a move, the most {} pieces in {} moves (level {}, {} colours: on "
            "four colours the cascades collect that many).\n",
            perMove[perMove.size() / 2].first, perMove.size(), over, kManyPerMove,
            l->stats.orderPieces, l->stats.moveLimit + (l->plan.where.hard ? kHardExtraMoves : 0),
            l->plan.where.level, l->plan.colours);
    }
    out += "\n";
}

// What the last calibration cost.
void benchmark(std::string& out, const DesignTable& table) {
    const CalibrationTable& r = table.results;
    if (r.fullLevels == 0) {
        return;
    }
    out += fmt::format(
        "## Calibration time\n\nThe last calibration of every level (release build) calibrated "
        "{} levels on {} threads in {:.1f} minutes of wall time and {:.1f} minutes of processor "
        "time (all runs of the three agents: {} runs a round for the calibration agent, at most "
        "{} rounds, the bounds and the timed paces on top). On an idle machine with as many "
        "threads it would take about {:.1f} minutes (processor time / threads).",
        r.fullLevels, r.fullThreads, r.fullWallSeconds / 60, r.fullCpuSeconds / 60, r.runs,
        table.calibration.maxRounds,
        r.fullThreads > 0 ? r.fullCpuSeconds / 60 / r.fullThreads : 0.0);
    if (r.lastRunLevels < r.fullLevels) {
        out += fmt::format(
            " Since then the levels it left outside their band have been calibrated again, after "
            "their goals were adjusted in the table; the last of those runs took {} level{} and "
            "{:.0f} s.",
            r.lastRunLevels, r.lastRunLevels == 1 ? "" : "s", r.wallSeconds);
    }
    out += "\n\n";
}

}  // namespace

std::string levelReport(const DesignTable& table, const std::vector<BuiltLevel>& levels,
                        const std::string& plot, const std::string& playNote) {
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
    hardLevels(out, table, levels);
    timedLevels(out, table, levels);
    stars(out, table, levels);
    variety(out, levels);
    benchmark(out, table);
    if (!playNote.empty()) {
        out += "## Played by hand\n\n" + playNote + "\n";
    }
    return out;
}

}  // namespace bonbon::levelgen
