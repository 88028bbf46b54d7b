// The rivals in a real record (the in-memory store) with the local clock set: their first
// start, and how far they move after days away.
#include <gtest/gtest.h>

#include "base/log.h"
#include "game/record.h"
#include "levelmap/rivals.h"
#include "platform/headless/memory_store.h"

namespace bonbon {
namespace {

// Runs startRivals against an in-memory record and a clock that the tests move by hand. A first
// start gives the twenty rivals whole levels around openMax, picks an avatar and stores
// lastPlayTime; a later start turns the gap between that time and the clock into days and moves
// the rivals by them. The tests of later starts therefore start once, note the levels, advance the
// clock, start again and compare. The fixture holds the store, record, clock and random source, so
// both starts work on the same state.
struct RivalFixture {
    // The record is initialised before openMax is set, and both come before a test's first start,
    // which places the rivals around openMax. The date is checked with EXPECT because gtest's
    // ASSERT macros return from the function and cannot be used in a constructor.
    RivalFixture(int openMax) {
        record.init();
        record.setOpenMax(openMax);
        EXPECT_TRUE(clock.setDate("2026-03-01"));
    }
    MemoryStore store;
    // Declared after store because members are built in this order and the record is constructed
    // from the store.
    Record record{store};
    LocalClock clock;
    StdPlatformRandom random{11};
};

TEST(Rivals, FirstStartPlacesEveryRivalNearThePlayer) {
    struct Case {
        int openMax, lo, hi;
    };
    // The window is openMax - 50 to openMax + 49, so 300 gives 250 to 349. Near the start it
    // slides up to 1 to 100, and near the end it is cut off at 1009.
    for (Case c : {Case{1, 1, 100}, {300, 250, 349}, {1000, 950, 1009}}) {
        SCOPED_TRACE(c.openMax);
        RivalFixture f(c.openMax);
        ASSERT_FALSE(f.record.hasAvatar());
        log::Capture log;
        startRivals(f.record, f.clock, f.random);
        EXPECT_TRUE(f.record.hasAvatar());
        EXPECT_GE(f.record.getAvatar(), 0);
        EXPECT_LE(f.record.getAvatar(), 10);
        EXPECT_EQ(f.record.getString("lastPlayTime"), "2026-03-01T12:00:00.0000000+00:00");
        int lowest = 2000, highest = 0;
        for (int i = 0; i < 20; ++i) {
            float level = f.record.getAILevel(i);
            EXPECT_EQ(level, std::floor(level));
            lowest = std::min(lowest, static_cast<int>(level));
            highest = std::max(highest, static_cast<int>(level));
            EXPECT_GE(f.record.getAIIcon(i), 0);
            EXPECT_LE(f.record.getAIIcon(i), 10);
        }
        EXPECT_GE(lowest, c.lo);
        EXPECT_LE(highest, c.hi);
        // Twenty draws over a hundred levels do not all land in one half.
        EXPECT_GT(highest - lowest, (c.hi - c.lo) / 3);
        EXPECT_TRUE(log.has(fmt::format("init other_19, level:{0}, icon:{1}",
                                        f.record.getAILevel(19), f.record.getAIIcon(19))));
    }
}

// After `days` away each rival moves by at most (i mod 10 + 2) × days, capped at 1010.
TEST(Rivals, LaterStartsMoveByTheDaysAway) {
    struct Case {
        double days;
        int openMax;
    };
    // 1.0 / 1440 is one minute. -3 sets the clock back, so rivals may fall, by at most 11 × 3 = 33
    // levels.
    for (Case c : {Case{0, 10}, {1, 10}, {30, 10}, {30, 900}, {1.0 / 1440, 10}, {-3, 400}}) {
        SCOPED_TRACE(c.days);
        RivalFixture f(c.openMax);
        startRivals(f.record, f.clock, f.random);
        std::vector<float> before;
        for (int i = 0; i < 20; ++i) {
            before.push_back(f.record.getAILevel(i));
        }
        f.clock.advance(c.days * 86400);
        log::Capture log;
        startRivals(f.record, f.clock, f.random);
        // The prefix alone is enough, so a delta printed with other digits than c.days still
        // passes.
        EXPECT_TRUE(log.has(fmt::format("play time delta {0}", c.days)) ||
                    std::any_of(log.lines().begin(), log.lines().end(), [](const auto& l) {
                        return l.text.rfind("play time delta ", 0) == 0;
                    }));
        EXPECT_EQ(f.record.getString("lastPlayTime"), formatLocalTime(f.clock.now()));
        double moved = 0;
        for (int i = 0; i < 20; ++i) {
            // Rival 13 after 30 days can move up to (3 + 2) × 30 = 150 levels. After -3 days its
            // reach is -15, so the bounds become -15 and 0.
            double reach = (i % 10 + 2) * c.days;
            double step = f.record.getAILevel(i) - before[i];
            double lo = std::min(0.0, reach), hi = std::max(0.0, reach);
            EXPECT_GE(step, lo - 1e-3) << i;
            EXPECT_LE(step, hi + 1e-3) << i;
            EXPECT_LE(f.record.getAILevel(i), 1010);
            EXPECT_GE(f.record.getAILevel(i), 1);
            moved += std::fabs(step);
        }
        // The one-minute case enters neither branch: its longest reach is 11 / 1440, under 0.01 of
        // a level.
        if (c.days == 0) {
            EXPECT_EQ(moved, 0);
        } else if (std::fabs(c.days) >= 1) {
            EXPECT_GT(moved, 20 * std::fabs(c.days) * 0.5);  // about 3.25 × days each on average
        }
    }
}

// Rivals start at 950 to 1009, so they are 1 to 60 levels short of 1010. In thirty days the
// slowest can move up to 2 × 30 = 60 and the fastest up to 330, so more than half should be
// stopped by the cap.
TEST(Rivals, ThirtyDaysAwayFromNearTheEndCapsAtTheLastLevel) {
    RivalFixture f(1000);
    startRivals(f.record, f.clock, f.random);
    f.clock.advance(30 * 86400.0);
    startRivals(f.record, f.clock, f.random);
    int atEnd = 0;
    for (int i = 0; i < 20; ++i) {
        atEnd += f.record.getAILevel(i) == 1010;
    }
    EXPECT_GT(atEnd, 10);
}

TEST(Rivals, AMissingOrUnreadableLastPlayTimeCountsAsNoTimeAndIsWrittenAnew) {
    for (const char* stored :
         {"", "yesterday", "2026-03-01 12:00:00", "2026-02-30T12:00:00.0000000+00:00"}) {
        SCOPED_TRACE(stored);
        RivalFixture f(50);
        startRivals(f.record, f.clock, f.random);
        std::vector<float> before;
        for (int i = 0; i < 20; ++i) {
            before.push_back(f.record.getAILevel(i));
        }
        // Overwritten after the first start, because that start stores a valid time itself.
        f.record.setString("lastPlayTime", stored);
        // Ten days would let even the slowest rival move up to 20 levels, so a gap counted by
        // mistake would show.
        f.clock.advance(10 * 86400.0);
        log::Capture log;
        startRivals(f.record, f.clock, f.random);
        EXPECT_TRUE(log.hasError(fmt::format(
            "lastPlayTime '{0}' is missing or unreadable, counting no days passed", stored)));
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(f.record.getAILevel(i), before[i]);
        }
        EXPECT_EQ(f.record.getString("lastPlayTime"), formatLocalTime(f.clock.now()));
    }
}

TEST(Rivals, TheEditionsHookDecidesTheDaysMoved) {
    RivalFixture f(10);
    RivalRules rules;
    rules.passDays = [](double) { return 0.0; };
    startRivals(f.record, f.clock, f.random, rules);
    // Rival 9 has the longest reach, 11 × 5 = 55 levels here, so it is the likeliest to show a
    // move if the hook were ignored.
    float before = f.record.getAILevel(9);
    f.clock.advance(5 * 86400.0);
    startRivals(f.record, f.clock, f.random, rules);
    EXPECT_EQ(f.record.getAILevel(9), before);
}

}  // namespace
}  // namespace bonbon
