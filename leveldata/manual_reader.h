// The reader of the "manual" level dialect: a JSON object spelling out the board cell by
// cell, with piece type codes and colours as the board model has them. Holds no state; one
// reader serves any number of levels.
#pragma once

#include <string>

#include "base/result.h"
#include "leveldata/level_meta_builder.h"

namespace bonbon {

class LevelMetaBuilderManual : public ILevelMetaBuilder {
  public:
    // Reads, in order: colours and size, the time or move limit, score targets, game mode,
    // cells (by "mode"), pools, seed, and for Order levels the orders; then checks the result
    // with `checkLevelMeta`. Fails on a missing required key, a value of the wrong kind
    // (including a number with a decimal point), a position outside the board, or a
    // description the game could not play. Never throws.
    Status build(LevelMeta& meta, const nlohmann::json& js) override;

    // Fills one cell from a cell object (`where` names it in messages): the presence of
    // "isCannon", whatever its value, makes it a spawner; "elements" are appended in order.
    Status initGrid(GridMeta& grid, const nlohmann::json& data, const std::string& where) const;

    // One piece from an element object: "color" and "type" where present, else 0;
    // `slashCount` stays 1.
    Result<ElementMeta> createElement(const nlohmann::json& meta, const std::string& where) const;

  private:
    Status readLimits(LevelMeta& meta, const nlohmann::json& js) const;
    Status readGrids(LevelMeta& meta, const nlohmann::json& js) const;
    Status readPools(LevelMeta& meta, const nlohmann::json& js) const;
    Status readOrders(LevelMeta& meta, const nlohmann::json& js) const;
    // The "col" and "row" of a cell or pool entry, which must be an object and lie on the board.
    Result<Vector2Int> readPosition(const LevelMeta& meta, const nlohmann::json& obj,
                                    const std::string& where) const;
};

}  // namespace bonbon
