#include "base/platform_random.h"

namespace bonbon {

StdPlatformRandom::StdPlatformRandom() : gen_(std::random_device{}()) {}

int StdPlatformRandom::range(int lo, int hi) {
    if (hi <= lo) {
        return lo;
    }
    // Taken from the raw output rather than a std distribution, whose algorithm differs
    // between standard libraries: a seeded run gives the same draws everywhere.
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(gen_() % span));
}

double StdPlatformRandom::value() { return static_cast<double>(gen_() >> 8) * (1.0 / 16777216.0); }

}  // namespace bonbon
