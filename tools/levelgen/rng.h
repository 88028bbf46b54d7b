// The generator's random source: MT19937, whose output sequence is the same with every
// standard library, with draws written out here (the library's distributions are not
// portable), so that one design table gives the same files everywhere.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace bonbon::levelgen {

class GenRandom {
  public:
    // The seed is scrambled first: MT19937's first draws from neighbouring seeds (levels n and
    // n + 1) are alike, which showed as runs of the same mode.
    explicit GenRandom(std::uint32_t seed) : mt_(scramble(seed)) {}

    // The splitmix64 finaliser, folded to 32 bits.
    static std::uint32_t scramble(std::uint64_t x) {
        x += 0x9e3779b97f4a7c15ull;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
        x ^= x >> 31;
        return static_cast<std::uint32_t>(x ^ (x >> 32));
    }

    // A number in 0..n-1 (0 when n <= 0).
    int below(int n) {
        return n <= 0 ? 0 : static_cast<int>(mt_() % static_cast<std::uint32_t>(n));
    }
    // A number in lo..hi, both included.
    int between(int lo, int hi) { return hi <= lo ? lo : lo + below(hi - lo + 1); }
    // A number in [0, 1).
    double unit() { return static_cast<double>(mt_()) / 4294967296.0; }
    bool chance(double p) { return unit() < p; }

    template <typename T>
    const T& pick(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(below(static_cast<int>(list.size())))];
    }

    // Fisher-Yates with this source's draws.
    template <typename T>
    void shuffle(std::vector<T>& list) {
        for (std::size_t i = list.size(); i > 1; --i) {
            std::swap(list[i - 1], list[static_cast<std::size_t>(below(static_cast<int>(i)))]);
        }
    }

  private:
    std::mt19937 mt_;
};

}  // namespace bonbon::levelgen
