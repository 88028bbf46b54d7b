// The level's seeded generator, the 32-bit Mersenne Twister (MT19937), with the draws the
// rules use. Two per level: `randCandy` for piece colours, `randOther` for every other choice.
// The order of draws is part of the game's behaviour: a level with one seed replays exactly.
#pragma once

#include <cstdint>
#include <random>

namespace bonbon {

class MTRandom {
  public:
    // The generator's parameters (those of std::mt19937, which does the work).
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr std::uint32_t MATRIX_A = 0x9908B0DFu;
    static constexpr std::uint32_t UPPER_MASK = 0x80000000u;
    static constexpr std::uint32_t LOWER_MASK = 0x7FFFFFFFu;
    // The seed a generator acts on when it is used without being seeded.
    static constexpr std::uint32_t DefaultSeed = 5489u;

    // Not seeded: behaves as if seeded with `DefaultSeed`; `getSeed` answers 0.
    MTRandom() = default;
    explicit MTRandom(std::uint32_t seed) { setSeed(seed); }

    void setSeed(std::uint32_t seed);
    std::uint32_t getSeed() const { return _seed; }

    // The next raw 32-bit output.
    std::uint32_t genrand_int32() { return mt_(); }
    // (raw AND 0x7FFFFFFF) modulo n, in [0, n). A bound below 1 is a fault of the caller: it is
    // logged and answers 0 without drawing.
    std::uint32_t nextUint(std::uint32_t n);
    int nextInt(int n);
    // (raw AND 0xFFFFFF) x 2^-24: a value in [0, 1) with 24 bits of resolution.
    double nextDouble();
    // The low `bits mod 32` bits of the raw output (so 0 and 32 give 0).
    std::uint32_t next(int bits);

  private:
    std::mt19937 mt_;
    std::uint32_t _seed = 0;
};

}  // namespace bonbon
