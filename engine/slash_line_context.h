// One running line sweep: where it is, which way it goes, and what it does beside a hit
// piece that damages its neighbours.
#pragma once

#include "engine/grid.h"

namespace bonbon {

// What a sweep does beside a cell whose hit piece damages its neighbours. "Top" looks at
// row - 1 and "Bottom" at row + 1 (rows count from the bottom of the board).
enum class SideHandler {
    None,
    Left,       // col - 1, a column-sweep side hit
    Right,      // col + 1
    LeftRight,  // both, left first
    Top,        // row - 1, a row-sweep side hit
    Bottom,     // row + 1
    TopBottom,  // row - 1, then row + 1
};

struct SlashLineContext {
    int stepRow = 0;  // direction: one of the two is +-1, the other 0
    int stepCol = 0;
    bool stop = false;  // the sweep has ended
    int count = 0;      // hit pieces that damaged their neighbours
    int startRow = 0;   // current position, advanced before each hit
    int startCol = 0;
    Grid* except = nullptr;  // a cell passed without a hit
    SideHandler sideHandler = SideHandler::None;
};

// A sweep from (col, row) by (stepCol, stepRow); its first hit is one step further.
inline SlashLineContext sweepFrom(int col, int row, int stepCol, int stepRow, SideHandler handler) {
    SlashLineContext s;
    s.startCol = col;
    s.startRow = row;
    s.stepCol = stepCol;
    s.stepRow = stepRow;
    s.sideHandler = handler;
    return s;
}

}  // namespace bonbon
