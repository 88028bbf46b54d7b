/*
 * Turns a parsed cc1 level file into a `LevelMeta`, stopping at the first fault and leaving what
 * was already written in `meta`. `build` reads the settings first, then measures the rectangle of
 * real cells, sizes the board, fills it, and last resolves portals and gates against the filled
 * cells. A cell string becomes a `CodeSet`, from which fixed tables pick at most one piece per
 * layer, bottom to top. `TileMap` keeps pointers into the JSON, so the document has to outlive it
 * and stay unchanged meanwhile.
 */
#include "leveldata/cc1_reader.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/log.h"
#include "engine/element_type.h"
#include "leveldata/json_fields.h"
#include "leveldata/meta_checks.h"

namespace bonbon {
namespace {

using nlohmann::json;

namespace Core = ElementTypeCore;
namespace Type = ElementType;

// Cell codes: roles and layer markers.
constexpr int kCodeSpecial = 2;     // "002": a coloured piece, its kind by 991..993
constexpr int kCodeIce1 = 3;        // "003"
constexpr int kCodeIce2 = 4;        // "004"
constexpr int kCodeSpawner = 5;     // "005"
constexpr int kCodeExit = 10;       // "010"
constexpr int kCodeRowMark = 991;   // with "002": a row piece
constexpr int kCodeColMark = 992;   // with "002": a column piece
constexpr int kCodeWrapMark = 993;  // with "002": a wrapped piece
constexpr int kCodeLength = 3;

// The spawner's output codes, in the order their types enter `cannonOutput`.
struct SpawnOutput {
    int code;
    int type;
};
// Table order, not the order in the cell string, decides the output: "005028026" gives Base first,
// then Licorice.
constexpr SpawnOutput kSpawnOutputs[] = {
    {26, Core::Base}, {27, Type::Drop}, {28, Type::Licorice}, {29, Type::Pepper}, {30, Type::Key},
};

// Colour codes; the first present wins.
struct ColourCode {
    int code;
    int color;
};
// The colour does not follow the code's size: 55 gives 5 but 57 gives 1. A cell holding both gets
// 5, because 55 is listed first.
constexpr ColourCode kColourCodes[] = {
    {55, 5}, {56, 6}, {57, 1}, {58, 2}, {59, 3}, {60, 4},
};

// A layer's piece: the first code present in the table's order decides.
struct LayerPiece {
    int code;
    int type;
    int slashCount;
    // When false, the piece is stored with colour 0 even if the cell also holds a colour code.
    bool coloured;
};
// Row order is a priority: a cell with both "045" and "009" becomes a row piece, since 45 is
// listed earlier. Several codes may share a type, as 43 and 61 do. Codes have to stay below 1000,
// the size of `CodeSet`, because `test` throws beyond it.
constexpr LayerPiece kMiddleLayer[] = {
    {45, Core::Row, 1, true},           {46, Core::Col, 1, true},
    {47, Core::Wrap, 1, true},          {49, Core::Fish, 1, true},
    {44, Core::Delux, 1, false},        {43, Core::Coconut, 1, false},
    {61, Core::Coconut, 1, false},      {33, Type::Chameleon, 1, false},
    {35, Type::Cakebomb, 2, false},     {36, Core::Base, 1, false},
    {53, Type::Choco, 1, false},        {32, Type::Gift, 1, true},
    {7, Type::Block, 1, false},         {19, Type::MultiBlock, 1, false},
    {20, Type::MultiBlock, 2, false},   {21, Type::MultiBlock, 3, false},
    {22, Type::MultiBlock, 4, false},   {23, Type::MultiBlock, 5, false},
    {54, Type::FlowerBlock, 3, false},  {9, Type::Choco, 1, false},
    {17, Type::Licorice, 1, false},     {18, Type::Pepper, 1, true},
    {24, Type::ChocoCreator, 1, false}, {52, Type::Lucky, 1, true},
    {48, Type::Drop, 1, false},         {51, Type::Key, 1, true},
};
// The lock comes before everything else, and the mulocks run from most hits to fewest, so a cell
// with both "038" and "042" gets the five-hit one.
constexpr LayerPiece kTopLayer[] = {
    {8, Type::Lock, 1, false},    {25, Type::Marm, 1, false},   {42, Type::Mulock, 5, false},
    {41, Type::Mulock, 4, false}, {40, Type::Mulock, 3, false}, {39, Type::Mulock, 2, false},
    {38, Type::Mulock, 1, false},
};

// "Seed Pool" and "Numbers Pool" list their seeds directly; other modes nest them.
constexpr std::string_view kFlatSeedModes[] = {"Seed Pool", "Numbers Pool"};

// A pepper countdown of 0 in a file means this many moves.
constexpr int kDefaultPepperTurns = 5;

// Gate direction codes 0..3: up, right, down, left in board terms.
constexpr Vector2Int kGateDirections[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// ---- Reading JSON values without trusting them --------------------------------------------

using jsonfields::asInt;
using jsonfields::describe;

// A value's shape for messages about structure: arrays by their length.
std::string shapeOf(const json& value) {
    // `describe` says only "an array", which would not help where the fault is a wrong number of
    // entries; this gives "an array of 3" instead.
    return value.is_array() ? fmt::format("an array of {}", value.size()) : describe(value);
}

// Wrapping the text in a JSON string lets `describe` add the quotes, escape odd characters and
// shorten long cells.
std::string quoteCell(std::string_view cell) {
    return describe(json(std::string(cell)));
}

// Null means that the key is absent or `obj` is not an object. A key whose value is JSON null
// still returns a pointer, which `readGameMode` relies on. The pointer refers into `obj`.
const json* find(const json& obj, std::string_view key) {
    if (!obj.is_object()) {
        return nullptr;
    }
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Reads the integer under `key` into `out`; an absent key fails only when `required`.
Status readInt(const json& obj, std::string_view key, int& out, bool required,
               std::string_view where = {}) {
    // `out` is written only on success with the key present, so an optional setting keeps the
    // value the caller had in it.
    auto v = jsonfields::optionalInt(obj, key, where);
    if (!v) {
        return Error{v.error()};
    }
    // The outer `value()` unwraps the result; the optional inside it is empty when the key is
    // absent.
    if (v.value()) {
        out = *v.value();
    } else if (required) {
        return Error{fmt::format("{} is missing", jsonfields::name(where, key))};
    }
    return {};
}

// The array under `key`, or null when it is absent and not `required`.
Result<const json*> readArray(const json& obj, std::string_view key, bool required) {
    return jsonfields::arrayField(obj, key, "", required);
}

// Appends every entry of the integer array `list` (named `what`) to `out`.
Status appendInts(const json& list, std::string_view what, std::vector<int>& out) {
    if (!list.is_array()) {
        return Error{fmt::format("{} must be an array, not {}", what, describe(list))};
    }
    // Entries are appended as they are checked, so a fault at index 2 leaves entries 0 and 1 in
    // `out`. The callers here pass the error on and give up the build.
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto v = asInt(list[i], fmt::format("{}[{}]", what, i));
        if (!v) {
            return Error{v.error()};
        }
        out.push_back(v.value());
    }
    return {};
}

// ---- Top-level settings --------------------------------------------------------------------

// The optional spawn settings and the fields they fill.
struct IntKey {
    const char* key;
    // A pointer to member lets one loop fill differently named fields; a new integer setting needs
    // just a new row in the table.
    int LevelMeta::*field;
};
constexpr IntKey kSpawnKeys[] = {
    {"licoriceSpawn", &LevelMeta::licoSpawnRate},
    {"licoriceMax", &LevelMeta::licoMax},
    {"pepperCandyMax", &LevelMeta::pepperMax},
    {"pepperCandySpawn", &LevelMeta::pepperSpawnRate},
    {"pepperCandyExplosionTurns", &LevelMeta::pepperInitTurns},
    {"mysteryCandySpawn", &LevelMeta::mysteryCandyRate},
    {"mysteryCandyMax", &LevelMeta::mysteryCandyMax},
    {"chameleonCandySpawn", &LevelMeta::chameleonRate},
    {"chameleonCandyMax", &LevelMeta::chameleonMax},
    {"mulockCandySpawn", &LevelMeta::mulockCandyRate},
    {"mulockCandyMax", &LevelMeta::mulockCandyMax},
};

Status readSpawnKeys(LevelMeta& meta, const json& js) {
    for (const auto& k : kSpawnKeys) {
        // `readInt` does not report whether the key was there, so this is noted separately.
        // Without it, a field that is 0 because the file lacks the key would also be turned into
        // the default.
        const bool present = find(js, k.key) != nullptr;
        if (auto s = readInt(js, k.key, meta.*(k.field), false); !s) {
            return s;
        }
        // Only a 0 written in the file becomes 5 moves; other values, negative ones included, are
        // kept as read.
        if (present && k.field == &LevelMeta::pepperInitTurns && meta.pepperInitTurns == 0) {
            log::info("pepper Turns 0");
            meta.pepperInitTurns = kDefaultPepperTurns;
        }
    }
    return {};
}

// "randomConfig": {"mode": "Seed Pool", "seedPool": [7, 8]} or, for any other mode,
// {"mode": "...", "seedPool": [[_, [7, 8]], ...]}.
Status readRandomConfig(LevelMeta& meta, const json& js) {
    const json* config = find(js, "randomConfig");
    // The key is optional, and without it the seed list is left as it was.
    if (config == nullptr) {
        return {};
    }
    if (!config->is_object()) {
        return Error{fmt::format("\"randomConfig\" must be an object, not {}", describe(*config))};
    }
    const json* mode = find(*config, "mode");
    if (mode == nullptr) {
        return Error{"\"randomConfig\": \"mode\" is missing"};
    }
    // `get_ref` below throws on a value that is not a string, so the type has to be settled first.
    if (!mode->is_string()) {
        return Error{
            fmt::format("\"randomConfig\": \"mode\" must be a string, not {}", describe(*mode))};
    }
    const json* pool = find(*config, "seedPool");
    if (pool == nullptr) {
        return Error{"\"randomConfig\": \"seedPool\" is missing"};
    }
    const std::string& modeName = mode->get_ref<const std::string&>();
    // The mode name only selects the shape of the pool. A name not listed here is no error; its
    // pool is read in the nested form.
    for (std::string_view flat : kFlatSeedModes) {
        if (modeName == flat) {
            return appendInts(*pool, "\"randomConfig\": \"seedPool\"", meta.randomSeeds);
        }
    }
    if (!pool->is_array() || pool->empty()) {
        return Error{fmt::format(
            "\"randomConfig\": \"seedPool\" must be an array holding [_, [seeds]], not {}",
            shapeOf(*pool))};
    }
    // Only the pool's first entry is used, and its own first value is not looked at: [[1, [7, 8]],
    // [2, [9]]] gives the seeds 7 and 8.
    const json& first = (*pool)[0];
    if (!first.is_array() || first.size() < 2) {
        return Error{
            fmt::format("\"randomConfig\": \"seedPool\"[0] must be an array [_, [seeds]], not {}",
                        shapeOf(first))};
    }
    return appendInts(first[1], "\"randomConfig\": \"seedPool\"[0][1]", meta.randomSeeds);
}

// "_itemsToOrder": [{"item": 3, "quantity": 20}, ...].
Status readOrders(LevelMeta& meta, const json& js) {
    auto items = readArray(js, "_itemsToOrder", true);
    if (!items) {
        return Error{items.error() + " (an \"Order\" level needs it)"};
    }
    // Created before the loop, so an "Order" level with an empty list still has both lists,
    // present but empty.
    meta.orderItem.emplace();
    meta.orderQuantity.emplace();
    const json& list = *items.value();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = fmt::format("\"_itemsToOrder\"[{}]", i);
        if (!list[i].is_object()) {
            return Error{fmt::format("{} must be an object, not {}", where, describe(list[i]))};
        }
        // Both numbers are read into locals before either is stored. That keeps the two lists
        // equally long even when "quantity" is faulty, so index i in both means the same order.
        int item = 0;
        int quantity = 0;
        if (auto s = readInt(list[i], "item", item, true, where); !s) {
            return s;
        }
        if (auto s = readInt(list[i], "quantity", quantity, true, where); !s) {
            return s;
        }
        // The file's item 1 is stored as 5, while an item such as 9 passes through unchanged.
        meta.orderItem->push_back(LevelMetaBuilderCC1::orderToColor(item));
        meta.orderQuantity->push_back(quantity);
    }
    return {};
}

Status readDropDown(LevelMeta& meta, const json& js) {
    // Added to the messages for the three required keys, so the reader of the message learns why a
    // key that other modes can omit is needed here.
    constexpr std::string_view needs = " (a \"Drop down\" level needs it)";
    if (auto s = readInt(js, "ingredientSpawnDensity", meta.ingredientSpawnRate, true); !s) {
        return Error{s.error() + std::string(needs)};
    }
    if (auto s = readInt(js, "numIngredientsOnScreen", meta.ingredientMax, true); !s) {
        return Error{s.error() + std::string(needs)};
    }
    auto counts = readArray(js, "ingredients", true);
    if (!counts) {
        return Error{counts.error() + std::string(needs)};
    }
    const json& list = *counts.value();
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto count = asInt(list[i], fmt::format("\"ingredients\"[{}]", i));
        if (!count) {
            return Error{count.error()};
        }
        // The position in the list is the ingredient's type, and entries of zero or less are
        // dropped: [2, 0, 1] gives the types 0 and 2 with the counts 2 and 1. The two lists grow
        // together.
        if (count.value() > 0) {
            meta.ingredientsType.push_back(static_cast<int>(i));
            meta.ingredientsCount.push_back(count.value());
        }
    }
    return {};
}

// "gameModeName" and the keys of its mode; null or an unknown name is "Classic moves".
Status readGameMode(LevelMeta& meta, const json& js) {
    // The key itself is required even though its value may be null.
    const json* name = find(js, "gameModeName");
    if (name == nullptr) {
        return Error{"\"gameModeName\" is missing"};
    }
    // For null, as for a name matching no branch below, `gameMode` is not assigned and keeps the
    // value `meta` came with.
    if (name->is_null()) {
        return {};
    }
    if (!name->is_string()) {
        return Error{
            fmt::format("\"gameModeName\" must be a string or null, not {}", describe(*name))};
    }
    const std::string& mode = name->get_ref<const std::string&>();
    if (mode == "Classic moves") {
        meta.gameMode = GameMode::ClassicMoves;
    } else if (mode == "Classic") {
        meta.gameMode = GameMode::Classic;
        if (auto s = readInt(js, "timeLimit", meta.timeLimit, true); !s) {
            return Error{s.error() + " (a \"Classic\" level needs it)"};
        }
        if (auto s = readInt(js, "timeBonusMax", meta.timeBonusMax, false); !s) {
            return s;
        }
        // A timed level has no move limit, so this overrides a "moveLimit" from the file. It works
        // because `build` reads that key before calling here.
        meta.moveLimit = 0;
    } else if (mode == "Drop down") {
        meta.gameMode = GameMode::DropDown;
        return readDropDown(meta, js);
    } else if (mode == "Light up") {
        meta.gameMode = GameMode::LightUp;
    } else if (mode == "Order") {
        meta.gameMode = GameMode::Order;
        return readOrders(meta, js);
    }
    return {};
}

// ---- The tile map ---------------------------------------------------------------------------

// The tile map's rows as checked arrays of strings, and its trimmed rectangle.
struct TileMap {
    // Borrowed pointers to the rows, in file order with the top row first.
    std::vector<const json*> rows;
    // The minimums start at the largest int and the maximums at -1, so the first cell found sets
    // all four. `empty` relies on `maxCol` staying -1 until then.
    int minCol = std::numeric_limits<int>::max();
    int maxCol = -1;
    int minRow = std::numeric_limits<int>::max();  // board rows, 0 = the map's last row
    int maxRow = -1;

