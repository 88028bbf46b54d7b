// A queued request for a spawner to emit a given piece (`LevelContext::spwanRequestQueue`).
#pragma once

namespace bonbon {

struct SpawnRequest {
    explicit SpawnRequest(int type_) : type(type_) {}

    int moveCountExcept = -1;  // not served while `moveCount` equals this; -1 for no such move
    int type = 0;              // piece type code to create
    int subType = 0;           // ingredient kind, for ingredients
    int color = 0;             // 0: a random colour when the type can match
    int delay = 0;             // always 0; no rule reads it
    int param1 = 0;            // a pepper's initial countdown

    friend bool operator==(const SpawnRequest&, const SpawnRequest&) = default;
};

}  // namespace bonbon
