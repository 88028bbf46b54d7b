/*
 * Turns raw Mersenne Twister outputs into bounded integers, fractions and bit fields, each
 * successful draw consuming exactly one output so that a seed replays the same sequence.
 */
#include "engine/mt_random.h"

#include "base/log.h"

namespace bonbon {

static_assert(std::mt19937::state_size == MTRandom::N);
static_assert(std::mt19937::shift_size == MTRandom::M);
static_assert(std::mt19937::xor_mask == MTRandom::MATRIX_A);
static_assert(std::mt19937::mask_bits == 31);  // UPPER_MASK / LOWER_MASK split
static_assert(std::mt19937::default_seed == MTRandom::DefaultSeed);

namespace {

constexpr std::uint32_t kPositiveMask = 0x7FFFFFFFu;
constexpr std::uint32_t kDoubleBitsMask = 0xFFFFFFu;
constexpr double kDoubleScale = 1.0 / 16777216.0;  // 2^-24

}  // namespace

void MTRandom::setSeed(std::uint32_t seed) {
    _seed = seed;
    mt_.seed(seed);
}

std::uint32_t MTRandom::nextUint(std::uint32_t n) {
    if (n < 1) {
        log::error("random draw with bound {0}", n);
        return 0;
    }
    return (genrand_int32() & kPositiveMask) % n;
}

int MTRandom::nextInt(int n) {
    // Tested before the cast, since -1 would become 4294967295 and pass the check in nextUint.
    if (n < 1) {
        log::error("random draw with bound {0}", n);
        return 0;
    }
    return static_cast<int>(nextUint(static_cast<std::uint32_t>(n)));
}

double MTRandom::nextDouble() {
    // The largest result is 16777215 / 16777216, so 1.0 is never reached.
    return static_cast<double>(genrand_int32() & kDoubleBitsMask) * kDoubleScale;
}

std::uint32_t MTRandom::next(int bits) {
    // Shifting a 32-bit value by 32 or more is undefined; 35 becomes 3, giving mask 7.
    const unsigned shift = static_cast<unsigned>(bits) & 31u;
    return genrand_int32() & ((1u << shift) - 1u);
}

}  // namespace bonbon