    int rowCount() const { return static_cast<int>(rows.size()); }
    bool empty() const { return maxCol < 0; }
    // The map row (position in "tileMap") of board row `row`.
    int mapRow(int row) const { return rowCount() - 1 - minRow - row; }
};

// The entry has to be known to be a string, since `get_ref` throws otherwise. Only exactly "000"
// is a hole; "000000" counts as a cell, and `readGrid` uses the same test.
bool isHole(const json& entry) {
    return entry.get_ref<const std::string&>() == "000";
}

// Steps 5 and 6: checks the map's shape and measures the rectangle holding every cell.
Result<TileMap> measureTileMap(const json& js) {
    auto map = readArray(js, "tileMap", true);
    if (!map) {
        return Error{map.error()};
    }
    TileMap tiles;
    const json& rows = *map.value();
    std::size_t longest = 0;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const json& row = rows[y];
        if (!row.is_array()) {
            return Error{fmt::format("\"tileMap\"[{}] must be an array of cell strings, not {}", y,
                                     describe(row))};
        }
        // Used for the log line only. Rows of different lengths pass here; `readTileMap` later
        // checks the rows inside the rectangle.
        longest = std::max(longest, row.size());
        tiles.rows.push_back(&row);
        // The file lists the top row first while board rows count up from the bottom: in a map of
        // 9 rows, y = 0 becomes j = 8.
        const int j = static_cast<int>(rows.size() - 1 - y);
        for (std::size_t x = 0; x < row.size(); ++x) {
            // Checked before the hole test, and for entries outside the final rectangle too, so
            // later code can take the strings without testing them again.
            if (!row[x].is_string()) {
                return Error{fmt::format("\"tileMap\"[{}][{}] must be a cell string, not {}", y, x,
                                         describe(row[x]))};
            }
            if (isHole(row[x])) {
                continue;
            }
            tiles.minCol = std::min(tiles.minCol, static_cast<int>(x));
            tiles.maxCol = std::max(tiles.maxCol, static_cast<int>(x));
            tiles.minRow = std::min(tiles.minRow, j);
            tiles.maxRow = std::max(tiles.maxRow, j);
        }
    }
    log::info("row:{0}, col:{1}", rows.size(), longest);
    // Without this, the untouched start values would give `build` a negative width and height.
    if (tiles.empty()) {
        return Error{"\"tileMap\" has no cell: every entry is \"000\""};
    }
    return tiles;
}

