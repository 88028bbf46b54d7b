#include "level/level_sub_logic.h"

#include "engine/spawn_request.h"
#include "level/level_logic.h"

namespace bonbon {

LevelContext& LevelSubLogic::ctx() const {
    return common->ctx;
}

M3Rule& LevelSubLogic::rule() const {
    return common->rule;
}

LevelPerformer& LevelSubLogic::performer() const {
    return *common->performer;
}

M3Core& LevelSubLogic::m3() const {
    return common->m3;
}

int LevelSubLogic::countWithQueued(int type) const {
    return rule().elementCount(type) + ctx().spawnRequestCountInQueue(type);
}

SpawnRequest& LevelSubLogic::queueRequest(int type, int param1) {
    SpawnRequest& r = ctx().spwanRequestQueue.emplace_back(type);
    r.param1 = param1;
    return r;
}

void LevelSubLogic::queueToMax(int type, int max, int param1) {
    for (int n = countWithQueued(type); n < max; ++n) {
        queueRequest(type, param1);
    }
}

bool LevelSubLogic::intervalDue(int rate) const {
    return rate > 0 && ctx().moveCount % rate == 0;
}

}  // namespace bonbon
