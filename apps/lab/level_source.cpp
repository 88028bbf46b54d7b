#include "apps/lab/level_source.h"

#include <fmt/format.h>

#include <optional>

#include "apps/lab/command.h"
#include "apps/lab/level_file.h"
#include "leveldata/level_data_loader.h"
#include "leveldata/readers.h"
#include "platform/headless/file_asset_loader.h"
#include "platform/paths.h"

namespace bonbon::lab {

Result<LevelMeta> loadFileMeta(const std::string& file) {
    auto doc = loadLevelFile(file, std::nullopt, false);
    if (!doc) {
        return Error{fmt::format("{0}: {1}", file, doc.error())};
    }
    auto meta = readLevelDocument(doc.value());
    if (!meta) {
        return Error{fmt::format("{0}: {1}", file, meta.error())};
    }
    return meta;
}

CatalogueLevels::CatalogueLevels()
    : assets_(std::make_unique<FileAssetLoader>(paths::dataDir(
          globalOptions().dataDir.empty() ? std::nullopt
                                          : std::optional<std::string>(globalOptions().dataDir)))),
      loader_(std::make_unique<LevelDataLoader>(*assets_)) {
    loader_->config.init();
}

CatalogueLevels::~CatalogueLevels() = default;

Result<LevelMeta> CatalogueLevels::load(int level) {
    auto doc = loader_->load(level);
    if (!doc) {
        return Error{doc.error()};
    }
    auto meta = readLevelDocument(doc.value());
    if (!meta) {
        return Error{fmt::format("level {0}: {1}", level, meta.error())};
    }
    if (meta.value().isHard) {
        meta.value().moveLimit += kHardExtraMoves;
    }
    return meta;
}

}  // namespace bonbon::lab
