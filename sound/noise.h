// Seeded white noise: the same seed always gives the same samples, so rendered sounds are
// reproducible and the cache key means something.
#pragma once

#include <cstdint>

namespace bonbon::sound {

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? kZeroSeedState : seed) {}

    // A uniform sample in [-1, 1).
    float next() {
        // xorshift32
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) * kScale - 1.0F;
    }

    // A uniform value in [0, 1), for humanising times and levels.
    double unit() { return (next() + 1.0F) * 0.5; }

  private:
    // xorshift cannot leave the state 0; seed 0 maps to this fixed state instead.
    static constexpr std::uint32_t kZeroSeedState = 0x9E3779B9U;
    static constexpr float kScale = 2.0F / 4294967296.0F;
    std::uint32_t state_;
};

// Mixes a few numbers into one seed (for per-note noise seeds).
constexpr std::uint32_t mixSeed(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9E3779B1U ^ (b + 0x7F4A7C15U + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6BU;
    h ^= h >> 13;
    return h;
}

}  // namespace bonbon::sound
