/*
 * Checks the generator against known MT19937 outputs, against its seeding recurrence worked out by
 * hand, and against a second generator with the same seed. The derived draws are tested in step:
 * one generator gives the raw word x, and the other must return a value shaped from that same x.
 * Both have to advance together, so a draw that took no output, or two, would upset the
 * comparisons after it.
 */
#include "engine/mt_random.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "base/log.h"

namespace bonbon {
namespace {

TEST(MTRandom, ReferenceOutputs) {
    MTRandom r(5489);
    EXPECT_EQ(r.getSeed(), 5489u);
    EXPECT_EQ(r.genrand_int32(), 3499211612u);
    EXPECT_EQ(r.genrand_int32(), 581869302u);
    EXPECT_EQ(r.genrand_int32(), 3890346734u);
    // The published check value of MT19937 seeded with 5489 is its 10000th output.
    MTRandom check(5489);
    std::uint32_t last = 0;
    for (int i = 0; i < 10000; ++i) {
        last = check.genrand_int32();
    }
    EXPECT_EQ(last, 4123659995u);
}

// The state recurrence of init_genrand, written out, against the generator.
TEST(MTRandom, SeedingFollowsInitGenrand) {
    const std::uint32_t seed = 19650218u;
    std::uint32_t mt[MTRandom::N];
    mt[0] = seed;
    for (int i = 1; i < MTRandom::N; ++i) {
        mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    }
    // First output: regenerate word 0 and temper it.
    std::uint32_t y = (mt[0] & MTRandom::UPPER_MASK) | (mt[1] & MTRandom::LOWER_MASK);
    std::uint32_t w = mt[MTRandom::M] ^ (y >> 1) ^ ((y & 1u) ? MTRandom::MATRIX_A : 0u);
    w ^= w >> 11;
    w ^= (w << 7) & 0x9D2C5680u;
    w ^= (w << 15) & 0xEFC60000u;
    w ^= w >> 18;
    MTRandom r(seed);
    EXPECT_EQ(r.genrand_int32(), w);
}

TEST(MTRandom, UnseededActsAsSeededWith5489) {
    MTRandom unseeded;
    MTRandom seeded(5489);
    // The stored seed stays 0 although the outputs are those of seed 5489, so getSeed does not
    // show which sequence is running.
    EXPECT_EQ(unseeded.getSeed(), 0u);
    for (int i = 0; i < 700; ++i) {  // past the first regeneration of the state
        ASSERT_EQ(unseeded.genrand_int32(), seeded.genrand_int32()) << "output " << i;
    }
}

TEST(MTRandom, SetSeedRestartsTheSequence) {
    MTRandom r(7);
    const std::uint32_t first = r.genrand_int32();
    r.genrand_int32();
    r.setSeed(7);
    EXPECT_EQ(r.getSeed(), 7u);
    EXPECT_EQ(r.genrand_int32(), first);
    // The copy carries the state in mid-sequence, so both generators now give the second output of
    // seed 7.
    MTRandom copy = r;
    EXPECT_EQ(copy.genrand_int32(), r.genrand_int32());
}

// Every derived draw takes exactly one raw output and shapes it.
TEST(MTRandom, DerivedDraws) {
    MTRandom raw(5489);
    MTRandom r(5489);
    for (int i = 0; i < 200; ++i) {
        const std::uint32_t x = raw.genrand_int32();
        switch (i % 6) {
            case 0:
                ASSERT_EQ(r.nextUint(7), (x & 0x7FFFFFFFu) % 7u);
                break;
            case 1:
                ASSERT_EQ(r.nextInt(10), static_cast<int>((x & 0x7FFFFFFFu) % 10u));
                break;
            case 2: {
                const double d = r.nextDouble();
                // The factor is 2^-24 and the mask keeps 24 bits, so the largest result is
                // 16777215/16777216, just below 1.
                ASSERT_EQ(d, static_cast<double>(x & 0xFFFFFFu) * 5.960464477539063e-8);
                ASSERT_GE(d, 0.0);
                ASSERT_LT(d, 1.0);
                break;
            }
            case 3:
                ASSERT_EQ(r.next(5), x & 31u);
                break;
            case 4:
                // The result does not depend on x, but the draw still uses one output; the
                // next(31) check that follows would fail otherwise.
                ASSERT_EQ(r.next(32), 0u);  // 32 mod 32 is 0 bits
                break;
            case 5:
                ASSERT_EQ(r.next(31), x & 0x7FFFFFFFu);
                break;
        }
    }
    // 3499211612 & 0x7FFFFFFF = 1351727964.
    MTRandom first(5489);
    EXPECT_EQ(first.nextUint(1000000), 727964u);
    MTRandom big(5489);
    // A bound above 2^31 leaves the 31-bit value unchanged by the modulo.
    EXPECT_EQ(big.nextUint(3000000000u), 1351727964u);
}

TEST(MTRandom, BoundBelowOneIsLoggedAndDrawsNothing) {
    log::Capture capture;
    MTRandom r(5489);
    EXPECT_EQ(r.nextInt(0), 0);
    EXPECT_EQ(r.nextInt(-3), 0);
    EXPECT_EQ(r.nextUint(0), 0u);
    EXPECT_TRUE(capture.hasError("random draw with bound 0"));
    EXPECT_TRUE(capture.hasError("random draw with bound -3"));
    EXPECT_EQ(r.genrand_int32(), 3499211612u);
}

}  // namespace
}  // namespace bonbon
