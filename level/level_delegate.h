// What the level rules tell the game controller (implemented by it). Operations in slot order.
#pragma once

#include <vector>

namespace bonbon {

class LevelDelegate {
  public:
    virtual ~LevelDelegate() = default;

    // 0. The level ended with `code` (`OverCode`); the level state is already `None`.
    virtual void Level_over(int code) = 0;
    // 1. The pause button was pressed.
    virtual void Level_pause() = 0;
    // 2. The coin offer (not called by the level rules).
    virtual void Level_addMoney() = 0;
    // 3. Opens or closes the global touch gate.
    virtual void Level_enableInput(bool v) = 0;
    // 4. Prop `index` is to be armed: true when it is paid for.
    virtual bool Level_usePropRequest(int index) = 0;
    // 5. The armed prop `index` acted on the board.
    virtual void Level_usePropDone(int index) = 0;
    // 6. The armed prop `index` was disarmed unused (to be refunded).
    virtual void Level_usePropCanel(int index) = 0;
    // 7. The player's coins (not called by the level rules).
    virtual int Level_getMoney() = 0;
    // 8. The pre-level boosters actually placed (0 line, 1 wrap, 2 colour bomb).
    virtual void Level_useSpecDone(const std::vector<int>& specs) = 0;
    // 9. Whether prop `index` is unlocked in this level.
    virtual bool Level_openProp(int index) = 0;
    // 10. How many uses of prop `index` this level allows.
    virtual int Level_propMaxCount(int index) = 0;
    // 11. Whether the level clock may run this frame (no dialog open).
    virtual bool Level_addTime() = 0;
};

}  // namespace bonbon
