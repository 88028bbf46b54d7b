#include "apps/lab/level_source.h"

#include <fmt/format.h>

#include "apps/lab/command.h"
#include "apps/lab/level_file.h"
#include "leveldata/level_data_loader.h"
#include "leveldata/readers.h"
#include "platform/headless/file_asset_loader.h"
#include "platform/paths.h"

namespace bonbon::lab {

Result<LevelMeta> loadLevelMeta(const std::optional<std::string>& file, std::optional<int> level) {
    if (file) {
        auto doc = loadLevelFile(*file, std::nullopt, false);
        if (!doc) {
            return Error{fmt::format("{0}: {1}", *file, doc.error())};
        }
        auto meta = readLevelDocument(doc.value());
        if (!meta) {
            return Error{fmt::format("{0}: {1}", *file, meta.error())};
        }
        return meta;
    }
    if (!level) {
        return Error{"no level file or level number given"};
    }
    FileAssetLoader assets(paths::dataDir(
        globalOptions().dataDir.empty() ? std::nullopt
                                        : std::optional<std::string>(globalOptions().dataDir)));
    LevelDataLoader loader(assets);
    loader.config.init();
    auto doc = loader.load(*level);
    if (!doc) {
        return Error{doc.error()};
    }
    auto meta = readLevelDocument(doc.value());
    if (!meta) {
        return Error{fmt::format("level {0}: {1}", *level, meta.error())};
    }
    if (meta.value().isHard) {
        meta.value().moveLimit += kHardExtraMoves;
    }
    return meta;
}

}  // namespace bonbon::lab
