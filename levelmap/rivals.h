// The rival avatars: twenty simulated players who travel along the map. On the first start
// each gets an avatar picture and a level near the player's; on every later start each moves
// on by a random amount that grows with the days since the last start, rival i by
// (i mod 10 + 2) / 2 levels a day on average. Everything lives in the player record; the map
// draws the rivals once the remote configuration has answered.
#pragma once

#include <functional>

#include "base/platform_random.h"
#include "game/record.h"
#include "platform/local_clock.h"

namespace bonbon {

struct RivalRules {
    int aicount = 20;
    int levelMax = 1010;
    // Avatar pictures are drawn from 0 to this, inclusive.
    int maxIcon = 10;
    // The edition's hook from the real days passed to the days the rivals move by.
    std::function<double(double)> passDays = [](double days) { return days; };
};

// First start (the record has no avatar): the player's avatar, "lastPlayTime" and every
// rival's picture and level, drawn from `random`; saves the record.
void initAI(IRecord& record, const LocalClock& clock, PlatformRandom& random,
            const RivalRules& rules = {});

// Every later start: moves each rival on by the days since "lastPlayTime" and writes the time
// anew; a missing or unreadable "lastPlayTime" counts as no time passed. Saves the record.
void updateAI(IRecord& record, const LocalClock& clock, PlatformRandom& random,
              const RivalRules& rules = {});

// initAI or updateAI, as the record asks.
void startRivals(IRecord& record, const LocalClock& clock, PlatformRandom& random,
                 const RivalRules& rules = {});

}  // namespace bonbon
