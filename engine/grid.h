// One cell of the board: its position, fall paths, portal and gate links, cool-downs and the
// stack of pieces it holds. Cells are owned by the board state (`M3Context::cells`) and live
// for one level run; everything else refers to them by plain pointers.
#pragma once

#include <optional>
#include <vector>

#include "base/vector2int.h"
#include "base/vector3.h"
#include "engine/visual_handle.h"

namespace bonbon {

struct Element;

struct Grid {
    Grid() = default;
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    // The top piece of the stack, or null for an empty cell.
    Element* top() const { return elements.empty() ? nullptr : elements.back(); }

    // Puts `e` into the stack by its rule object's `order`: in front of the first piece whose
    // order is greater, so pieces of equal order keep their arrival order (ice stays under the
    // piece, a lock goes on top). Does not touch `e.grid`. Returns the index it took.
    std::size_t insertByOrder(Element* e);
    // Takes the piece at `index` out of the stack.
    void eraseAt(std::size_t index);

    // A falling piece may come to rest on the stack: it is empty or holds only what lies
    // under pieces (ice). Kept by the two edits above, since the movement asks it of every
    // cell on every frame; `restack()` after changing `elements` any other way.
    bool stackOpen() const { return stackOpen_; }
    void restack();

    int col = 0;
    int row = 0;
    Vector3 pos;  // centre point in board units
    bool isCannon = false;
    VisualHandle cannon;            // the spawner marker's visual
    std::vector<int> cannonOutput;  // type codes this spawner may emit; empty: any
    bool isExit = false;
    Grid* movingNext = nullptr;  // reservation link of the movement; itself at a path's end
    float slashCD = 0.0f;        // hit cool-down: nothing is hit here, nothing moves in
    float stopCD = 0.0f;         // landing cool-down: nothing here matches
    bool locking = false;        // held by a running special effect

  private:
    bool stackOpen_ = true;  // beside the other fields the movement reads on every frame

  public:
    int pathDirectionX = 0;
    int pathDirectionY = -1;
    Grid* pathPrev = nullptr;    // the cell that feeds this one
    Grid* pathNext = nullptr;    // the cell this one feeds
    Grid* lastPrev = nullptr;    // diagonal feeder chosen last time two competed for this cell
    Grid* lastNext = nullptr;    // diagonal target chosen last time this cell's piece had two
    bool portalOut = false;      // `pathNext` is a portal exit
    bool portalIn = false;       // `pathPrev` is a portal entrance
    Grid* pathNext_2 = nullptr;  // gate target
    std::optional<Vector2Int> pathDirection_2;
    bool portalOut_2 = false;  // the gate out of this cell jumps
    bool portalIn_2 = false;   // a jumping gate ends here
    int fishWeight = 0;
    int slashScore = 0;              // points earned here and not yet paid out
    int slashColor = 0;              // colour of the score pop-up
    std::vector<Element*> elements;  // lowest layer first
    std::vector<Grid*> tempNext;
    std::vector<Grid*> tempPrev;
    bool chain = false;  // took part in a match chain
};

}  // namespace bonbon
