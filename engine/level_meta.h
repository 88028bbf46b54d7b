// The level description: what a level file says, whichever dialect it is written in.
// Readers fill it; the board setup and the level rules read it at every level start.
// Only the spawn pools change during play (spawners take their entries out).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/vector2int.h"

namespace bonbon {

// Game modes (values fixed by the level files).
namespace GameMode {
constexpr int ClassicMoves = 0;  // reach a score within a move limit
constexpr int LightUp = 1;       // clear all ice
constexpr int DropDown = 2;      // bring ingredients down to the exits
constexpr int Classic = 3;       // reach a score within a time limit
constexpr int Order = 4;         // collect ordered items
}  // namespace GameMode

// Order goal codes (values of `LevelMeta::orderItem`).
namespace OrderItem {
constexpr int Color1 = 1;
constexpr int Color2 = 2;
constexpr int Color3 = 3;
constexpr int Color4 = 4;
constexpr int Color5 = 5;
constexpr int Color6 = 6;
constexpr int Wrap = 7;
constexpr int Line = 8;
constexpr int Delux = 9;
constexpr int LineLine = 10;
constexpr int LineWrap = 11;
constexpr int LineDelux = 12;
constexpr int DeluxDelux = 13;
constexpr int WrapDelux = 14;
constexpr int WrapWrap = 15;
}  // namespace OrderItem

// One piece of the description.
struct ElementMeta {
    int color = 0;  // 1..6 fixed (and preset) colour; 0 a random colour drawn at creation
    int type = 0;   // piece type code
    int slashCount = 1;

    friend bool operator==(const ElementMeta&, const ElementMeta&) = default;
};

// One cell of the description.
struct GridMeta {
    std::vector<ElementMeta> elements;  // lowest layer first
    int col = 0;
    int row = 0;
    bool isCannon = false;
    bool isExit = false;
    std::optional<std::vector<int>> cannonOutput;  // type codes a spawner may emit
    // A gate: the position of its target cell and its direction. The target is named by
    // position; the board setup refuses a gate whose target is not a cell.
    std::optional<Vector2Int> pathNext_2;
    std::optional<Vector2Int> pathDirection_2;
};

// A portal: pieces leaving `entrance` downwards reappear in `exit`.
struct PortalMeta {
    Vector2Int entrance;
    Vector2Int exit;

    friend bool operator==(const PortalMeta&, const PortalMeta&) = default;
};

// One level.
struct LevelMeta {
    int ingredientSpawnRate = 0;
    int ingredientMax = 0;
    std::vector<int> ingredientsType;
    std::vector<int> ingredientsCount;
    int licoSpawnRate = 0;
    int licoMax = 0;
    int pepperMax = 0;
    int pepperSpawnRate = 0;
    int pepperInitTurns = 0;
    int mysteryCandyRate = 0;
    int mysteryCandyMax = 0;
    int chameleonRate = 0;
    int chameleonMax = 0;
    int mulockCandyRate = 0;
    int mulockCandyMax = 0;
    bool isHard = false;
    int gameMode = GameMode::ClassicMoves;
    int moveLimit = 0;
    int timeLimit = 0;
    // Timed levels: the seconds the time pieces may give back in all, so that the clock runs
    // out at any pace; -1: no bound.
    int timeBonusMax = -1;
    int colorNum = 6;
    std::vector<int> scoreTargets;
    std::vector<int> randomSeeds;
    int width = 0;
    int height = 0;
    // Cells indexed column-major (col * height + row); an empty slot is a hole.
    std::vector<std::optional<GridMeta>> grids;
    std::vector<PortalMeta> portals;
    // Spawn pools, same indexing as `grids`; empty when the dialect has none.
    std::vector<std::vector<ElementMeta>> pools;
    std::optional<std::vector<int>> orderItem;
    std::optional<std::vector<int>> orderQuantity;
    std::string name;
    int levelIndex = 0;

    bool inside(int col, int row) const {
        return col >= 0 && row >= 0 && col < width && row < height;
    }
    // Creates `grids` (all holes) and `pools` (all empty) once width and height are set.
    void createGrids() {
        grids.assign(static_cast<std::size_t>(width * height), std::nullopt);
        pools.assign(static_cast<std::size_t>(width * height), {});
    }
    // The cell at (col, row), or null for a hole or a position outside the board.
    GridMeta* grid(int col, int row) {
        if (!inside(col, row) || grids.empty()) {
            return nullptr;
        }
        auto& s = slot(col, row);
        return s ? &*s : nullptr;
    }
    const GridMeta* grid(int col, int row) const {
        if (!inside(col, row) || grids.empty()) {
            return nullptr;
        }
        const auto& s = grids[static_cast<std::size_t>(col * height + row)];
        return s ? &*s : nullptr;
    }
    std::optional<GridMeta>& slot(int col, int row) {
        return grids[static_cast<std::size_t>(col * height + row)];
    }
    std::vector<ElementMeta>& pool(int col, int row) {
        return pools[static_cast<std::size_t>(col * height + row)];
    }
};

}  // namespace bonbon
