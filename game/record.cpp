/*
 * Keeps the player's progress in the key-value store, with coins, highest open level and stars
 * also held in memory. init() must run first, because the getters of those three read memory
 * alone; their setters write both places. The other values go straight to the store. Only init()
 * and save() flush, so a change needs a later save() to be made permanent.
 */
#include "game/record.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "base/log.h"
#include "game/game_context.h"

namespace bonbon {
namespace {

constexpr const char* kKeyOpenMax = "openMax";
constexpr const char* kKeySoundOn = "soundOn";
constexpr const char* kKeyMusicOn = "musicOn";
constexpr const char* kKeyRating = "rating";
// The stored switches are inverted: 0 (or nothing) means on.
constexpr int kSwitchOn = 0;
constexpr int kSwitchOff = 1;
constexpr int kRatingPaid = 1;
constexpr int kFirstOpenLevel = 1;

std::string levelStarKey(int level) {
    return fmt::format("levelStar_{0}", level);
}
std::string levelScoreKey(int level) {
    return fmt::format("levelScore_{0}", level);
}
std::string aiIconKey(int index) {
    return fmt::format("ai_icon_{0}", index);
}
std::string aiLevelKey(int index) {
    return fmt::format("ai_level_{0}", index);
}

}  // namespace

void Record::init() {
    // The coins key decides whether this is a first run, so its absence also puts the highest open
    // level back to 1. Star entries are not erased, but the loop below then loads none of them.
    if (!store_.hasKey(KEY_MONEY)) {
        store_.setInt(KEY_MONEY, GameContext::initMoney);
        log::info("init money {0}", store_.getInt(KEY_MONEY, GameContext::initMoney));
        store_.setInt(kKeyOpenMax, kFirstOpenLevel);
    }
    money = store_.getInt(KEY_MONEY, GameContext::initMoney);
    openMax = store_.getInt(kKeyOpenMax, kFirstOpenLevel);
    // Lets init() run again without keeping stars from the previous load.
    levelStars.clear();
    // The highest open level itself is left out: with openMax 4, levels 1 to 3 are loaded, and
    // with 1 none.
    for (int n = 1; n < openMax; ++n) {
        levelStars[n] = store_.getInt(levelStarKey(n), 0);
    }
    log::info("record max level {0}", openMax);
    log::info("record coin {0}", money);
    store_.flush();
}

// The sum saturates at the int range instead of wrapping around.
void Record::changeMoney(int v) {
    // Widened before adding, because int overflow is undefined: 2147483600 coins plus 100 end at
    // 2147483647.
    std::int64_t sum = std::int64_t{money} + v;
    setMoney(static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX)));
}

void Record::setMoney(int v) {
    money = v;
    store_.setInt(KEY_MONEY, v);
}

int Record::getLevelStar(int index) {
    auto it = levelStars.find(index);
    // Looked up with find(), since operator[] would add an entry for each level asked about.
    return it == levelStars.end() ? 0 : it->second;
}

void Record::setLevelStar(int index, int star) {
    levelStars[index] = star;
    store_.setInt(levelStarKey(index), star);
}

int Record::getLevelScore(int level) {
    return store_.getInt(levelScoreKey(level), 0);
}

void Record::setLevelScore(int level, int score) {
    store_.setInt(levelScoreKey(level), score);
}

void Record::addOpenMax() {
    // Goes through the setter so that memory and store move together.
    setOpenMax(openMax + 1);
}

void Record::setOpenMax(int v) {
    openMax = v;
    store_.setInt(kKeyOpenMax, v);
}

void Record::save() {
    store_.flush();
}

bool Record::getSoundOn() {
    // A switch that was never stored reads as 0, so sound starts on; any other value than 0 means
    // off.
    return store_.getInt(kKeySoundOn, kSwitchOn) == kSwitchOn;
}

void Record::setSoundOn(bool v) {
    store_.setInt(kKeySoundOn, v ? kSwitchOn : kSwitchOff);
}

bool Record::getMusicOn() {
    return store_.getInt(kKeyMusicOn, kSwitchOn) == kSwitchOn;
}

void Record::setMusicOn(bool v) {
    store_.setInt(kKeyMusicOn, v ? kSwitchOn : kSwitchOff);
}

void Record::markRating() {
    store_.setInt(kKeyRating, kRatingPaid);
}

bool Record::hasRating() {
    // Only the presence of the key counts, not the value markRating() stores.
    return store_.hasKey(kKeyRating);
}

int Record::getAIIcon(int index) {
    return store_.getInt(aiIconKey(index), 0);
}

// Older records hold a rival's level as an int, newer ones as a float; each read yields 0
// for the other kind, so the larger of the two is the stored value.
float Record::getAILevel(int index) {
    std::string key = aiLevelKey(index);
    // Taking the larger relies on levels not being negative. With nothing stored both reads give
    // 0, so the rival stands at 0 and not at the 1 that IRecord answers.
    return std::max(static_cast<float>(store_.getInt(key, 0)), store_.getFloat(key, 0));
}

void Record::setAIIcon(int index, int icon) {
    store_.setInt(aiIconKey(index), icon);
}

void Record::setAILevel(int index, float level) {
    store_.setFloat(aiLevelKey(index), level);
}

bool Record::hasAvatar() {
    return store_.hasKey(KEY_AVATAR);
}

void Record::setAvatar(int icon) {
    store_.setInt(KEY_AVATAR, icon);
}

int Record::getAvatar() {
    // A missing avatar also reads as 0, so hasAvatar() is needed to tell it from a stored 0.
    return store_.getInt(KEY_AVATAR, 0);
}

std::string Record::getString(std::string_view key) {
    return store_.getString(key, {});
}

void Record::setString(std::string_view key, std::string_view value) {
    store_.setString(key, value);
}

}  // namespace bonbon
