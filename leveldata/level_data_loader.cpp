#include "leveldata/level_data_loader.h"

#include <fmt/format.h>

#include <numeric>
#include <utility>

#include "leveldata/json_fields.h"

namespace bonbon {
namespace {

// Where the dialect folders live inside the data folder, and the files' extension.
constexpr std::string_view kLevelFolder = "levels/";
constexpr std::string_view kLevelExtension = ".json";

// nlohmann's parse fault without its "[json.exception.parse_error.101] " prefix.
std::string parseFault(const nlohmann::json::exception& e) {
    std::string what = e.what();
    if (auto end = what.find("] ");
        what.rfind("[json.exception.", 0) == 0 && end != std::string::npos) {
        what.erase(0, end + 2);
    }
    return what;
}

}  // namespace

LevelDataLoader::LevelDataLoader(AssetLoader& assets)
    : assets_(assets), _levelMax(std::accumulate(epLevelCount.begin(), epLevelCount.end(), 0)) {}

std::string levelAssetPath(const LevelConfigItem& item) {
    return fmt::format("{}{}{}", kLevelFolder, resourcePath(item), kLevelExtension);
}

Result<nlohmann::json> parseLevelDocument(std::string_view text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors, and numbers too large for any number type ("1e999").
        return Error{"not JSON: " + parseFault(e)};
    }
    if (!doc.is_object()) {
        return Error{fmt::format("not an object ({})", jsonfields::describe(doc))};
    }
    return doc;
}

void markLevelDocument(nlohmann::json& doc, int src, bool hard) {
    doc["src"] = src;
    doc["isHard"] = hard;
}

// 1. Look the entry up; 2. read its file; 3. parse it into an object; 4. mark it.
Result<nlohmann::json> LevelDataLoader::load(int levelId) {
    const LevelConfigItem* item = config.item(levelId);
    if (item == nullptr) {
        return Error{
            fmt::format("level {}: not in the catalogue (1 to {})", levelId, config.levelMax)};
    }
    const std::string where = fmt::format("level {} ({})", levelId, resourcePath(*item));
    const std::string path = levelAssetPath(*item);
    auto text = assets_.loadText(path);
    if (!text) {
        // The asset loader names the path first; the line names it once, in the catalogue's terms.
        std::string_view fault = text.error();
        if (fault.size() > path.size() + 2 && fault.substr(0, path.size()) == path &&
            fault.substr(path.size(), 2) == ": ") {
            fault.remove_prefix(path.size() + 2);
        }
        return Error{fmt::format("{}: {}", where, fault)};
    }
    auto doc = parseLevelDocument(text.value());
    if (!doc) {
        return Error{fmt::format("{}: {}", where, doc.error())};
    }
    markLevelDocument(doc.value(), item->src, item->hard);
    return std::move(doc.value());
}

int LevelDataLoader::getEpStart(int ep) {
    int start = 0;
    for (int e = 0; e < ep && e < kEpisodeCount; ++e) {
        start += epLevelCount[static_cast<std::size_t>(e)];
    }
    return start;
}

int LevelDataLoader::levelNo(int ep, int level) {
    return getEpStart(ep) + level;
}

// The first episode whose end lies beyond `levelNo`; kEpisodeCount past the last one.
int LevelDataLoader::getEp(int levelNo) {
    int end = 0;
    for (int e = 0; e < kEpisodeCount; ++e) {
        end += epLevelCount[static_cast<std::size_t>(e)];
        if (end > levelNo) {
            return e;
        }
    }
    return kEpisodeCount;
}

int LevelDataLoader::getLevel(int levelNo) {
    const int ep = getEp(levelNo);
    if (ep >= kEpisodeCount) {
        return -1;
    }
    return levelNo - getEpStart(ep);
}

int LevelDataLoader::nextLevel(int level) const {
    return level + 1 < _levelMax ? level + 1 : -1;
}

std::string LevelDataLoader::levelTitle(int curLevel) const {
    return fmt::format("Level {0}-{1}", getEp(curLevel) + 1, getLevel(curLevel) + 1);
}

std::string LevelDataLoader::getLevelFileName(int levelNo) const {
    return fmt::format("{0}_{1}_{2}", getEp(levelNo) + 1, getLevel(levelNo) + 1, levelNo + 1);
}

}  // namespace bonbon
