// The platform's unseeded random source: the few draws of the game that do not come from a
// level's seeded generators (the seed choice, line directions of converted pieces, the
// time-piece chance, cosmetic choices). Injected, so that tests and tools can seed it.
#pragma once

#include <cstdint>
#include <random>

namespace bonbon {

class PlatformRandom {
public:
    virtual ~PlatformRandom() = default;
    // A uniform integer in [lo, hi); lo when the range is empty.
    virtual int range(int lo, int hi) = 0;
    // A uniform value in [0, 1).
    virtual double value() = 0;
};

// A platform source on std::mt19937: seeded for tests and tools, from the system otherwise.
class StdPlatformRandom final : public PlatformRandom {
public:
    // Seeded from std::random_device.
    StdPlatformRandom();
    explicit StdPlatformRandom(std::uint32_t seed) : gen_(seed) {}

    void seed(std::uint32_t seed) { gen_.seed(seed); }
    int range(int lo, int hi) override;
    double value() override;

private:
    std::mt19937 gen_;
};

}  // namespace bonbon
