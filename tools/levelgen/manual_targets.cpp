/*
 * Finds a hand-made level in the level config, reads its JSON file as text and returns it with
 * plan and stats filled in. The parsed JSON only supplies checks and values; new targets are
 * patched into the raw text, so the rest of the file keeps its formatting.
 */
#include "tools/levelgen/manual_targets.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "engine/level_meta.h"
#include "leveldata/level_config.h"

namespace bonbon::levelgen {

const std::vector<int> kBotTargetedManualLevels = {1};

namespace {

// The class excludes only the closing bracket, so a list spread over several lines matches too.
const std::regex kTargets(R"re("scoreTargets":\s*\[[^\]]*\])re");

// Swaps the first list only: targets {100, 200, 300} give "scoreTargets": [100, 200, 300], and an
// empty vector gives [].
std::string withTargets(const std::string& text, const std::vector<int>& targets) {
    return std::regex_replace(text, kTargets,
                              fmt::format("\"scoreTargets\": [{}]", fmt::join(targets, ", ")),
                              std::regex_constants::format_first_only);
}

}  // namespace

Result<BuiltLevel> manualLevel(const DesignTable& table, int level,
                               const std::filesystem::path& manualDir) {
    LevelConfig config;
    config.init();
    const LevelConfigItem* item = config.item(level);
    if (item == nullptr || item->src != LevelConfigItem::kSrcManual) {
        return Error{fmt::format("level {}: not a hand-made level", level)};
    }
    const std::filesystem::path path = manualDir / (item->filename + ".json");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A failed open shows here; an empty file gets past and is refused by the parse below.
    if (!in) {
        return Error{fmt::format("{}: cannot be read", path.string())};
    }
    const nlohmann::json js = nlohmann::json::parse(text.str(), nullptr, false);
    if (js.is_discarded() || js.value("gameMode", -1) != GameMode::ClassicMoves ||
        !std::regex_search(text.str(), kTargets)) {
        return Error{fmt::format("{}: not a score level with \"scoreTargets\"", path.string())};
    }
    BuiltLevel out;
    out.plan.where.level = level;
    out.plan.where.file = item->filename;
    out.plan.where.episode = 1;
    out.plan.where.slot = 1;
    out.plan.where.manual = true;
    out.plan.band = "easy";
    out.plan.gameMode = GameMode::ClassicMoves;
    out.text = text.str();
    out.fingerprint = fingerprintOf(withTargets(out.text, {}));
    out.stats.moveLimit = js.value("moveLimit", 0);
    out.stats.scoreTargets = js.value("scoreTargets", std::vector<int>{});
    // A result whose fingerprint differs belongs to another layout, so the file's own targets then
    // stay; otherwise stats and text change together.
    if (const CalibratedLevel* c = table.results.find(level);
        c != nullptr && c->fingerprint == out.fingerprint) {
        out.stats.scoreTargets = c->scoreTargets;
        out.stats.calibrated = true;
        out.text = withTargets(out.text, c->scoreTargets);
    }
    return out;
}

}  // namespace bonbon::levelgen
