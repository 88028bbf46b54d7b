/*
 * Seeds the rivals in the player record on the first start and moves them on at later ones.
 * startRivals chooses by whether the record has an avatar, which initAI sets. Both paths write
 * "lastPlayTime", from which the next updateAI measures the days passed, and save once all values
 * are set.
 */
#include "levelmap/rivals.h"

#include <algorithm>

#include "base/log.h"

namespace bonbon {
namespace {

constexpr const char* kLastPlayTime = "lastPlayTime";
// Rivals start within this many levels below the player and spread over a hundred above.
constexpr int kStartBelow = 50;
constexpr int kStartSpread = 100;
// Rivals in a row of ten differ in speed: rival i's steps reach (i mod 10 + 2) levels a day.
constexpr int kSpeedKinds = 10;
constexpr int kSlowestSpeed = 2;

}  // namespace

void initAI(IRecord& record, const LocalClock& clock, PlatformRandom& random,
            const RivalRules& rules) {
    // The upper bound of range is excluded, hence the + 1 to make maxIcon itself possible.
    int avatar = random.range(0, rules.maxIcon + 1);
    record.setAvatar(avatar);
    log::info("init avatar {0}", avatar);
    std::string now = formatLocalTime(clock.now());
    record.setString(kLastPlayTime, now);
    log::info("init lastPlayTime {0}", now);
    // With getOpenMax() at 120 the bounds are 70 and 170; at 10 the lower one is held at 1, giving
    // 1 and 101; at 1010 the upper one is held at the default levelMax, giving 960 and 1010.
    int lo = std::max(1, record.getOpenMax() - kStartBelow);
    int hi = std::min(rules.levelMax, lo + kStartSpread);
    for (int i = 0; i < rules.aicount; ++i) {
        record.setAIIcon(i, random.range(0, rules.maxIcon + 1));
        record.setAILevel(i, static_cast<float>(random.range(lo, hi)));
    }
    record.save();
    for (int i = 0; i < rules.aicount; ++i) {
        log::info("init other_{0}, level:{1}, icon:{2}", i, record.getAILevel(i),
                  record.getAIIcon(i));
    }
}

void updateAI(IRecord& record, const LocalClock& clock, PlatformRandom& random,
              const RivalRules& rules) {
    for (int i = 0; i < rules.aicount; ++i) {
        log::info("load other_{0}, level:{1}, icon:{2}", i, record.getAILevel(i),
                  record.getAIIcon(i));
    }
    LocalTime now = clock.now();
    std::string last = record.getString(kLastPlayTime);
    // Stays 0 when the stored time cannot be parsed: the rivals then stand still this once, and
    // the fresh stamp below lets the next start count normally.
    double days = 0;
    if (auto then = parseLocalTime(last)) {
        days = daysBetween(*then, now);
    } else {
        log::error("lastPlayTime '{0}' is missing or unreadable, counting no days passed", last);
    }
    log::info("play time delta {0}", days);
    // Calling an empty std::function would throw, so without a hook the real days are used.
    double d = rules.passDays ? rules.passDays(days) : days;
    std::string stamp = formatLocalTime(now);
    record.setString(kLastPlayTime, stamp);
    log::info("set lastPlayTime {0}", stamp);
    for (int i = 0; i < rules.aicount; ++i) {
        // Rival 13 has speed 13 % 10 + 2 = 5; a random value of 0.5 over 2 days moves it 5 levels.
        double step = random.value() * (i % kSpeedKinds + kSlowestSpeed) * d;
        // The sum is not rounded to a whole level, so steps smaller than one level count too. The
        // clamp stops rivals at the last level and, should the day count be negative, at level 1.
        double level = std::clamp(record.getAILevel(i) + step, 1.0, double(rules.levelMax));
        log::info("other step {0}, {1} to {2}", i, step, level);
        record.setAILevel(i, static_cast<float>(level));
    }
    record.save();
}

void startRivals(IRecord& record, const LocalClock& clock, PlatformRandom& random,
                 const RivalRules& rules) {
    if (record.hasAvatar()) {
        updateAI(record, clock, random, rules);
    } else {
        initAI(record, clock, random, rules);
    }
}

}  // namespace bonbon
