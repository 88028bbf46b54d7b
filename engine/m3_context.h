// The engine state of one board: its size, cells and scan orders, the running counters, the
// work lists of the tick, the tuned timings and the two seeded generators.
// It is a plain owner: the cells live here (one level run), pieces belong to the factory and
// are referred to by pointer, and nothing else is held globally.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "base/vector2int.h"
#include "engine/coconut_context.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "engine/mt_random.h"

namespace bonbon {

// Largest board: the engine keeps one sweep flag per column and per row.
constexpr int MaxBoardCols = 9;
constexpr int MaxBoardRows = 12;

class M3Context {
  public:
    M3Context() = default;
    M3Context(const M3Context&) = delete;
    M3Context& operator=(const M3Context&) = delete;

    // The cell at (col, row); null outside the board or for a hole.
    Grid* dataAtGrid(int col, int row) const;
    Grid* dataAtGrid(Vector2Int pos) const { return dataAtGrid(pos.x, pos.y); }

    int colorNum = 6;
    int width = 0;
    int height = 0;
    int triggingSpec = 0;  // running effect routines; the board is not at rest while above 0
    std::array<bool, MaxBoardCols> slashingCol{};  // a line sweep runs along this column
    std::array<bool, MaxBoardRows> slashingRow{};  // a line sweep runs along this row
    int score = 0;
    int combo = 0;  // chains handled since the board was last at rest after a move
    int moveCount = 0;
    bool newCandyCreate = false;  // a spawner made a piece or a piece passed a portal
    // Some piece in a cell may have landed and not settled yet (state `Arrive`): set by every
    // landing and by any piece put into a cell in that state, cleared by the landing step
    // once it finds none, so that the other frames skip it.
    bool mayArrive = true;
    // Column-major (col * height + row); null where the board has a hole.
    std::vector<std::unique_ptr<Grid>> cells;
    std::vector<Grid*> gridSequence;                    // every cell, top row first, left to right
    std::vector<std::vector<Grid*>> checkMoveSequence;  // the same, grouped by row
    std::vector<Grid*> cannons;                         // spawners, column-major
    std::vector<Grid*> exits;                           // exit cells, column-major
    std::vector<Element*> possibleMove;                 // the best swap found by the last search
    std::vector<int> ingredToDrop;    // ingredient kinds still to bring onto the board
    std::vector<Grid*> gridsToCheck;  // cells to test at the next match check
    std::vector<std::vector<Element*>> chainsToSlash;  // chains found by the current check
    std::vector<Element*> specsToTrig;                 // specials hit and waiting to be set off
    std::vector<Grid*> tmpGrids;                       // scratch list of hit cells
    std::vector<Element*> movingHead;                  // the leading piece of every moving train
    std::vector<Element*> waitingBomb9;  // wrapped pieces waiting for their second explosion
    std::vector<CoconutContext> queueCoconut;
    bool triggingCoconut = false;

    // ---- tuned timings and geometry ----
    float SlashCD = 0.2f;       // hit cool-down after an ordinary hit, seconds
    float SlashCDLine = 0.2f;   // after a line sweep hits a cell
    float SlashCDWrap = 0.7f;   // after the first explosion of a wrapped piece
    float SlashCDWrap2 = 0.4f;  // after its second explosion
    float StopCD = 0.2f;        // landing cool-down
    // Cell size in board units: one step below the float nearest 0.975 (bits 0x3F799999).
    float CellWidth = 0.97499996f;
    float MoveAcc = 31.25f;  // fall acceleration, units per second squared
    float MoveMax = 0.875f;  // most a moving train advances in one tick

    // Both replaced at every level start; unseeded they act as seeded with 5489.
    MTRandom randCandy;  // piece colours
    MTRandom randOther;  // every other choice of the rules
};

}  // namespace bonbon
