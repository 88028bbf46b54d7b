// The base of the per-feature rules (chocolate, licorice, peppers, gifts, fish, chameleons,
// lucky pieces, keys). The level controller creates them once and tells each of them, in a
// fixed order, of the level's events; every event does nothing in the base. The spawn
// requests they queue go through the controller's spawn sources (level/spawn_sources.h).
#pragma once

#include <vector>

namespace bonbon {

struct Element;
struct Grid;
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
};

}  // namespace bonbon
