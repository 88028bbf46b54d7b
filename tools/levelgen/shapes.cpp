/*
 * Makes a board by starting from a full rectangle of cells and cutting some away. makeShape picks
 * one cutter by name, and the cutter edits the BoardShape in place; those that take the random
 * source also advance it for the caller. The result is then measured, and one that was cut too far
 * is dropped for a plain rectangle.
 */
#include "tools/levelgen/shapes.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace bonbon::levelgen {
namespace {

// A shape keeps at least this share of its rectangle.
constexpr double kMinFill = 0.5;
// Rows a "split" board's hole band takes.
constexpr int kSplitGapRows = 1;

void fill(BoardShape& s, bool on) {
    // Width and height must be set first, because they fix how many cells there are.
    s.cells.assign(static_cast<std::size_t>(s.width * s.height), on ? 1 : 0);
}

// Removes the cell and its mirror image.
void cutMirrored(BoardShape& s, int c, int r) {
    s.set(c, r, false);
    s.set(s.width - 1 - c, r, false);
}

void diamond(BoardShape& s) {
    // Each corner loses a triangle: on 8 x 8, k is 2, so column 0 loses two cells and column 1
    // one, at the top and at the bottom.
    const int k = std::min(s.width, s.height) / 3;
    for (int i = 0; i < k; ++i) {
        for (int j = 0; j < k - i; ++j) {
            cutMirrored(s, i, j);
            cutMirrored(s, i, s.height - 1 - j);
        }
    }
}

void hourglass(BoardShape& s) {
    const int mid = s.height / 2;
    const int depth = s.width >= 8 ? 2 : 1;
    for (int r = mid - 1; r <= mid; ++r) {
        for (int c = 0; c < depth; ++c) {
            cutMirrored(s, c, r);
        }
    }
    cutMirrored(s, 0, mid - 2);
    cutMirrored(s, 0, mid + 1);
}

void cross(BoardShape& s) {
    const int k = std::max(1, std::min(s.width, s.height) / 4);
    for (int c = 0; c < k; ++c) {
        for (int r = 0; r < k; ++r) {
            cutMirrored(s, c, r);
            cutMirrored(s, c, s.height - 1 - r);
        }
    }
}

void ring(BoardShape& s) {
    const int c0 = s.width / 2 - (s.width % 2 == 0 ? 1 : 0);
    const int c1 = s.width / 2;
    const int r0 = s.height / 2 - 1;
    for (int c = c0; c <= c1; ++c) {
        for (int r = r0; r <= r0 + 1; ++r) {
            s.set(c, r, false);
        }
    }
}

void pillars(BoardShape& s) {
    const int c = s.width >= 8 ? 2 : 1;
    for (int r = 2; r < s.height - 3; ++r) {
        cutMirrored(s, c, r);
    }
}

// Asymmetric: the top edge steps down from left to right.
void stairs(BoardShape& s, GenRandom& rng) {
    const bool fromLeft = rng.chance(0.5);
    const int steps = std::min(3, s.height / 3);
    for (int c = 0; c < s.width; ++c) {
        // Integer division groups the columns, each group cut one cell deeper than the last: with
        // width 8 and two steps, columns 0 to 2 lose nothing, 3 to 5 one cell, 6 and 7 two.
        const int cut = (c * (steps + 1)) / s.width;
        const int col = fromLeft ? c : s.width - 1 - c;
        for (int r = s.height - cut; r < s.height; ++r) {
            s.set(col, r, false);
        }
    }
}

void tee(BoardShape& s) {
    const int k = std::max(1, s.width / 4);
    const int rows = s.height / 2 - 1;
    for (int c = 0; c < k; ++c) {
        for (int r = 0; r < rows; ++r) {
            cutMirrored(s, c, r);
        }
    }
}

void arch(BoardShape& s) {
    const int c0 = s.width / 2 - 1;
    const int c1 = s.width - 1 - c0;
    for (int c = c0; c <= c1; ++c) {
        s.set(c, 0, false);
    }
    s.set(s.width / 2, 1, false);
    if (s.width % 2 == 0) {
        s.set(s.width / 2 - 1, 1, false);
    }
}

// Asymmetric: a block bitten out of one side.
void notch(BoardShape& s, GenRandom& rng) {
    const bool left = rng.chance(0.5);
    const int depth = rng.between(2, std::max(2, s.width / 3));
    const int r0 = rng.between(1, std::max(1, s.height - 5));
    const int rows = rng.between(2, 3);
    for (int i = 0; i < depth; ++i) {
        // The upper limit keeps the top row whole on low boards: at height 4, a three-row bite
        // from row 1 stops after row 2.
        for (int r = r0; r < std::min(s.height - 1, r0 + rows); ++r) {
            s.set(left ? i : s.width - 1 - i, r, false);
        }
    }
}

// Two halves apart at the top, joined at the bottom.
void islands(BoardShape& s) {
    const int mid = s.width / 2;
    for (int r = s.height / 2; r < s.height; ++r) {
        s.set(mid, r, false);
        if (s.width % 2 == 0) {
            s.set(mid - 1, r, false);
        }
    }
}

void split(BoardShape& s) {
    // The band is recorded as well as cut, so that spawnerRows can tell it from other holes.
    // Height 8 gives row 3.
    s.gapLow = s.height / 2 - 1;
    s.gapHigh = s.gapLow + kSplitGapRows - 1;
    for (int c = 0; c < s.width; ++c) {
        for (int r = s.gapLow; r <= s.gapHigh; ++r) {
            s.set(c, r, false);
        }
    }
}

// Asymmetric: single holes strewn inside the board, never on its outer ring.
void scatter(BoardShape& s, GenRandom& rng) {
    // Two draws may hit the same cell, so the board can lose fewer cells than this number.
    const int holes = rng.between(2, 4);
    for (int i = 0; i < holes; ++i) {
        s.set(rng.between(1, s.width - 2), rng.between(1, s.height - 3), false);
    }
}

void zigzag(BoardShape& s) {
    for (int c = 1; c < s.width; c += 2) {
        s.set(c, s.height - 1, false);
    }
}

}  // namespace

