// The level launch: a level number (or a level file) turned into a level ready to start, the
// way the game hands it out — found in the catalogue, read by its dialect's reader, given the
// edition's load rules (a hard level's extra moves), with the boosters and props open at its
// number. The game controller, the lab, the bot, the level generator, the benchmarks and the
// tests all start levels through it.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "engine/level_meta.h"
#include "game/game_delegate.h"
#include "level/level_delegate.h"
#include "leveldata/level_data_loader.h"
#include "leveldata/readers.h"
#include "platform/asset_loader.h"

namespace bonbon {

// A level file outside the catalogue is played as this level for what depends on the level
// number (the last one: every prop and booster open).
inline constexpr int kFileLevelNo = 1010;

// One level as the game hands it out. `pristine` is the description as read and given the
// load rules; every start, restarts included, plays a fresh copy of it, so each begins with the
// file's own spawn pools and requests whatever the last attempt used up.
struct LaunchedLevel {
    int number = kFileLevelNo;
    LevelMeta pristine;

    // A description for one start (the level rules keep a pointer to it for the run).
    LevelMeta fresh() const { return pristine; }
};

class LevelLaunch {
  public:
    // Catalogue levels are read through `assets` (the data folder); both must outlive this.
    // `edition` answers the load rules.
    explicit LevelLaunch(AssetLoader& assets, const GameDelegate& edition = defaultEdition());

    // Catalogue level `number`: "level N: ..." or "level N (path): ..." when it cannot be had.
    Result<LaunchedLevel> level(int number);
    // The level file at `path` (dialect from `dialect`, else guessed from its folder and keys),
    // played as level `asLevel`; never hard. Errors start with the path.
    static Result<LaunchedLevel> file(const std::string& path, int asLevel = kFileLevelNo,
                                      std::optional<LevelDialect> dialect = std::nullopt,
                                      const GameDelegate& edition = defaultEdition());
    // A level document already parsed and marked with "src" and "isHard" (as the loader marks
    // it), played as level `asLevel`.
    static Result<LaunchedLevel> document(const nlohmann::json& doc, int asLevel,
                                          const GameDelegate& edition = defaultEdition());

    LevelDataLoader& loader() { return loader_; }
    // The default edition's hooks.
    static const GameDelegate& defaultEdition();

  private:
    LevelDataLoader loader_;
    const GameDelegate& edition_;
};

// The game controller's answers to a level played without the game around it (the lab, the
// bot, the benchmarks, the tests): props and boosters open and counted by the level number as
// the edition says, always paid for; the clock always runs. It records the end codes and the
// props used.
class LaunchDelegate final : public LevelDelegate {
  public:
    explicit LaunchDelegate(int level_, const GameDelegate& edition = LevelLaunch::defaultEdition())
        : level(level_), edition_(&edition) {}

    void Level_over(int code) override { overs.push_back(code); }
    void Level_pause() override {}
    void Level_addMoney() override {}
    void Level_enableInput(bool) override {}
    bool Level_usePropRequest(int) override { return true; }
    void Level_usePropDone(int) override { ++propsUsed; }
    void Level_usePropCanel(int) override {}
    int Level_getMoney() override { return 0; }
    void Level_useSpecDone(const std::vector<int>&) override {}
    bool Level_openProp(int index) override { return edition_->openProp(level, index); }
    int Level_propMaxCount(int index) override { return edition_->maxPropCount(level, index); }
    bool Level_addTime() override { return true; }

    int level;
    std::vector<int> overs;
    int propsUsed = 0;

  private:
    const GameDelegate* edition_;
};

}  // namespace bonbon
