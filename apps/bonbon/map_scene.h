// The level map on its own (`bonbon --map [--level N] [--date YYYY-MM-DD] [--open]
// [--no-rivals] [--chinese]`), until the game shell starts on it: the map scrolled to level N as the
// highest open level, passed levels with stars, and the twenty rivals moved on by the days
// since a first start three weeks before --date. `--open` plays the opening animation on
// level N once the map is ready. A tap on a node logs it. The rivals show at once (no
// configuration server is asked) unless --no-rivals.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/platform_random.h"
#include "base/result.h"
#include "base/routine.h"
#include "game/record.h"
#include "levelmap/map.h"
#include "levelmap/rivals.h"
#include "platform/headless/memory_store.h"
#include "platform/local_clock.h"
#include "platform/scene.h"

namespace bonbon {

class SdlApp;
struct SdlOptions;

struct MapScreenArgs {
    int level = 1;
    std::optional<std::string> date;
    bool open = false;
    bool rivals = true;
    bool chinese = false;
};

// Whether the arguments ask for the map screen (--map).
bool wantsMapScreen(const std::vector<std::string>& rest);
// Reads --map, --level N, --date YYYY-MM-DD, --open, --no-rivals, --chinese.
Result<MapScreenArgs> parseMapScreenArgs(const std::vector<std::string>& rest);

// The map with a record of its own in memory, as the map's delegate.
class MapScreen : public MapDelegate {
  public:
    MapScreen(Scene& scene, AssetPackages& packages, const SpriteAtlas& atlas,
              PartPictures pictures, std::function<void()> openSound, Localization* localization,
              const MapScreenArgs& args);
    ~MapScreen() override;

    // One frame: the map's step, then the scheduler's.
    void frame(double dt, const Input& input);
    Map& map() { return *map_; }
    Scheduler& scheduler() { return scheduler_; }

    int levelStar(int index) override;
    void onTouchLevel(int level) override;
    int getOpenMax() override { return record_.getOpenMax(); }
    int getAICount() override { return rules_.aicount; }
    int getAIIcon(int index) override { return record_.getAIIcon(index); }
    int getAILevel(int index) override { return static_cast<int>(record_.getAILevel(index)); }
    int getMyAvatar() override { return record_.getAvatar(); }

  private:
    MapScreenArgs args_;
    MemoryStore store_;
    Record record_{store_};
    RivalRules rules_;
    LocalClock clock_;
    StdPlatformRandom random_{7};
    Scheduler scheduler_;
    std::unique_ptr<Map> map_;
    bool opened_ = false;
};

// Runs the map screen in the window until it closes (or the screenshot is taken).
int runMapScreen(SdlApp& app, const std::vector<std::string>& rest);

}  // namespace bonbon
