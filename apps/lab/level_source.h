// The level descriptions the lab's play tools start from: a level file, or a level of the
// catalogue (a hard one with the moves the game controller adds).
#pragma once

#include <memory>
#include <string>

#include "base/result.h"
#include "engine/level_meta.h"

namespace bonbon {
class FileAssetLoader;
class LevelDataLoader;
}  // namespace bonbon

namespace bonbon::lab {

// Moves a hard level gets on top of its file's, as the game controller gives them.
inline constexpr int kHardExtraMoves = 5;

Result<LevelMeta> loadFileMeta(const std::string& file);

// Reads catalogue levels from the data folder (`--data` or the usual search).
class CatalogueLevels {
  public:
    CatalogueLevels();
    ~CatalogueLevels();
    Result<LevelMeta> load(int level);

  private:
    std::unique_ptr<FileAssetLoader> assets_;
    std::unique_ptr<LevelDataLoader> loader_;
};

}  // namespace bonbon::lab