// Step 7: makes the cells of the trimmed rectangle, column by column, bottom row first.
Status readTileMap(LevelMeta& meta, const TileMap& tiles) {
    // `x` runs over columns of the untrimmed map, while `i` is already a row of the trimmed board.
    // Subtracting `minCol` brings the column into board terms.
    for (int x = tiles.minCol; x <= tiles.maxCol; ++x) {
        for (int i = 0; i < meta.height; ++i) {
            const int y = tiles.mapRow(i);
            const json& row = *tiles.rows[static_cast<std::size_t>(y)];
            // A row has to reach the rectangle's right edge, even where only holes would be
            // missing: with `maxCol` 7 it needs 8 entries. Rows above or below the rectangle are
            // not visited and may be shorter.
            if (static_cast<int>(row.size()) <= x) {
                return Error{
                    fmt::format("\"tileMap\"[{}] holds {} of the {} entries the board needs", y,
                                row.size(), tiles.maxCol + 1)};
            }
            const std::string& cell =
                row[static_cast<std::size_t>(x)].get_ref<const std::string&>();
            // This has to come before `readGrid`, because `codesOf` silently drops an unfinished
            // group at the end: "00504" would be read as a plain "005".
            if (cell.size() % kCodeLength != 0) {
                return Error{fmt::format(
                    "\"tileMap\"[{}][{}] (cell ({}, {})): cell string {} is not made of "
                    "three-digit codes (length {})",
                    y, x, x - tiles.minCol, i, quoteCell(cell), cell.size())};
            }
            auto grid = LevelMetaBuilderCC1::readGrid(cell);
            // A hole yields nothing, and its slot stays as `createGrids` left it. `readPosition`
            // later recognises holes by a null `grid`.
            if (grid) {
                grid->col = x - tiles.minCol;
                grid->row = i;
                meta.slot(grid->col, grid->row) = std::move(grid);
            }
        }
    }
    return {};
}

