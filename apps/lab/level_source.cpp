/*
 * Picks between a level file and a catalogue number, the file winning when both are given, and
 * passes the choice to LevelLaunch.
 */
#include "apps/lab/level_source.h"

#include "apps/lab/command.h"
#include "platform/headless/file_asset_loader.h"
#include "platform/paths.h"

namespace bonbon::lab {

Result<LaunchedLevel> launchLevel(const std::optional<std::string>& file, std::optional<int> level,
                                  std::optional<int> asLevel) {
    if (file) {
        return LevelLaunch::file(*file, asLevel.value_or(kFileLevelNo));
    }
    if (!level) {
        return Error{"no level file or level number given"};
    }
    // An empty `dataDir` is handed on as no value rather than as an empty path.
    FileAssetLoader assets(paths::dataDir(
        globalOptions().dataDir.empty() ? std::nullopt
                                        : std::optional<std::string>(globalOptions().dataDir)));
    LevelLaunch launch(assets);
    auto launched = launch.level(*level);
    if (launched && asLevel) {
        // Only the number is replaced: level 12 with `asLevel` 3 is still loaded as 12.
        launched.value().number = *asLevel;
    }
    return launched;
}

}  // namespace bonbon::lab
