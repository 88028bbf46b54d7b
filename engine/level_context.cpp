#include "engine/level_context.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace bonbon {

namespace {

// How far (board units) a gate's target may sit from the neighbour in the gate's direction
// and still count as that neighbour, i.e. a gate that does not jump.
constexpr float kGateNeighbourTolerance = 0.1f;

std::string at(Vector2Int p) {
    return fmt::format("({0}, {1})", p.x, p.y);
}

}  // namespace

Status LevelContext::init() {
    if (meta == nullptr) {
        clearBoard();
        return Error{"no level description to start"};
    }
    width = meta->width;
    height = meta->height;
    colorNum = meta->colorNum;
    initStateData();
    return initBoardData();
}

void LevelContext::initStateData() {
    state = LevelStateID::Init;
    score = 0;
    combo = 0;
    moveCount = 0;
    timePass = 0.0f;
    timeGiven = 0.0f;
    timeLast = 0;
    overCode = OverCode::None;
    pause = false;
    triggingCoconut = false;
    propSelect.fill(false);
    targetsTotal.clear();
    targetsNow.clear();
    ingredToDrop.clear();
    spwanRequestQueue.clear();
    specsToTrig.clear();
    gridsToCheck.clear();
    chainsToSlash.clear();
    queueCoconut.clear();
    slashingCol.fill(false);
    slashingRow.fill(false);
    // A restart must start exactly like a first start, even in the middle of a sweep.
    triggingSpec = 0;
    possibleMove.clear();
    movingHead.clear();
    waitingBomb9.clear();
    mayArrive = true;
}

// Everything the links below rely on: a board within the sweep flags, a description of the
// same size, and portal and gate ends that name cells.
Status LevelContext::checkBoard() const {
    if (meta == nullptr) {
        return Error{"no level description to build the board from"};
    }
    if (width < 0 || height < 0 || width > MaxBoardCols || height > MaxBoardRows) {
        return Error{fmt::format("board {0} x {1} does not fit in {2} x {3}", width, height,
                                 MaxBoardCols, MaxBoardRows)};
    }
    if (meta->width != width || meta->height != height) {
        return Error{fmt::format("level description is {0} x {1} but the board is {2} x {3}",
                                 meta->width, meta->height, width, height)};
    }
    if (meta->grids.size() != static_cast<std::size_t>(width * height)) {
        return Error{fmt::format("level description holds {0} cell slots for a {1} x {2} board",
                                 meta->grids.size(), width, height)};
    }
    for (std::size_t i = 0; i < meta->portals.size(); ++i) {
        const PortalMeta& p = meta->portals[i];
        if (meta->grid(p.entrance.x, p.entrance.y) == nullptr) {
            return Error{
                fmt::format("portal {0} entrance {1} is not a cell", i + 1, at(p.entrance))};
        }
        if (meta->grid(p.exit.x, p.exit.y) == nullptr) {
            return Error{fmt::format("portal {0} exit {1} is not a cell", i + 1, at(p.exit))};
        }
        if (p.entrance == p.exit) {
            return Error{fmt::format("portal {0} leads from {1} to itself", i + 1, at(p.entrance))};
        }
    }
    for (int col = 0; col < width; ++col) {
        for (int row = 0; row < height; ++row) {
            const GridMeta* g = meta->grid(col, row);
            if (g == nullptr || !g->pathNext_2) {
                continue;
            }
            const Vector2Int from{col, row};
            if (meta->grid(g->pathNext_2->x, g->pathNext_2->y) == nullptr) {
                return Error{fmt::format("gate at {0} target {1} is not a cell", at(from),
                                         at(*g->pathNext_2))};
            }
            if (!g->pathDirection_2) {
                return Error{fmt::format("gate at {0} has no direction", at(from))};
            }
        }
    }
    return {};
}

void LevelContext::clearBoard() {
    cells.clear();
    cannons.clear();
    exits.clear();
    gridSequence.clear();
    checkMoveSequence.clear();
    tmpGrids.clear();
    colorForRandom.clear();
    hasGate = false;
}

