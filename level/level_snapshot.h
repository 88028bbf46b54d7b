// A level waiting for the player, copied as plain values: the counters and goals, the two
// generators, the spawn queue, every cell's cool-downs and links, every piece with its rule
// object, and what the states and sub-logics carry from one move to the next. Restored into
// another controller that plays the same description, it goes on exactly as the original
// would. The bot's look-ahead copies levels this way instead of re-playing their moves.
//
// The spawn pools are play state too (spawners take their entries out of the description),
// so the copy carries them and the level restored into needs a description of its own.
//
// Only a level at rest can be copied: idle, no routine running, nothing moving, queued or
// waiting to go off, and every piece in a cell; pointers between pieces and cells are kept
// as indices (cells in scan order, pieces in scan order, each stack bottom first).
#pragma once

#include <array>
#include <vector>

#include "base/result.h"
#include "engine/level_context.h"
#include "engine/mt_random.h"
#include "engine/spawn_request.h"

namespace bonbon {

class LevelLogic;

class LevelSnapshot {
  public:
    // Copies `logic`; fails with the reason when the level is not at rest.
    static Result<LevelSnapshot> take(const LevelLogic& logic);

    // Makes `logic` the copied level. It must have been started on a description with the
    // same board (same size, same cells); its routines and pieces of before are taken back.
    // Fails, changing nothing, when the boards differ.
    Status restoreInto(LevelLogic& logic) const;

    int moveCount() const { return counters_.moveCount; }

  private:
    static constexpr int None = -1;

    struct PieceCopy {
        int type = 0;
        int subType = 0;
        int color = 0;
        int color2 = 0;
        float speed = 0.0f;
        float offset = 0.0f;
        int queueNext = None;   // piece index
        int moveTarget = None;  // cell index
        int moveFrom = None;    // cell index
        int state = 0;
        int slashCount = 1;
        bool trigging = false;
        bool skipspec = false;
        int presetColor = 0;
        int kind = None;  // the rule object's `BehaviourKind`, or None without one
        int value = 0;    // its own field: countdown, time bonus, cake part or blast radius
        std::array<int, 4> cakeParts{None, None, None, None};  // piece indices
    };

    struct CellCopy {
        int col = 0;
        int row = 0;
        int pieceCount = 0;  // its stack: the next pieceCount pieces of `pieces_`
        int movingNext = None;
        float slashCD = 0.0f;
        float stopCD = 0.0f;
        bool locking = false;
        int lastPrev = None;
        int lastNext = None;
        int fishWeight = 0;
        int slashScore = 0;
        int slashColor = 0;
        bool chain = false;
    };

    // The plain fields of the level context.
    struct Counters {
        int colorNum = 0;
        std::array<bool, MaxBoardCols> slashingCol{};
        std::array<bool, MaxBoardRows> slashingRow{};
        int score = 0;
        int combo = 0;
        int moveCount = 0;
        bool newCandyCreate = false;
        float slashCDs[4] = {};
        float stopCD = 0.0f;
        float cellWidth = 0.0f;
        float moveAcc = 0.0f;
        float moveMax = 0.0f;
        int overCode = 0;
        int state = 0;
        float timePass = 0.0f;
        float timeGiven = 0.0f;
        int timeLast = 0;
        std::array<bool, SpecKindCount> useSpec{};
        std::array<bool, PropKindCount> propSelect{};
        float timefillRate = 0.0f;
        bool pause = false;
        std::array<int, PropKindCount> propCount{};
        bool hasGate = false;
    };

    // What the idle state, the end-of-move state and the chocolate carry between moves.
    struct StateCopy {
        bool checkSwitchGrid = false;
        float tipCountdown = 0.0f;
        float speedThold = 0.0f;
        int lastBeginRound = 0;
        bool chocoDestroy = false;
        bool chocoLevel = false;
        int createrCountDown = 0;
    };

    int width_ = 0;
    int height_ = 0;
    Counters counters_;
    StateCopy states_;
    MTRandom randCandy_;
    MTRandom randOther_;
    std::vector<int> targetsTotal_;
    std::vector<int> targetsNow_;
    std::vector<int> ingredToDrop_;
    std::vector<int> colorForRandom_;
    std::vector<SpawnRequest> spawnQueue_;
    std::vector<std::vector<ElementMeta>> pools_;  // what the spawners have still to deal
    std::vector<int> possibleMove_;                // piece indices
    std::vector<int> gridsToCheck_;                // cell indices
    int swap1_ = None;
    int swap2_ = None;
    std::vector<CellCopy> cells_;
    std::vector<PieceCopy> pieces_;
};

}  // namespace bonbon
