// The markdown report of the generated levels (docs/levels.md).
#include <fmt/format.h>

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
        "\n{} levels carry limits and targets set in the table's \"levels\" "
        "section; the others take the heuristic's.\n",
        tuned);
    out += fmt::format(
        "\nCalibration status: **{}**. Move limits and score targets come from the heuristic in "
        "`tools/levelgen/design.json` (board size, colours, goal amount, band). Calibration will "
        "play every level {} times with the `{}` bot (checked with `{}`), adjust the move "
        "limit (or time) and the score targets until the win rate lies in the band, set the "
        "three-star thresholds from the bot's score distribution, and add here a plot of the "
        "bot win rate against the level number.\n\n",
        table.calibration.status, table.calibration.runs, table.calibration.agent,
        table.calibration.checkAgent);
}

}  // namespace

std::string levelReport(const DesignTable& table, const std::vector<BuiltLevel>& levels) {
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
    return out;
}

}  // namespace bonbon::levelgen
