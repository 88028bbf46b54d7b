// Board shapes: which cells of a width x height rectangle exist. Row 0 is the bottom row.
#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/rng.h"

namespace bonbon::levelgen {

struct BoardShape {
    std::string name;
    int width = 0;
    int height = 0;
    bool symmetric = false;   // mirror image of itself left to right
    int gapLow = -1;          // "split": the first row of the hole band across the board
    int gapHigh = -1;         // ... and its last
    std::vector<char> cells;  // column-major: cells[c * height + r]

    bool has(int c, int r) const {
        return c >= 0 && r >= 0 && c < width && r < height &&
               cells[static_cast<std::size_t>(c * height + r)] != 0;
    }
    void set(int c, int r, bool on) {
        cells[static_cast<std::size_t>(c * height + r)] = on ? 1 : 0;
    }
    int cellCount() const;
    // The distinct rows holding a cell with no cell above it (where spawners go).
    int spawnerRows() const;
};

// The shape `name` on a width x height rectangle. Shapes that need room fall back to a
// smaller cut on small boards; every shape keeps its outer rows and columns occupied, so the
// board is not trimmed, and keeps at least half of the rectangle.
BoardShape makeShape(const std::string& name, int width, int height, GenRandom& rng);

}  // namespace bonbon::levelgen
