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
    explicit GenRandom(std::uint32_t seed) : mt_(seed) {}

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