// A tile-map position [x, y] of a portal or gate, as a board position. `what` names the value;
// a position outside the trimmed board fails, and so does one that names a hole.
Result<Vector2Int> readPosition(const LevelMeta& meta, const TileMap& tiles, const json& value,
                                const std::string& what) {
    if (!value.is_array() || value.size() != 2) {
        return Error{
            fmt::format("{} must be a tile-map position [x, y], not {}", what, shapeOf(value))};
    }
    auto x = asInt(value[0], what + "[0]");
    if (!x) {
        return Error{x.error()};
    }
    auto y = asInt(value[1], what + "[1]");
    if (!y) {
        return Error{y.error()};
    }
    // Map rows run downwards, so the board's top row has the smallest map row. With 9 map rows,
    // `minRow` 2 and height 5, the accepted y values are 2 to 6.
    const int firstMapRow = tiles.mapRow(meta.height - 1);
    const int lastMapRow = tiles.mapRow(0);
    if (x.value() < tiles.minCol || x.value() > tiles.maxCol || y.value() < firstMapRow ||
        y.value() > lastMapRow) {
        return Error{
            fmt::format("{} [{}, {}] is outside the board (tile-map x {} to {}, y {} to {})", what,
                        x.value(), y.value(), tiles.minCol, tiles.maxCol, firstMapRow, lastMapRow)};
    }
    // The reverse of `mapRow`: in that same map, y = 6 gives (9 - 1 - 6) - 2 = 0, the bottom row,
    // and y = 2 gives 4, the top one. The range check above keeps both coordinates inside the
    // board.
    const Vector2Int cell{x.value() - tiles.minCol,
                          (tiles.rowCount() - 1 - y.value()) - tiles.minRow};
    // Works only after `readTileMap` has filled the slots. Callers may use the returned position
    // without a null check of their own.
    if (meta.grid(cell.x, cell.y) == nullptr) {
        return Error{fmt::format("{} [{}, {}] (cell ({}, {})) names a hole \"000\", not a cell",
                                 what, x.value(), y.value(), cell.x, cell.y)};
    }
    return cell;
}

