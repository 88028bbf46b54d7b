/*
 * Validates a finished level description and refuses it at the first fault found. checkLevelMeta
 * runs the whole sequence: board size, slot count, game mode, colour count, score targets, then
 * cells, cakes, pools and portals. The order matters, because the later checks index by column and
 * row and rely on the sizes tested before them. Every check returns either an empty success or an
 * Error with one line naming the place, and checkLevelMeta passes the first Error on unchanged. No
 * check changes the description or keeps state between calls.
 */
#include "leveldata/meta_checks.h"

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/element_type.h"

namespace bonbon {
namespace {

// The highest code checkElement accepts, in cells and pools alike. It follows the engine's own
// constant, so the range in the error message moves with it.
constexpr int kMaxTypeCode = MaxElementType;
constexpr int kWrap2Type = ElementTypeCore::Wrap2;
constexpr int kCakebombType = ElementType::Cakebomb;
// Colours: 0 random, 1..6 fixed.
constexpr int kMaxColour = 6;
// One colour would match again on every refill.
constexpr int kMinColorNum = 2;
constexpr int kMaxColorNum = 6;
// One, two and three stars.
constexpr std::size_t kMinScoreTargets = 3;

std::string position(Vector2Int p) {
    return fmt::format("({}, {})", p.x, p.y);
}

// Checks one piece; `where` names it ("cell (2, 3) piece 0").
Status checkElement(const ElementMeta& e, std::string_view where) {
    // Both ends are allowed: with a highest code of 25, types 0 and 25 pass while -1 and 26 fail.
    // The range is tested before the colour, so a piece with two faults is reported for its type.
    if (e.type < 0 || e.type > kMaxTypeCode) {
        return Error{fmt::format("{}: piece type {} is outside 0-{}", where, e.type, kMaxTypeCode)};
    }
    // This code lies inside the accepted range, so the test above lets it through and it needs a
    // refusal of its own.
    if (e.type == kWrap2Type) {
        return Error{fmt::format("{}: piece type {} (Wrap2) only arises in play", where, e.type)};
    }
    if (e.color < 0 || e.color > kMaxColour) {
        return Error{fmt::format("{}: colour {} is outside 0-{}", where, e.color, kMaxColour)};
    }
    return {};
}

// The index of the cell's cake piece, or -1.
int cakeIndex(const GridMeta& g) {
    // Returns the first match. checkCells has already refused a second cake piece in one cell by
    // the time checkCakes asks, so the first is the only one.
    for (std::size_t i = 0; i < g.elements.size(); ++i) {
        if (g.elements[i].type == kCakebombType) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Every cell, its pieces, and the cell's gate.
Status checkCells(const LevelMeta& meta) {
    // Walks column by column and treats a null cell as a hole in the board, which is allowed.
    // Returns at the first fault, so the message names the lowest column, and within it the lowest
    // row, that has one.
    for (int c = 0; c < meta.width; ++c) {
        for (int r = 0; r < meta.height; ++r) {
            const GridMeta* g = meta.grid(c, r);
            if (g == nullptr) {
                continue;
            }
            const std::string cell = fmt::format("cell ({}, {})", c, r);
            // A cell stores its own position besides the slot it lies in, and the two must agree.
            // A cell found at (2, 3) that says (3, 2) is refused.
            if (g->col != c || g->row != r) {
                return Error{
                    fmt::format("{}: the cell says it is at ({}, {})", cell, g->col, g->row)};
            }
            int cakes = 0;
            for (std::size_t i = 0; i < g->elements.size(); ++i) {
                if (auto s = checkElement(g->elements[i], fmt::format("{} piece {}", cell, i));
                    !s) {
                    return s;
                }
                // Counts on through the whole list instead of stopping at the second cake, so that
                // the message can give the full number.
                cakes += g->elements[i].type == kCakebombType ? 1 : 0;
            }
            if (cakes > 1) {
                return Error{
                    fmt::format("{}: holds {} cake pieces, a cell takes one", cell, cakes)};
            }
            // Unequal means exactly one of the two is set. After this test either both are present
            // or neither is, which is why the direction can be read below once the target is known
            // to exist.
            if (g->pathNext_2.has_value() != g->pathDirection_2.has_value()) {
                return Error{fmt::format("{}: a gate needs both a target and a direction", cell)};
            }
            if (g->pathNext_2) {
                const Vector2Int d = *g->pathDirection_2;
                // Accepts only a step of one along a single axis: (0, 1) and (-1, 0) pass, while
                // (0, 0), (1, 1) and (0, 2) fail.
                if (!((d.x == 0 && (d.y == 1 || d.y == -1)) ||
                      (d.y == 0 && (d.x == 1 || d.x == -1)))) {
                    return Error{
                        fmt::format("{}: gate direction {} is not one of up, right, down, left",
                                    cell, position(d))};
                }
                // The target comes straight from the description and may lie off the board, so
                // this lookup depends on grid giving null there as well as for a hole.
                if (meta.grid(g->pathNext_2->x, g->pathNext_2->y) == nullptr) {
                    return Error{fmt::format("{}: gate target {} is not a cell", cell,
                                             position(*g->pathNext_2))};
                }
            }
        }
    }
    return {};
}

// Joins the cakes as the level start does (rows top-down, columns left to right: an unjoined
// cake piece at (c, r) takes (c+1, r), (c, r-1) and (c+1, r-1)) and refuses a cake piece
// whose cake lacks a part.
Status checkCakes(const LevelMeta& meta) {
    // One flag for each board slot, set once a piece belongs to a cake. Slots run column by column
    // as c * height + r, so with a height of 9 the cell (2, 3) is slot 21.
    std::vector<bool> joined(static_cast<std::size_t>(meta.width * meta.height), false);
    auto index = [&](int c, int r) { return static_cast<std::size_t>(c * meta.height + r); };
    auto hasCake = [&](int c, int r) {
        const GridMeta* g = meta.grid(c, r);
        return g != nullptr && cakeIndex(*g) >= 0;
    };
    // The highest row number is the top. Scanning from there, the first unjoined piece met is the
    // upper left corner of its cake. For pieces at (3, 5), (4, 5), (3, 4) and (4, 4) the cake
    // starts at (3, 5) and marks the other three, so the scan passes over them later. Another scan
    // order would pair the pieces differently from the level start.
    for (int r = meta.height - 1; r >= 0; --r) {
        for (int c = 0; c < meta.width; ++c) {
            if (!hasCake(c, r) || joined[index(c, r)]) {
                continue;
            }
            joined[index(c, r)] = true;
            const Vector2Int parts[] = {{c + 1, r}, {c, r - 1}, {c + 1, r - 1}};
            for (const Vector2Int p : parts) {
                // Must come before the flag is read: for a corner in the last column or in row 0
                // the neighbour lies off the board, and index would then give a wrong slot or one
                // past the end.
                if (!hasCake(p.x, p.y)) {
                    return Error{fmt::format(
                        "cell ({}, {}): the cake starting here needs a cake piece at {}", c, r,
                        position(p))};
                }
                // Reached when cakes overlap. If (1, 5) has taken (2, 5), (1, 4) and (2, 4), a
                // cake starting at (0, 4) needs (1, 4) too and is refused.
                if (joined[index(p.x, p.y)]) {
                    return Error{
                        fmt::format("cell ({}, {}): the cake starting here needs the "
                                    "cake piece at {}, which another cake has taken",
                                    c, r, position(p))};
                }
                joined[index(p.x, p.y)] = true;
            }
        }
    }
    return {};
}

// No pools at all is valid. Otherwise there must be one pool for each board slot, in the same
// column by column order as the cells, because the loop below computes its index from column and
// row. A single pool may be empty.
Status checkPools(const LevelMeta& meta) {
    if (meta.pools.empty()) {
        return {};
    }
    if (meta.pools.size() != meta.grids.size()) {
        return Error{fmt::format("the spawn pools hold {} slots for a {} x {} board",
                                 meta.pools.size(), meta.width, meta.height)};
    }
    for (int c = 0; c < meta.width; ++c) {
        for (int r = 0; r < meta.height; ++r) {
            const auto& pool = meta.pools[static_cast<std::size_t>(c * meta.height + r)];
            for (std::size_t i = 0; i < pool.size(); ++i) {
                const std::string where = fmt::format("pool ({}, {}) piece {}", c, r, i);
                if (auto s = checkElement(pool[i], where); !s) {
                    return s;
                }
                if (pool[i].type == kCakebombType) {
                    return Error{fmt::format("{}: a cake piece cannot be spawned", where)};
                }
            }
        }
    }
    return {};
}

// Both ends of a portal must be existing cells, and different ones. Only entrance against entrance
// and exit against exit are compared between portals, so the exit of one may serve as the entrance
// of another and portals can be chained.
Status checkPortals(const LevelMeta& meta) {
    for (std::size_t i = 0; i < meta.portals.size(); ++i) {
        const PortalMeta& p = meta.portals[i];
        if (meta.grid(p.entrance.x, p.entrance.y) == nullptr) {
            return Error{
                fmt::format("portal {}: entrance {} is not a cell", i, position(p.entrance))};
        }
        if (meta.grid(p.exit.x, p.exit.y) == nullptr) {
            return Error{fmt::format("portal {}: exit {} is not a cell", i, position(p.exit))};
        }
        if (p.entrance == p.exit) {
            return Error{fmt::format("portal {}: entrance and exit are the same cell {}", i,
                                     position(p.entrance))};
        }
        // A cell has one way out and one way in: a second portal would take over the first
        // one's link and leave its other end pointing at a cell that no longer points back.
        for (std::size_t k = 0; k < i; ++k) {
            if (meta.portals[k].entrance == p.entrance) {
                return Error{
                    fmt::format("portal {}: entrance {} is already the entrance of portal {}", i,
                                position(p.entrance), k)};
            }
            if (meta.portals[k].exit == p.exit) {
                return Error{fmt::format("portal {}: exit {} is already the exit of portal {}", i,
                                         position(p.exit), k)};
            }
        }
    }
    return {};
}

}  // namespace

// Tests the two ends of the range only, which relies on the mode codes being consecutive from
// ClassicMoves to Order. A new mode must keep that run unbroken, and the list in the message must
// grow with it.
Status checkGameMode(int gameMode, std::string_view key) {
    if (gameMode < GameMode::ClassicMoves || gameMode > GameMode::Order) {
        return Error{fmt::format(
            "\"{}\" {} is not a game mode: 0 classic moves, 1 light up, 2 drop down, 3 timed, "
            "4 order",
            key, gameMode)};
    }
    return {};
}

Status checkColorNum(int colorNum, std::string_view key) {
    if (colorNum < kMinColorNum || colorNum > kMaxColorNum) {
        return Error{fmt::format("\"{}\" {} is outside {}-{} colours", key, colorNum, kMinColorNum,
                                 kMaxColorNum)};
    }
    return {};
}

Status checkBoardSize(int width, int height) {
    if (width < 1 || height < 1) {
        return Error{fmt::format("the board is {} x {}: it needs at least one column and one row",
                                 width, height)};
    }
    // Each side is tested by itself before anything is multiplied, so callers may compute width *
    // height after success: it is then at most 9 * 12 = 108.
    if (width > kMaxBoardWidth || height > kMaxBoardHeight) {
        return Error{fmt::format("the board is {} x {}: larger than {} x {}", width, height,
                                 kMaxBoardWidth, kMaxBoardHeight)};
    }
    return {};
}

// Needs no preparation by the caller, as it repeats the size, mode and colour tests a reader may
// have made earlier. The slot count must follow the size check, since the product is only known to
// be small and positive after it.
Status checkLevelMeta(const LevelMeta& meta) {
    if (auto s = checkBoardSize(meta.width, meta.height); !s) {
        return s;
    }
    if (meta.grids.size() != static_cast<std::size_t>(meta.width * meta.height)) {
        return Error{fmt::format("the cells hold {} slots for a {} x {} board", meta.grids.size(),
                                 meta.width, meta.height)};
    }
    if (auto s = checkGameMode(meta.gameMode, "gameMode"); !s) {
        return s;
    }
    if (auto s = checkColorNum(meta.colorNum, "colorNum"); !s) {
        return s;
    }
    // More than three targets pass here; findPlayabilityProblems is the stricter one and wants
    // exactly three.
    if (meta.scoreTargets.size() < kMinScoreTargets) {
        return Error{
            fmt::format("scoreTargets holds {} of the {} targets for one, two and three stars",
                        meta.scoreTargets.size(), kMinScoreTargets)};
    }
    // checkCells goes first because checkCakes assumes at most one cake piece in a cell. The loop
    // stops at the first failure, so a later check never sees a description an earlier one
    // refused.
    for (auto check : {checkCells, checkCakes, checkPools, checkPortals}) {
        if (auto s = check(meta); !s) {
            return s;
        }
    }
    return {};
}

}  // namespace bonbon
