// A coconut waiting to roll (`M3Context::queueCoconut`).
#pragma once

#include "engine/visual_handle.h"

namespace bonbon {

struct Grid;

struct CoconutContext {
    VisualHandle obj;       // the rolling coconut's visual
    Grid* start = nullptr;  // the coconut's cell
    int otherCol = 0;       // the cell it rolls away from
    int otherRow = 0;
    int count = 0;  // steps of the roll: 3, 6 or 9
};

}  // namespace bonbon