// The entry `index` of "portals" or "gates", checked to be an array of `size` values.
Status checkShape(const json& entry, std::string_view key, std::size_t index, std::size_t size,
                  std::string_view shape) {
    // Once the size is confirmed, callers can index the entry directly; the constant `operator[]`
    // of a JSON array does no bounds check.
    if (!entry.is_array() || entry.size() != size) {
        return Error{
            fmt::format("\"{}\"[{}] must be {}, not {}", key, index, shape, shapeOf(entry))};
    }
    return {};
}

// "portals": [[[x1, y1], [x2, y2]], ...], entrance then exit.
Status readPortals(LevelMeta& meta, const TileMap& tiles, const json& js) {
    auto portals = readArray(js, "portals", false);
    if (!portals) {
        return Error{portals.error()};
    }
    // A successful result holding null means that the key is absent, which is fine for a level
    // without portals.
    if (portals.value() == nullptr) {
        return {};
    }
    const json& list = *portals.value();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto s = checkShape(list[i], "portals", i, 2, "a pair [[x1, y1], [x2, y2]]"); !s) {
            return s;
        }
        auto entrance = readPosition(meta, tiles, list[i][0], fmt::format("\"portals\"[{}][0]", i));
        if (!entrance) {
            return Error{entrance.error()};
        }
        auto exit = readPosition(meta, tiles, list[i][1], fmt::format("\"portals\"[{}][1]", i));
        if (!exit) {
            return Error{exit.error()};
        }
        // Stored only when both ends are valid, so `meta.portals` never receives half a pair.
        meta.portals.push_back({entrance.value(), exit.value()});
    }
    return {};
}

