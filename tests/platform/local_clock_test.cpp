// The local clock's text form (ISO 8601 with seven fraction digits and the offset), set
// dates, and days between moments.
#include <gtest/gtest.h>

#include "platform/local_clock.h"

namespace bonbon {
namespace {

TEST(LocalClock, MomentsReadBackAsWritten) {
    for (const char* text :
         {"2026-12-25T09:30:00.0000000+01:00", "1999-12-31T23:59:59.9999999-05:30",
          "2024-02-29T00:00:00.1234567+00:00", "1970-01-01T00:00:00.0000000+14:00"}) {
        auto t = parseLocalTime(text);
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(formatLocalTime(*t), text);
    }
    // The same instant at two offsets is one moment.
    auto a = parseLocalTime("2026-12-25T09:30:00.0000000+01:00");
    auto b = parseLocalTime("2026-12-25T08:30:00.0000000+00:00");
    EXPECT_EQ(a->ticks, b->ticks);
    EXPECT_DOUBLE_EQ(daysBetween(*b, *parseLocalTime("2026-12-26T20:30:00.0000000+00:00")), 1.5);
}

TEST(LocalClock, OtherFormsAreRefused) {
    for (const char* text :
         {"", "2026-12-25", "2026-12-25T09:30:00+01:00", "2026-12-25T09:30:00.000000+01:00",
          "2026-12-25 09:30:00.0000000+01:00", "2026-13-25T09:30:00.0000000+01:00",
          "2026-02-29T09:30:00.0000000+01:00", "2026-12-25T24:00:00.0000000+01:00",
          "2026-12-25T09:30:00.0000000+15:00", "2026-12-25T09:30:00.0000000Z01:00",
          "2026-12-25T09:3a:00.0000000+01:00"}) {
        EXPECT_FALSE(parseLocalTime(text)) << text;
    }
}

TEST(LocalClock, ASetDateIsMiddayAndAdvancesOnlyWhenAsked) {
    LocalClock clock;
    EXPECT_FALSE(clock.isSet());
    EXPECT_FALSE(clock.setDate("2026-02-30"));
    EXPECT_FALSE(clock.setDate("26-02-01"));
    EXPECT_FALSE(clock.isSet());
    ASSERT_TRUE(clock.setDate("2026-03-01"));
    EXPECT_EQ(formatLocalTime(clock.now()), "2026-03-01T12:00:00.0000000+00:00");
    EXPECT_EQ(clock.now(), clock.now());
    clock.advance(86400 * 30 + 0.5);
    EXPECT_EQ(formatLocalTime(clock.now()), "2026-03-31T12:00:00.5000000+00:00");
    // The machine's clock reads back in the same form.
    LocalClock machine;
    EXPECT_TRUE(parseLocalTime(formatLocalTime(machine.now())));
}

}  // namespace
}  // namespace bonbon
