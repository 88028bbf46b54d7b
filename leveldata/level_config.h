// The level catalogue: for each of the 1010 level numbers, the file that describes the level,
// its dialect and whether it is hard. It is fixed data of the game, built in memory at start-up
// from a rule and two lists (see level_config.cpp).
#pragma once

#include <string>
#include <vector>

namespace bonbon {

// One catalogue entry, built once and never changed.
struct LevelConfigItem {
    // Values of `src` (and of "src" in a loaded level document).
    static constexpr int kSrcManual = 0;
    static constexpr int kSrcCc1 = 1;

    LevelConfigItem(int id, int src, std::string filename, bool hard);

    int id;                // the level number, 1 to 1010
    int src;               // the dialect: 1 cc1, 0 manual
    std::string filename;  // file name inside the dialect's folder, without extension
    bool hard;             // always false for manual entries

    friend bool operator==(const LevelConfigItem&, const LevelConfigItem&) = default;
};

class LevelConfig {
  public:
    static constexpr int kLevelCount = 1010;

    int levelMax = kLevelCount;
    // Entry of level n at position n - 1; filled by `init`.
    std::vector<LevelConfigItem> levels;

    // Builds `levels`. Called once during start-up, before the loader is used.
    void init();

    // The entry of level `id`, or null for a number outside 1..levelMax (or before `init`).
    const LevelConfigItem* item(int id) const;
};

// The resource path of an entry: "cc1/3_1_21" or "manual/g_1".
std::string resourcePath(const LevelConfigItem& item);

// The cc1 file name of cc1 number `n` (from 1): "<episode>_<place>_<n>", episodes 1 and 2
// holding 10 levels each and every later one 15. cc1FileName(21) is "3_1_21".
std::string cc1FileName(int n);

// Whether cc1 number `n` is used by no level, and whether its level is hard.
bool cc1Skipped(int n);
bool cc1Hard(int n);

}  // namespace bonbon
