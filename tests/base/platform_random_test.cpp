/*
 * Draws from two sources of one seed in step and checks that they agree and keep to half-open
 * ranges.
 */
#include "base/platform_random.h"

#include <gtest/gtest.h>

namespace bonbon {
namespace {

TEST(PlatformRandom, SeededSourceRepeatsAndStaysInRange) {
    StdPlatformRandom a(7);
    StdPlatformRandom b(7);
    for (int i = 0; i < 1000; ++i) {
        int x = a.range(3, 9);
        EXPECT_EQ(x, b.range(3, 9));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 9);
        double v = a.value();
        EXPECT_EQ(v, b.value());
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(0, 2147483647) >= 0, true);
}

}  // namespace
}  // namespace bonbon
