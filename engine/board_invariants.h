// The board's consistency rules, checked after every tick in the check build and in tests:
// every piece is in exactly one place (one cell's stack or one moving train); each stack is
// ordered by `order`; each resting piece's `grid` is its cell; each train's `moveFrom` and
// `moveTarget` chain up piece to piece; every `movingNext` reservation belongs to a train.
#pragma once

#include <string>
#include <vector>

namespace bonbon {

struct Element;
struct Grid;
class M3Context;

class BoardInvariants {
  public:
    // True when every rule holds; otherwise `failure()` names the cell and the rule broken.
    // Reuses its scratch lists: no allocation once they have grown, unless a rule is broken.
    bool check(const M3Context& ctx);
    const std::string& failure() const { return failure_; }

  private:
    bool checkStacks(const M3Context& ctx);
    bool checkTrains(const M3Context& ctx);
    bool checkReservations(const M3Context& ctx);
    bool checkUnique();

    std::vector<const Element*> seen_;
    std::vector<const Element*> seenSorted_;
    std::vector<const Grid*> owned_;
    std::string failure_;
};

}  // namespace bonbon
