/*
 * Each shortcut reads through `common`, which starts out null, so it must be set before a
 * sub-logic calls any of them.
 */
#include "level/level_sub_logic.h"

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

}  // namespace bonbon