Status LevelContext::initBoardData() {
    // 0. Nothing is built from a description that cannot be linked.
    if (Status s = checkBoard(); !s) {
        clearBoard();
        return s;
    }

    // 1. A fresh, empty board. Lists that pointed at the old cells go with them.
    clearBoard();
    cells.resize(static_cast<std::size_t>(width * height));

    // 2. The cells, column by column; spawners and exits therefore in column-major order.
    for (int col = 0; col < width; ++col) {
        for (int row = 0; row < height; ++row) {
            const GridMeta* gm = meta->grid(col, row);
            if (gm == nullptr) {
                continue;
            }
            auto& slot = cells[static_cast<std::size_t>(col * height + row)];
            slot = std::make_unique<Grid>();
            Grid& g = *slot;
            g.col = col;
            g.row = row;
            g.isExit = gm->isExit;
            g.isCannon = gm->isCannon;
            g.pos = {gridToPoint(col), gridToPoint(row), 0.0f};
            if (g.isCannon) {
                cannons.push_back(&g);
            }
            if (g.isExit) {
                exits.push_back(&g);
            }
        }
    }

    // 3. Straight fall paths; a hole ends a path.
    for (int col = 0; col < width; ++col) {
        for (int row = 0; row + 1 < height; ++row) {
            Grid* lower = dataAtGrid(col, row);
            Grid* upper = dataAtGrid(col, row + 1);
            if (lower != nullptr && upper != nullptr) {
                upper->pathNext = lower;
                lower->pathPrev = upper;
            }
        }
    }

    // 4. Portals replace the straight links on both sides: the cell below the entrance no
    // longer pulls from it, and the cell above the exit no longer feeds it.
    for (const PortalMeta& p : meta->portals) {
        Grid* entrance = dataAtGrid(p.entrance);
        Grid* exit = dataAtGrid(p.exit);
        if (Grid* below = entrance->pathNext; below != nullptr && below->pathPrev == entrance) {
            below->pathPrev = nullptr;
        }
        if (Grid* above = exit->pathPrev; above != nullptr && above->pathNext == exit) {
            above->pathNext = nullptr;
        }
        entrance->pathNext = exit;
        entrance->portalOut = true;
        exit->pathPrev = entrance;
        exit->portalIn = true;
    }

    // 5. Gates. A gate whose target is not the neighbour in its direction jumps.
    hasGate = false;
    for (int col = 0; col < width; ++col) {
        for (int row = 0; row < height; ++row) {
            const GridMeta* gm = meta->grid(col, row);
            if (gm == nullptr || !gm->pathNext_2) {
                continue;
            }
            hasGate = true;
            Grid* g = dataAtGrid(col, row);
            Grid* target = dataAtGrid(*gm->pathNext_2);
            const Vector2Int dir = *gm->pathDirection_2;
            g->pathDirection_2 = dir;
            g->pathNext_2 = target;
            const float dx = target->pos.x - (g->pos.x + static_cast<float>(dir.x) * CellWidth);
            const float dy = target->pos.y - (g->pos.y + static_cast<float>(dir.y) * CellWidth);
            if (std::sqrt(dx * dx + dy * dy) > kGateNeighbourTolerance) {
                g->portalOut_2 = true;
                target->portalIn_2 = true;
            }
        }
    }

    // 6. Scan orders: top row first, left to right.
    for (int row = height - 1; row >= 0; --row) {
        std::vector<Grid*> line;
        for (int col = 0; col < width; ++col) {
            if (Grid* g = dataAtGrid(col, row)) {
                line.push_back(g);
                gridSequence.push_back(g);
            }
        }
        checkMoveSequence.push_back(std::move(line));
    }

    // 7. The palette is refilled when the generators are seeded (done by clearBoard above).
    return {};
}

int LevelContext::spawnRequestCountInQueue(int type) const {
    return static_cast<int>(
        std::count_if(spwanRequestQueue.begin(), spwanRequestQueue.end(),
                      [type](const SpawnRequest& r) { return r.type == type; }));
}

}  // namespace bonbon