// "gates": [[[x1, y1], [x2, y2], [d]], ...]: a second path out of the first cell, towards the
// second, in direction d.
Status readGates(LevelMeta& meta, const TileMap& tiles, const json& js) {
    auto gates = readArray(js, "gates", false);
    if (!gates) {
        return Error{gates.error()};
    }
    if (gates.value() == nullptr) {
        return {};
    }
    const json& list = *gates.value();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto s = checkShape(list[i], "gates", i, 3, "a triple [[x1, y1], [x2, y2], [d]]"); !s) {
            return s;
        }
        auto from = readPosition(meta, tiles, list[i][0], fmt::format("\"gates\"[{}][0]", i));
        if (!from) {
            return Error{from.error()};
        }
        auto to = readPosition(meta, tiles, list[i][1], fmt::format("\"gates\"[{}][1]", i));
        if (!to) {
            return Error{to.error()};
        }
        const json& dir = list[i][2];
        // The direction is wrapped in an array of its own, [2] rather than 2, and a bare number is
        // refused.
        if (!dir.is_array() || dir.size() != 1) {
            return Error{
                fmt::format("\"gates\"[{}][2] must be a direction [d], not {}", i, shapeOf(dir))};
        }
        auto d = asInt(dir[0], fmt::format("\"gates\"[{}][2][0]", i));
        if (!d) {
            return Error{d.error()};
        }
        // The code is used as an index into `kGateDirections` below, so it has to be in range
        // before that.
        if (d.value() < 0 || d.value() >= static_cast<int>(std::size(kGateDirections))) {
            return Error{
                fmt::format("\"gates\"[{}][2]: direction {} is not 0 to 3 (up, right, down, left)",
                            i, d.value())};
        }
        // Not null, because `readPosition` has already refused holes.
        GridMeta* cell = meta.grid(from.value().x, from.value().y);
        // A cell has room for one such path, so when two gates start in the same cell, the later
        // entry replaces the earlier.
        cell->pathNext_2 = to.value();
        // Board rows count upwards, so code 0 (up) is {0, 1} and code 2 (down) is {0, -1}.
        cell->pathDirection_2 = kGateDirections[d.value()];
    }
    return {};
}

// ---- Cell strings --------------------------------------------------------------------------

void addElement(GridMeta& grid, int type, int slashCount) {
    // The 0 is the colour, the same value `getColor` returns when a cell has no colour code.
    grid.elements.push_back(ElementMeta{0, type, slashCount});
}

