// The reader of the "cc1" level-file dialect: named rule settings and a tile map of cell
// strings, each a run of three-digit codes (the cell's role, its pieces, their colour). The
// reader trims the tile map to the smallest rectangle holding every cell and turns its
// top-down rows into the board's bottom-up rows.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <bitset>
#include <optional>
#include <string_view>

#include "base/result.h"
#include "engine/level_meta.h"
#include "leveldata/level_meta_builder.h"

namespace bonbon {

class LevelMetaBuilderCC1 : public ILevelMetaBuilder {
  public:
    // Order colours: the file's colour item 1..6 as an `OrderItem` colour code.
    static constexpr std::array<int, 7> orderColorMap{0, 5, 1, 6, 3, 4, 2};

    // Fills `meta` from a parsed cc1 file (marked with "isHard" by the loader). Any fault
    // (a missing key, a value of the wrong kind, a bad cell string, a portal or gate that
    // leads nowhere) fails with a one-line message naming the key, entry and cell string.
    // Never throws.
    Status build(LevelMeta& meta, const nlohmann::json& js) override;

    // The order goal code of the file's item: colours 1..6 through `orderColorMap`, every
    // other code unchanged.
    static int orderToColor(int order);

    // The codes present in a cell string: one bit per three-digit group. The string's length
    // must be a multiple of 3; groups that are not three digits are ignored.
    using CodeSet = std::bitset<1000>;
    static CodeSet codesOf(std::string_view cell);

    // Whether `code` is one of the three-character groups of `cell`, counted from its start.
    static bool hasElement(std::string_view cell, std::string_view code);

    // The colour given by the colour codes, 0 (random) when none is present.
    static int getColor(const CodeSet& codes);

    // The cell a cell string describes, or nothing for the hole "000". The string's length
    // must already be known to be a multiple of 3.
    static std::optional<GridMeta> readGrid(std::string_view cell);
};

}  // namespace bonbon
