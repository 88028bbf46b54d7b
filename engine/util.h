// Random list helpers of the rules: an in-place shuffle and the pick of distinct items. The
// draws happen in a fixed order, which is part of the game's behaviour.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/mt_random.h"

namespace bonbon {

struct Element;
struct Grid;

// Picks `count` distinct items of a list. Its scratch and result lists are reused from call to
// call (no allocation once they have grown), so a result is valid until the next pick.
template <typename T>
class RandomPicker {
  public:
    // The whole list, in its order, when `count` is at least its size (nothing is drawn);
    // otherwise `count` items in the order drawn, each item k of the items left drawn with
    // `rand.nextUint(left)` and taken out (the rest keep their order).
    const std::vector<T>& pick(const std::vector<T>& source, int count, MTRandom& rand) {
        scratch_.assign(source.begin(), source.end());
        result_.clear();
        if (count >= 0 && static_cast<std::size_t>(count) >= scratch_.size()) {
            std::swap(scratch_, result_);
            return result_;
        }
        for (int i = 0; i < count; ++i) {
            const auto k = rand.nextUint(static_cast<std::uint32_t>(scratch_.size()));
            result_.push_back(scratch_[k]);
            scratch_.erase(scratch_.begin() + static_cast<std::ptrdiff_t>(k));
        }
        return result_;
    }

  private:
    std::vector<T> scratch_;
    std::vector<T> result_;
};

// The helpers with their own scratch lists. Each owner (the level controller, the engine)
// keeps one; there is no shared global copy.
class Util {
  public:
    // Shuffles `list` in place: size / 2 rounds, each drawing i then j with
    // `rand.nextInt(size)` and exchanging the items at i and j (i may equal j).
    template <typename T>
    static void randWholeList(std::vector<T>& list, MTRandom& rand) {
        const int count = static_cast<int>(list.size());
        for (int round = 0; round < count / 2; ++round) {
            const int i = rand.nextInt(count);
            const int j = rand.nextInt(count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    // `count` distinct cells of `cells` (see `RandomPicker::pick`); valid until the next call.
    const std::vector<Grid*>& randFromList(const std::vector<Grid*>& cells, int count,
                                           MTRandom& rand);
    // `count` distinct pieces of `pieces`; valid until the next call.
    const std::vector<Element*>& randElement(const std::vector<Element*>& pieces, int count,
                                             MTRandom& rand);

  private:
    RandomPicker<Grid*> cellPicker_;
    RandomPicker<Element*> piecePicker_;
};

}  // namespace bonbon