void addElementColor(const LevelMetaBuilderCC1::CodeSet& codes, GridMeta& grid, int type,
                     int slashCount) {
    grid.elements.push_back(ElementMeta{LevelMetaBuilderCC1::getColor(codes), type, slashCount});
}

// Adds the first piece of `layer` whose code is present; true when one was added.
template <std::size_t N>
bool addFirstOf(const LevelMetaBuilderCC1::CodeSet& codes, GridMeta& grid,
                const LayerPiece (&layer)[N]) {
    // The bit set no longer knows the order of the groups in the string, so the table alone
    // settles which piece wins.
    for (const auto& p : layer) {
        if (codes.test(static_cast<std::size_t>(p.code))) {
            if (p.coloured) {
                addElementColor(codes, grid, p.type, p.slashCount);
            } else {
                addElement(grid, p.type, p.slashCount);
            }
            return true;
        }
    }
    return false;
}

// Bottom layer: ice of one or two hits.
void add0(const LevelMetaBuilderCC1::CodeSet& codes, GridMeta& grid) {
    // When both codes are present, the one-hit ice wins and only one piece is added.
    if (codes.test(kCodeIce1)) {
        addElement(grid, Type::Ice, 1);
    } else if (codes.test(kCodeIce2)) {
        addElement(grid, Type::Ice, 2);
    }
}

// Middle layer: the table's first code present; "002" last, its kind set by 991..993.
void add1(const LevelMetaBuilderCC1::CodeSet& codes, GridMeta& grid) {
    // The table is tried first, and the call itself adds the piece; the "002" form applies only if
    // nothing was added. A cell with neither keeps an empty middle layer.
    if (addFirstOf(codes, grid, kMiddleLayer) || !codes.test(kCodeSpecial)) {
        return;
    }
    // Without a mark, "002" is a plain piece. "002057991" gives a row piece of colour 1; without
    // the "057" its colour would be 0. With several marks, row beats column and column beats
    // wrapped.
    int type = Core::Base;
    if (codes.test(kCodeRowMark)) {
        type = Core::Row;
    } else if (codes.test(kCodeColMark)) {
        type = Core::Col;
    } else if (codes.test(kCodeWrapMark)) {
        type = Core::Wrap;
    }
    addElementColor(codes, grid, type, 1);
}

// Top layer: lock, marmalade or a mulock of one to five hits.
void add2(const LevelMetaBuilderCC1::CodeSet& codes, GridMeta& grid) {
    // The result is ignored, since a cell without a top piece is normal.
    addFirstOf(codes, grid, kTopLayer);
}

}  // namespace

int LevelMetaBuilderCC1::orderToColor(int order) {
    // Entry 0 of the map only fills the gap that lets items index it directly. Item 3 becomes 6,
    // while 0, 7 and negative items are returned as they are, never used as an index.
    if (order >= 1 && order < static_cast<int>(orderColorMap.size())) {
        return orderColorMap[static_cast<std::size_t>(order)];
    }
    return order;
}

LevelMetaBuilderCC1::CodeSet LevelMetaBuilderCC1::codesOf(std::string_view cell) {
    CodeSet codes;
    // Steps by whole groups, so "002057" sets bits 2 and 57. Repeated groups collapse into one
    // bit, and one or two characters left at the end are not read.
    for (std::size_t i = 0; i + kCodeLength <= cell.size(); i += kCodeLength) {
        int code = 0;
        bool digits = true;
        for (std::size_t k = 0; k < kCodeLength; ++k) {
            const char c = cell[i + k];
            // For a group with other characters `code` is meaningless and may be negative, so the
            // flag decides whether it is used. Three digits reach at most 999, which always fits
            // the 1000 bits.
            digits = digits && c >= '0' && c <= '9';
            code = code * 10 + (c - '0');
        }
        if (digits) {
            codes.set(static_cast<std::size_t>(code));
        }
    }
    return codes;
}

// The same group rule as `codesOf`: `code` is present when some group of `cell` equals it.
bool LevelMetaBuilderCC1::hasElement(std::string_view cell, std::string_view code) {
    // A longer `code` such as "002057" would become two bits, and the test below would then accept
    // a cell holding either one.
    if (code.size() != kCodeLength) {
        return false;
    }
    // Comparing groups avoids matches across a boundary: "100200" contains the text "002", but its
    // groups are 100 and 200, so the answer is false.
    return (codesOf(cell) & codesOf(code)).any();
}

int LevelMetaBuilderCC1::getColor(const CodeSet& codes) {
    for (const auto& c : kColourCodes) {
        if (codes.test(static_cast<std::size_t>(c.code))) {
            return c.color;
        }
    }
    return 0;
}

