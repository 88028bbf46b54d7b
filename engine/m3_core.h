// The engine driver. Ticked once per frame while the level is cascading, it advances the
// whole board one step: cool-downs, match check, ingredient exits, movement and refill,
// queued specials, score payout and the destruction of removed pieces. Between ticks the
// board is plain data.
#pragma once

#include <array>
#include <vector>

#include "base/vector3.h"
#include "engine/board_invariants.h"
#include "engine/m3_move.h"

namespace bonbon {

struct Element;
struct Grid;
class M3Context;
class M3Delegate;
class M3Performer;
class M3Rule;

// Orders chains longest first; equal lengths compare equal.
struct CompareSlashChain {
    bool operator()(const std::vector<Element*>& a, const std::vector<Element*>& b) const {
        return a.size() > b.size();
    }
};

class M3Core {
  public:
    // Wires the parts: the rule gets the context and delegate, the movement all four.
    void init(M3Context* ctx_, M3Rule* rule_, M3Performer* performer_, M3Delegate* del_);

    // One step of the board, `delta` seconds long.
    void tick(float delta);

    // The board is at rest: nothing queued, moving, cooling down, locked or running.
    bool checkAllNormal() const;
    bool checkAllNormal0() const;
    void addGridToCheck(Grid* cell);

    // ---- moves ----
    // The best available swap: its chain (or the two pieces of a special swap), or empty.
    void findPossibleSwap(std::vector<Element*>& result);
    void checkSwapAble(int col1, int row1, int col2, int row2, std::vector<Element*>& result);
    // Whether swapping `a` and `b` sets off a combined effect instead of waiting for a match.
    bool canSwitchSpec(const Element* a, const Element* b) const;

    // ---- hits ----
    Element* slashGrid(Grid* cell);
    Element* slashGridScore(Grid* cell);
    Element* slashGridWithoutDestroy(Grid* cell);
    void slashElement(Element* e);
    void slashElementNoPerformer(Element* e);
    void slashGridCheckSide(Grid* cell, std::vector<Grid*>& list);
    void slashCascade(Element* e);
    void onSideDestroy(Grid* cell, int kind);
    void handleBombSide(Grid* cell, int kind);
    void handleBombSides(const std::vector<Grid*>& cells, int kind);

    // ---- edits and scores ----
    void removeElement(Element* e);
    void removeDrop(Element* e);
    void addSpecToTrig(Element* e);
    void addScore(int points, int color, Vector3 point, float delay);

    // The invariant check of the last tick (run after every tick when BONBON_CHECKS is on).
    const BoardInvariants& invariants() const { return invariants_; }

    M3Context* ctx = nullptr;
    M3Delegate* del = nullptr;
    M3Rule* rule = nullptr;
    M3Performer* performer = nullptr;
    M3Move move;
    CompareSlashChain cp;
    std::vector<Element*> toDestroy;
    std::vector<Element*> cascadeSet;
    std::vector<Element*> tempChain;
    std::vector<Grid*> uniqGrids;
    std::vector<Element*> matchTest;
    std::vector<Element*> tempSpecs;
    std::vector<Element*> tmpForPossibleSwap;
    std::vector<Grid*> coconutTargets;
    std::array<std::array<int, 2>, 4> around{{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}};
    std::vector<Grid*> fishTarget;

  private:
    void updateCD(float delta);
    void checkSlash();
    void trigChains();
    void trigChain(const std::vector<Element*>& chain, std::vector<Grid*>& hitCells);
    void combineElement(Element* e, std::vector<Element*>& merging);
    void checkDrop();
    void addGridScores();
    void destroyRemoved();

    // ---- seams of the special pieces (engine/m3_core_specials.cpp) ----
    void trigSpecs();
    void triggerSpec(Element* spec);
    bool timeToBomb9() const;
    void handleBomb9s();
    void handleCoconut();

    std::vector<Element*> merging_;
    BoardInvariants invariants_;
};

}  // namespace bonbon
