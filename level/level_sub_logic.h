// The base of the per-feature rules (chocolate, licorice, peppers, gifts, fish, chameleons,
// lucky pieces, keys). The level controller creates them once and tells each of them, in a
// fixed order, of the level's events; every event does nothing in the base. The base also
// holds what several features share: the shortcuts to the controller's parts and the
// top-ups of the spawn request queue.
#pragma once

#include <vector>

namespace bonbon {

struct Element;
struct Grid;
struct SpawnRequest;
class LevelContext;
class LevelLogic;
class LevelPerformer;
class M3Core;
class M3Rule;

class LevelSubLogic {
  public:
    virtual ~LevelSubLogic() = default;

    // ---- events, in slot order ----
    virtual void init() {}
    virtual void tick(float) {}
    virtual void reset() {}
    virtual void begin() {}
    virtual void onMoveCountAdd() {}
    virtual void onRemoveElement(Element*) {}
    virtual void onStateBegin(int) {}
    virtual void onRoundFirstSlashDone() {}
    virtual void onLevelStart() {}
    virtual void onMoveStop(Element*) {}

    // ---- shortcuts to the fields of `common` ----
    LevelContext& ctx() const;
    M3Rule& rule() const;
    LevelPerformer& performer() const;
    M3Core& m3() const;

    LevelLogic* common = nullptr;

  protected:
    // Pieces of `type` on the board (in cells and falling) plus the requests for it queued.
    int countWithQueued(int type) const;
    // Appends a request for a piece of `type` to the spawn queue and returns it.
    SpawnRequest& queueRequest(int type, int param1 = 0);
    // Queues requests for `type` until the board and the queue together hold `max`.
    void queueToMax(int type, int max, int param1 = 0);
    // Whether an interval rule of `rate` moves fires after the move just counted.
    bool intervalDue(int rate) const;
};

}  // namespace bonbon
