// The engine driver. Ticked once per frame while the level is cascading, it advances the
// whole board one step: cool-downs, match check, ingredient exits, movement and refill,
// queued specials, score payout and the destruction of removed pieces. Between ticks the
// board is plain data.
#pragma once

#include <array>
#include <vector>

#include "base/routine.h"
#include "base/vector2int.h"
#include "base/vector3.h"
#include "engine/board_invariants.h"
#include "engine/coconut_context.h"
#include "engine/m3_move.h"
#include "engine/slash_line_context.h"

namespace bonbon {

struct Element;
struct Grid;
class M3Context;
class M3Delegate;
class M3Performer;
class M3Rule;
class PlatformRandom;

// Orders chains longest first; equal lengths compare equal.
struct CompareSlashChain {
    bool operator()(const std::vector<Element*>& a, const std::vector<Element*>& b) const {
        return a.size() > b.size();
    }
};

class M3Core {
  public:
    // Wires the parts: the rule gets the context and delegate, the movement all four. The
    // effects of the specials run as routines on `scheduler_`; `random_` is the platform's
    // unseeded source (line directions of converted pieces).
    void init(M3Context* ctx_, M3Rule* rule_, M3Performer* performer_, M3Delegate* del_,
              Scheduler* scheduler_, PlatformRandom* random_);

    // One step of the board, `delta` seconds long.
    void tick(float delta);

    // The board is at rest: nothing queued, moving, cooling down, locked or running.
    bool checkAllNormal() const;
    bool checkAllNormal0() const;
    void addGridToCheck(Grid* cell);

    // ---- moves ----
    // The best available swap: its chain (or the two pieces of a special swap), or empty.
    void findPossibleSwap(std::vector<Element*>& result);
    // Some swap is available: the search stops at the first one.
    bool anyPossibleSwap();
    // The best available swap for the hint, kept in `possibleMove`: searched when the last
    // search was dropped (a cascade's end only asks whether a swap is left).
    const std::vector<Element*>& hintSwap();
    void checkSwapAble(int col1, int row1, int col2, int row2, std::vector<Element*>& result);
    // ---- special swaps (engine/special_swaps.cpp) ----
    // Whether swapping `a` and `b` sets off a combined effect instead of waiting for a match.
    // `first` is the piece that was in the target cell, `second` the one dragged there.
    bool canSwitchSpec(const Element* first, const Element* second) const;
    void switchSpec(Element* first, Element* second);
    static bool switchColorAndDelux(const Element* a, const Element* b);
    // A coconut swap, and running it.
    static bool M3_canSwitchSpec(const Element* a, const Element* b);
    void M3_switchSpec(Element* a, Element* b);

    // ---- the effects of the specials ----
    void triggerSpec(Element* spec);
    void slashSpec(Element* spec);
    // The cross sweep centred on `cell`: a column sweep of `colColor`, a row sweep of `rowColor`.
    void slashLineLine(Grid* cell, int colColor, int rowColor);
    Routine deluxEmit(Element* center, int type, int color, Element* proto);
    void deluxColor(Element* a, Element* b);
    void deluxSpec(Element* center, Element* proto);
    void specWrapped(Element* piece, int r);
    void queueCoconut(Element* piece, int col, int row, int count);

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
    std::array<std::array<int, 2>, 4> around{{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}};
    std::vector<Grid*> fishTarget;

  private:
    void searchSwaps(std::vector<Element*>& result, bool firstOnly);
    std::vector<Element*> tmpAnySwap_;
    void updateCD(float delta);
    void checkSlash();
    void trigChains();
    void trigChain(const std::vector<Element*>& chain, std::vector<Grid*>& hitCells);
    void combineElement(Element* e, std::vector<Element*>& merging);
    void checkDrop();
    void addGridScores();
    void destroyRemoved();

    // A handler of the special-swap table, taking (first, second).
    using SwitchHandler = void (M3Core::*)(Element*, Element*);
    // Type codes 0..6 index the table; code 6 is never filled.
    static constexpr int SwitchTableTypes = 7;

    // ---- setting off (engine/m3_core_specials.cpp) ----
    void trigSpecs();
    // A Row or Col piece, chosen with even odds from the platform's source.
    int randomLineType();

    // ---- line sweeps (engine/line_sweep.cpp) ----
    void specRow(Element* piece);
    void specCol(Element* piece);
    Routine slashLineStepGroup(std::vector<SlashLineContext> sweeps, Grid* center);
    void slashLineStep(SlashLineContext& sweep);
    void runSideHandler(SideHandler handler, Grid* cell);

    // ---- wrapped pieces (engine/wrap_blast.cpp) ----
    void slashWrap(float cooldown, int baseScore, Grid* center, int r);
    bool timeToBomb9() const;
    void handleBomb9s();
    void specWrapped2(Element* piece);

    // ---- colour bombs (engine/delux.cpp) ----
    void specDelux(Element* piece);
    Routine deluxDeluxClear(Element* first, Element* second);
    void deluxGrid(int col, int row);

    // ---- fish (engine/fish.cpp) ----
    void specFish(Element* piece);
    Routine fishTo(Grid* from, Grid* target);
    void switchFishSpecType(Element* fish, Element* other, int type);
    Routine fishToSpec(Grid* from, Grid* target, int type);

    // ---- coconuts (engine/coconut.cpp) ----
    void specCoconut(Element* piece);
    void handleCoconut();
    void trigCoco(const CoconutContext& context);
    Routine cocoChangeAndTrig(CoconutContext context, std::vector<Element*> pieces,
                              Vector2Int step);

    // ---- special swaps (engine/special_swaps.cpp) ----
    void initSwitchHandlers();
    void switchNormalDelux(Element* normal, Element* delux);
    void switchDeluxNormal(Element* delux, Element* normal);
    void switchLineDelux(Element* line, Element* delux);
    void switchDeluxLine(Element* delux, Element* line);
    void switchWrapDelux(Element* wrap, Element* delux);
    void switchDeluxWrap(Element* delux, Element* wrap);
    void switchLineLine(Element* first, Element* second);
    void switchLineWrap(Element* first, Element* second);
    Routine lineWrapSweep(Element* first, Element* second);
    void switchWrapWrap(Element* first, Element* second);
    void switchDeluxDelux(Element* first, Element* second);
    void switchFishSpec(Element* fish, Element* other);
    void switchSpecFish(Element* other, Element* fish);
    void switchFishDelux(Element* fish, Element* delux);
    void switchDeluxFish(Element* delux, Element* fish);

    Scheduler* scheduler = nullptr;
    PlatformRandom* random = nullptr;
    std::array<std::array<SwitchHandler, SwitchTableTypes>, SwitchTableTypes> switchHandlers{};

    std::vector<Element*> merging_;
    BoardInvariants invariants_;
};

}  // namespace bonbon