int BoardShape::cellCount() const {
    return static_cast<int>(std::count(cells.begin(), cells.end(), 1));
}

int BoardShape::spawnerRows() const {
    std::set<int> rows;
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            // has is false above the top row, so top cells count with no special case. Cells right
            // under the split band are left out: at height 8, row 2 is skipped and only row 7
            // counts.
            if (has(c, r) && !has(c, r + 1) && !(gapLow >= 0 && r + 1 == gapLow)) {
                rows.insert(r);
            }
        }
    }
    return static_cast<int>(rows.size());
}

BoardShape makeShape(const std::string& name, int width, int height, GenRandom& rng) {
    BoardShape s;
    s.name = name;
    s.width = width;
    s.height = height;
    s.symmetric = true;
    fill(s, true);
    if (name == "diamond") {
        diamond(s);
    } else if (name == "hourglass") {
        hourglass(s);
    } else if (name == "cross") {
        cross(s);
    } else if (name == "ring") {
        ring(s);
    } else if (name == "pillars") {
        pillars(s);
    } else if (name == "stairs") {
        stairs(s, rng);
        s.symmetric = false;
    } else if (name == "tee") {
        tee(s);
    } else if (name == "arch") {
        arch(s);
    } else if (name == "notch") {
        notch(s, rng);
        s.symmetric = false;
    } else if (name == "islands") {
        islands(s);
    } else if (name == "split") {
        split(s);
    } else if (name == "scatter") {
        scatter(s, rng);
        s.symmetric = false;
    } else if (name == "zigzag") {
        zigzag(s);
        // Odd columns mirror onto odd columns only when the width is odd: column 1 meets 5 for
        // width 7, but 6, which is not cut, for width 8.
        s.symmetric = width % 2 == 1;
    }
    // Exactly half still passes. The replacement is a fresh board, so no name, symmetry flag or
    // gap bounds carry over from the failed cut. A name that no branch matches arrives here uncut
    // and keeps that name.
    if (s.cellCount() < kMinFill * width * height) {
        BoardShape plain;
        plain.name = "rect";
        plain.width = width;
        plain.height = height;
        plain.symmetric = true;
        fill(plain, true);
        return plain;
    }
    return s;
}

}  // namespace bonbon::levelgen
