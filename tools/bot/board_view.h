// What the bot reads off a level, as a player would see it: the swaps the board offers, how
// far the goals are (ice and its covers, ingredients and the way down to the exits, order
// items), the specials on the board, peppers about to burst, moves left.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "view/headless/level_player.h"

namespace bonbon::bot {

// Every swap of neighbours on the board that the rules take (it makes a match or combines two
// specials), right neighbours before lower ones, in scan order.
std::vector<PlayMove> legalSwaps(LevelLogic& logic);

// The same scan, handing each swap the rules take to `take` with what it sets off: the chain
// it makes, or the two pieces of a special pair. The list is valid during the call only.
void forEachLegalSwap(
    LevelLogic& logic,
    const std::function<void(const PlayMove&, const std::vector<Element*>&)>& take);

// ---- goal units: how much one piece of goal work is worth against another ----
// One hit left on an ice piece, one order item still wanted.
constexpr int kGoalItemUnits = 4;
// One hit left on a piece that covers ice or holds an ingredient up.
constexpr int kObstacleHitUnits = 1;
// One step an ingredient still has to go to an exit.
constexpr int kDescentStepUnits = 2;
// An ingredient still to leave, on top of its steps (leaving is the goal itself).
constexpr int kExitUnits = 4;
// Steps a sideways swap of an ingredient counts for (a fall is one).
constexpr int kSideStepCost = 2;
// Weights of the specials on the board (colour bomb > wrapped > line, fish and coconut).
constexpr int kLineWeight = 1;
constexpr int kWrapWeight = 2;
constexpr int kColourBombWeight = 4;
constexpr int kOtherSpecialWeight = 1;

// Steps from every cell to the nearest exit for an ingredient: one per fall along the cell's
// path (portals included), `kSideStepCost` per sideways swap. Depends only on the cells, so
// it is made once per level position and read for every copy of it.
class ExitMap {
  public:
    // Steps of a cell from which no exit can be reached.
    static constexpr int kNoExit = 1 << 20;

    explicit ExitMap(const LevelContext& ctx);
    int steps(int col, int row) const;
    // Steps of an ingredient still to come: from the farthest spawner that reaches an exit
    // (0 on a board without exits).
    int entrySteps() const { return entry_; }
    // What an ingredient that no exit can be reached from, or one still to come, counts:
    // never less than the way across the board.
    int stuckSteps() const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<int> steps_;  // column-major, like the cells
    int entry_ = 0;
};

// How good a level position is for the greedy agent, compared field by field: won first,
// then not lost, then no pepper about to burst, then goal progress, then specials on the
// board, then score. Every field is "higher is better".
struct Standing {
    bool won = false;
    bool alive = true;  // not ended lost (a burst pepper, moves or time out, no shuffle)
    int calm = 0;       // minus the peppers that burst after the next move unless cleared
    int goal = 0;       // minus the goal units left (0 on score levels: see `score`)
    int specials = 0;   // weighted specials on the board
    int score = 0;

    auto operator<=>(const Standing&) const = default;
};
Standing standing(const LevelContext& ctx, const ExitMap& exits);

// A cheap judgement of a swap without playing it, for the search's rollouts and the order in
// which it tries swaps: the pieces the swap's chain takes, more for pieces on cells that
// matter for the goal (ice, the way below an ingredient, a wanted colour) and for specials
// set off, most for a special pair.
class SwapPromise {
  public:
    explicit SwapPromise(const LevelContext& ctx);
    // With `swap`, the two pieces it moves count at the cells they move to (where the match
    // is), not where they stand.
    int of(const std::vector<Element*>& chain, const PlayMove* swap = nullptr) const;

  private:
    const LevelContext* ctx_;
    std::vector<char> goalCell_;  // column-major, like the cells
    std::array<bool, 8> wantedColour_{};
};

// Goal units left (see the constants above): ice hits and the hits on its covers on ice
// levels; steps, exits and hits on the pieces holding ingredients up on ingredient levels;
// items on order levels; 0 on score levels.
int goalUnitsLeft(const LevelContext& ctx, const ExitMap& exits);

// Moves left on a level with a move limit (0 on a timed level).
int movesLeft(const LevelContext& ctx);

// The move as `play --moves` reads it.
std::string moveText(const PlayMove& m);

}  // namespace bonbon::bot
