// The state of one level being played: the board state plus the description, progress
// counters, the swap in progress, the spawn request queue and the colour palette. One
// instance serves every level of the level scene; `init` rebuilds it at every level start.
#pragma once

#include <array>
#include <vector>

#include "base/result.h"
#include "engine/level_codes.h"
#include "engine/level_meta.h"
#include "engine/m3_context.h"
#include "engine/spawn_request.h"

namespace bonbon {

// Boosters chosen before a level (line piece, wrapped piece, colour bomb).
constexpr int SpecKindCount = 3;
// In-level props (hammer, free swap, cross sweep).
constexpr int PropKindCount = 3;

class LevelContext : public M3Context {
  public:
    // Starts the level described by `meta`: copies its size and colour count, resets the play
    // state and builds the board. A description the board cannot be built from is refused
    // with a one-line message, and the board is then left empty.
    Status init();
    // Resets the play state of the last run (not the boosters, the prop counts, the generators
    // or the cells).
    void initStateData();
    // Builds the cells, fall paths, portals, gates, spawner and exit lists and scan orders from
    // `meta`. Checks the description first; on refusal every cell is gone and nothing is linked.
    Status initBoardData();

    // Board coordinate of the centre of column or row `i`.
    float gridToPoint(int i) const { return static_cast<float>(i) * CellWidth + CellWidth / 2; }
    // How many queued spawn requests ask for `type`.
    int spawnRequestCountInQueue(int type) const;

    LevelMeta* meta = nullptr;  // the description being played (referenced, not copied)
    int overCode = OverCode::None;
    int state = LevelStateID::Init;
    float timePass = 0.0f;   // seconds of play elapsed
    float timeGiven = 0.0f;  // seconds the time pieces gave back so far
    int timeLast = 0;        // whole seconds left in a timed level, as last shown
    std::array<bool, SpecKindCount> useSpec{};
    std::array<bool, PropKindCount> propSelect{};
    std::vector<int> targetsTotal;
    std::vector<int> targetsNow;
    Element* swap1 = nullptr;    // the piece the player drags
    Element* swap2 = nullptr;    // the piece in the cell it is dragged onto
    float timefillRate = 0.08f;  // chance that a removal in a timed level queues a time piece
    std::vector<SpawnRequest> spwanRequestQueue;
    std::vector<int> colorForRandom;  // the palette 1..colorNum, filled when the level starts
    bool pause = false;
    std::array<int, PropKindCount> propCount{};
    bool hasGate = false;

  private:
    Status checkBoard() const;
    void clearBoard();
};

}  // namespace bonbon
