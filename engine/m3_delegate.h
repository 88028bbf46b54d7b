// What the board engine asks of the level rules (implemented by the level controller).
// Operations in slot order.
#pragma once

#include <vector>

namespace bonbon {

struct Element;
struct Grid;

class M3Delegate {
  public:
    virtual ~M3Delegate() = default;

    // 0. `e` has been taken out of its cell and is about to be destroyed. The level rules may
    // change the board; the engine goes on with the board as they leave it.
    virtual void M3_onRemoveElement(Element* e) = 0;
    // 1. A free spawner asks for a new piece: a complete piece in no cell, or null for none now.
    virtual Element* M3_spawnElement(Grid* grid) = 0;
    // 2. A moving train stops; `e` is its head, not yet put into its cell.
    virtual void M3_onMoveStop(Element* e) = 0;
    // 3. End of the tick: `e` was removed during the tick; release it and its visual.
    virtual void M3_destroyElement(Element* e) = 0;
    // 4. A colour of the level's palette (a colour bomb set off by another special).
    virtual int M3_randColor() = 0;
    // 5. Whether the spawner would emit a piece now.
    virtual bool M3_cannonCanSpawn(Grid* cannon) = 0;
    // 6. The target cells of a fish; `ret` is emptied by the callee.
    virtual void M3_fishTarget(std::vector<Grid*>& ret) = 0;
    // 7. The target cells of a fish swapped with a special.
    virtual void M3_fishTargetSpec(std::vector<Grid*>& ret) = 0;
    // 8. `e` has been hit (its `slashCount` already lowered, not yet removed).
    virtual void M3_onSlash(Element* e) = 0;
};

}  // namespace bonbon
