// The board's questions and small edits: which piece of a cell matches, moves or takes a hit,
// what a match is, which special a chain makes and where, what a chain is worth, which swaps
// make a match, and the two stack edits. No timing, no presentation.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/behaviour.h"

namespace bonbon {

struct Element;
struct Grid;
class M3Context;
class M3Delegate;

class M3Rule {
  public:
    // Wires the board state and the level rules.
    void init(M3Context* ctx_, M3Delegate* del_);

    // ---- cell queries (a null cell gives null / false) ----
    Element* findElementCanMatch(const Grid* cell) const;
    Element* findMatchColor(const Grid* cell, int color) const;
    Element* findSlashElement(const Grid* cell) const;
    Element* findMovableElement(const Grid* cell) const;
    // The lowest piece of `type` in the stack.
    Element* findElement(const Grid* cell, int type) const;
    // The lowest piece in movement state `state`.
    Element* findElementByState(const Grid* cell, int state) const;
    bool hasSlashAble(const Grid* cell) const;
    // The top piece cannot move and fills the cell (`order` >= 0).
    bool hasBlock(const Grid* cell) const;
    bool isEmpty(const Grid* cell) const;
    // A falling piece may enter the cell.
    bool canMoveTo(const Grid* cell) const;
    bool outOfBound(int col, int row) const;
    // Nothing above `target` can fill it (it may then be filled diagonally).
    bool canMoveToIndirect(Grid* target) const;
    // Fills `cell.tempNext` with the diagonal targets of its piece.
    void findMovableNextIndirect(Grid* cell) const;

    // ---- piece queries ----
    static bool isCoreType(const Element* e);
    bool isSpecAndCanSlash(const Element* e) const;
    static bool isDrop(const Element* e);
    static bool isSlashLine(const Element* e);
    static bool checkSide(const Element* e);
    static bool slashLineGoon(const Element* e);
    // Points for one hit on `e`: with the board's combo when its cell is flagged as chained.
    int slashScore(const Element* e) const;
    // The piece a side hit of `kind` strikes in the cell, or null.
    Element* onSideDestroy(const Grid* cell, int kind) const;

    // ---- board queries ----
    int elementCount(int type) const;
    bool hasSpecSlash() const;
    Element* findSpecSlash(const Grid* cell) const;

    // ---- edits ----
    // Puts `e` into the cell's stack by order and sets its `grid`; refuses (and logs) a piece
    // already there. Returns whether it was added.
    bool addElement(Grid* cell, Element* e);
    // Takes `e` out of the stack of its `grid` (kept); refuses (and logs) a piece not there.
    // Returns whether it was taken out.
    bool removeElement(Element* e);
    // Exchanges the cells of two pieces.
    void switchCandy(Element* a, Element* b);

    // ---- match and chain ----
    void checkMatch(const Grid* cell, std::vector<Element*>& result);
    int chainScore(const std::vector<Element*>& chain) const;
    Element* findCombineCenter(const std::vector<Element*>& chain) const;
    void combineChain(Element* center, const std::vector<Element*>& chain);
    void cascadeSlash(const Element* e, std::vector<Element*>& result) const;
    void checkSwapAblle(Element* a, Element* b, std::vector<Element*>& result);

    // Rule objects replaced by the engine (a pepper becoming a special) are kept here and
    // handed out again, so that the engine needs no factory of its own.
    std::unique_ptr<ElementBehaviour> takeBehaviour(BehaviourKind kind);
    void giveBackBehaviour(std::unique_ptr<ElementBehaviour> b);

    M3Context* ctx = nullptr;
    M3Delegate* del = nullptr;
    std::vector<Element*> checkGridsRow;
    std::vector<Element*> checkGridsCol;
    std::array<int, 3> chainScores{60, 120, 200};
    std::vector<Element*> slashTest;
    std::vector<Element*> slashTest2;

  private:
    Element* matchableWithTop(const Grid* cell, Element* top) const;
    template <typename Matchable>
    void chainThrough(const Grid* cell, const Matchable& matchable, std::vector<Element*>& result);

    std::vector<std::unique_ptr<ElementBehaviour>> spareBehaviours_;
};

}  // namespace bonbon
