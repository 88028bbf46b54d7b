// The level loader: looks a level number up in the catalogue, reads the level's file through
// the platform's asset loader, parses it and marks the document with its dialect ("src") and
// hard flag ("isHard"), so that the caller can choose the reader and apply the hard bonus.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>

#include "base/result.h"
#include "leveldata/level_config.h"
#include "platform/asset_loader.h"

namespace bonbon {

class ILevelDataLoader {
  public:
    virtual ~ILevelDataLoader() = default;
    // The parsed document of level `levelId`'s file, marked with "src" and "isHard"; or a
    // one-line error "level N (path): fault" (missing file, not JSON, not an object), or
    // "level N: ..." for a number outside the catalogue. Nothing is cached.
    virtual Result<nlohmann::json> load(int levelId) = 0;
};

class LevelDataLoader : public ILevelDataLoader {
  public:
    static constexpr int kEpisodeCount = 14;
    // Episode sizes of the episode arithmetic below.
    static constexpr std::array<int, kEpisodeCount> epLevelCount{10, 10, 15, 15, 15, 15, 15,
                                                                 15, 15, 15, 15, 15, 15, 15};

    // Reads level files through `assets`, which must outlive the loader.
    explicit LevelDataLoader(AssetLoader& assets);

    // The catalogue, set by the game controller after it has called `init` on it.
    LevelConfig config;

    Result<nlohmann::json> load(int levelId) override;

    // Episode arithmetic over `epLevelCount`; level numbers and episodes are 0-based here.
    static int getEpStart(int ep);
    static int levelNo(int ep, int level);
    static int getEp(int levelNo);
    static int getLevel(int levelNo);
    int nextLevel(int level) const;
    int levelMax() const { return _levelMax; }
    // "Level 3-1" for 20.
    std::string levelTitle(int curLevel) const;
    // "3_1_21" for 20.
    std::string getLevelFileName(int levelNo) const;

  private:
    AssetLoader& assets_;
    int _levelMax;
};

// The asset path of a catalogue entry's file: "levels/cc1/3_1_21.json".
std::string levelAssetPath(const LevelConfigItem& item);

// The text of a level file as a JSON object, or the fault: "not JSON: <where and why>" or
// "not an object (an array)", "not an object (12)". Never throws.
Result<nlohmann::json> parseLevelDocument(std::string_view text);

// Sets "src" and "isHard" on a level document, replacing what the file has.
void markLevelDocument(nlohmann::json& doc, int src, bool hard);

}  // namespace bonbon