std::optional<GridMeta> LevelMetaBuilderCC1::readGrid(std::string_view cell) {
    if (cell == "000") {
        return std::nullopt;
    }
    const CodeSet codes = codesOf(cell);
    GridMeta grid;
    if (codes.test(kCodeSpawner)) {
        grid.isCannon = true;
        // A spawner always gets a list, even an empty one when the cell names no output code.
        grid.cannonOutput.emplace();
        for (const auto& out : kSpawnOutputs) {
            if (codes.test(static_cast<std::size_t>(out.code))) {
                grid.cannonOutput->push_back(out.type);
            }
        }
    }
    // The calls append to the same `elements` list, so their order is the stacking order: ice,
    // then the middle piece, then the top cover.
    add0(codes, grid);
    add1(codes, grid);
    add2(codes, grid);
    // Independent of the pieces and of the spawner role, so one cell can be both spawner and exit.
    grid.isExit = codes.test(kCodeExit);
    return grid;
}

// Reads in the order of the file's keys: the hard flag, spawn settings, targets, seeds, move
// limit, mode, colours; then the tile map, portals and gates.
Status LevelMetaBuilderCC1::build(LevelMeta& meta, const json& js) {
    // `meta` should be freshly made: score targets, seeds, ingredients and portals are appended,
    // so a second build into the same object would add to the first one's lists.
    if (!js.is_object()) {
        return Error{fmt::format("the level must be a JSON object, not {}", describe(js))};
    }
    // 1. Defaults replaced below, then the hard flag the loader set.
    meta.colorNum = 6;
    // The real size is known only after the tile map is measured; a fault before that leaves 9 by
    // 9 in `meta`.
    meta.width = 9;
    meta.height = 9;
    const json* hard = find(js, "isHard");
    if (hard == nullptr) {
        return Error{"\"isHard\" is missing (the loader sets it)"};
    }
    if (!hard->is_boolean()) {
        return Error{fmt::format("\"isHard\" must be true or false, not {}", describe(*hard))};
    }
    meta.isHard = hard->get<bool>();

    // 2. Spawn settings, score targets, seeds, move limit.
    if (auto s = readSpawnKeys(meta, js); !s) {
        return s;
    }
    auto targets = readArray(js, "scoreTargets", true);
    if (!targets) {
        return Error{targets.error()};
    }
    if (auto s = appendInts(*targets.value(), "\"scoreTargets\"", meta.scoreTargets); !s) {
        return s;
    }
    if (auto s = readRandomConfig(meta, js); !s) {
        return s;
    }
    // Has to stay ahead of `readGameMode`, which sets the limit to 0 for a "Classic" level.
    if (auto s = readInt(js, "moveLimit", meta.moveLimit, false); !s) {
        return s;
    }

    // 3. The mode and its own keys; 4. the colours.
    if (auto s = readGameMode(meta, js); !s) {
        return s;
    }
    if (auto s = readInt(js, "numberOfColours", meta.colorNum, true); !s) {
        return s;
    }
    if (auto s = checkColorNum(meta.colorNum, "numberOfColours"); !s) {
        return s;
    }

    // 5.-7. The tile map, trimmed to its cells.
    auto tiles = measureTileMap(js);
    if (!tiles) {
        return Error{tiles.error()};
    }
    const TileMap& t = tiles.value();
    // Both ends are included: columns 1 to 7 make a width of 7.
    meta.width = t.maxCol - t.minCol + 1;
    meta.height = t.maxRow - t.minRow + 1;
    log::info("valid row:{0},{1}, valid col:{2},{3}", t.minRow, t.maxRow, t.minCol, t.maxCol);
    // The size is checked before `createGrids`, so no cells are made for a board of a refused
    // size.
    if (auto s = checkBoardSize(meta.width, meta.height); !s) {
        return Error{"\"tileMap\": " + s.error()};
    }
    // Has to come after the width and height are set and before `readTileMap` writes into the
    // slots.
    meta.createGrids();
    if (auto s = readTileMap(meta, t); !s) {
        return s;
    }

    // 8. Portals and gates.
    if (auto s = readPortals(meta, t, js); !s) {
        return s;
    }
    if (auto s = readGates(meta, t, js); !s) {
        return s;
    }
    // Runs last, when the settings, cells, portals and gates are all in place, and its result is
    // the result of the build.
    return checkLevelMeta(meta);
}

}  // namespace bonbon
