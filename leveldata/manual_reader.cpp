#include "leveldata/manual_reader.h"

#include <fmt/format.h>

#include "leveldata/json_fields.h"
#include "leveldata/meta_checks.h"

namespace bonbon {
namespace {

using nlohmann::json;
namespace jf = jsonfields;

// "mode" value for a file that lists every cell of the full rectangle.
constexpr int kModeFullRectangle = 1;

// The piece a cell without pieces gets: an ordinary piece of random colour.
constexpr ElementMeta kDefaultElement{};

// Appends a piece for every element object of the array `elements`, the "elements" of the
// object named `where`, to `out`.
Status appendElements(const LevelMetaBuilderManual& reader, const json& elements,
                      const std::string& where, std::vector<ElementMeta>& out) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        auto e = reader.createElement(elements[i], jf::entryName(where, "elements", i));
        if (!e) {
            return Error{e.error()};
        }
        out.push_back(e.value());
    }
    return {};
}

}  // namespace

Status LevelMetaBuilderManual::build(LevelMeta& meta, const json& js) {
    if (!js.is_object()) {
        return Error{fmt::format("the level must be a JSON object, not {}", jf::describe(js))};
    }
    // 1. Colours and size.
    for (auto [key, field] : {std::pair{"colorNum", &meta.colorNum},
                              std::pair{"width", &meta.width}, std::pair{"height", &meta.height}}) {
        auto v = jf::requireInt(js, key, "");
        if (!v) {
            return Error{v.error()};
        }
        *field = v.value();
    }
    // 2. Time or move limit.
    if (auto s = readLimits(meta, js); !s) {
        return s;
    }
    // 3. Score targets, one, two and three stars.
    auto targets = jf::arrayField(js, "scoreTargets", "", true);
    if (!targets) {
        return Error{targets.error()};
    }
    for (std::size_t i = 0; i < targets.value()->size(); ++i) {
        auto t = jf::asInt((*targets.value())[i], jf::entryName("", "scoreTargets", i));
        if (!t) {
            return Error{t.error()};
        }
        meta.scoreTargets.push_back(t.value());
    }
    // 4. Game mode, without conversion.
    auto mode = jf::requireInt(js, "gameMode", "");
    if (!mode) {
        return Error{mode.error()};
    }
    meta.gameMode = mode.value();
    // 5. Cells; 6. pools.
    if (auto s = readGrids(meta, js); !s) {
        return s;
    }
    if (auto s = readPools(meta, js); !s) {
        return s;
    }
    // 7. The one fixed seed, if any.
    auto seed = jf::optionalInt(js, "seed", "");
    if (!seed) {
        return Error{seed.error()};
    }
    if (seed.value()) {
        meta.randomSeeds.push_back(*seed.value());
    }
    // 8. Orders, for Order levels only.
    if (meta.gameMode == GameMode::Order) {
        if (auto s = readOrders(meta, js); !s) {
            return s;
        }
    }
    return checkLevelMeta(meta);
}

// A time limit, when given, wins: the move limit is then not read at all.
Status LevelMetaBuilderManual::readLimits(LevelMeta& meta, const json& js) const {
    if (js.contains("timeLimit")) {
        auto t = jf::requireInt(js, "timeLimit", "");
        if (!t) {
            return Error{t.error()};
        }
        meta.timeLimit = t.value();
        return {};
    }
    auto m = jf::requireInt(js, "moveLimit", "");
    if (!m) {
        return Error{m.error()};
    }
    meta.moveLimit = m.value();
    return {};
}

// With "mode" 1 every slot of the rectangle is a cell and entries add to the cell they name
// (a cell named twice gathers the pieces of both, and the later entry decides "isCannon");
// cells left without pieces get the default piece last. Otherwise only the listed cells
// exist, a later entry replacing an earlier one, and each gets the default piece at once if
// it lists none.
Status LevelMetaBuilderManual::readGrids(LevelMeta& meta, const json& js) const {
    auto cells = jf::arrayField(js, "grids", "", true);
    if (!cells) {
        return Error{cells.error()};
    }
    auto mode = jf::optionalInt(js, "mode", "");
    if (!mode) {
        return Error{mode.error()};
    }
    if (auto s = checkBoardSize(meta.width, meta.height); !s) {
        return s;
    }
    meta.createGrids();
    const bool fullRectangle = mode.value().value_or(0) == kModeFullRectangle;
    if (fullRectangle) {
        for (int c = 0; c < meta.width; ++c) {
            for (int r = 0; r < meta.height; ++r) {
                GridMeta g;
                g.col = c;
                g.row = r;
                meta.slot(c, r) = std::move(g);
            }
        }
    }
    const json& list = *cells.value();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = jf::entryName("", "grids", i);
        const json& entry = list[i];
        auto pos = readPosition(meta, entry, where);
        if (!pos) {
            return Error{pos.error()};
        }
        const auto [c, r] = pos.value();
        if (fullRectangle) {
            if (auto s = initGrid(*meta.grid(c, r), entry, where); !s) {
                return s;
            }
            continue;
        }
        GridMeta g;
        g.col = c;
        g.row = r;
        if (auto s = initGrid(g, entry, where); !s) {
            return s;
        }
        if (g.elements.empty()) {
            g.elements.push_back(kDefaultElement);
        }
        meta.slot(c, r) = std::move(g);
    }
    if (fullRectangle) {
        for (auto& slot : meta.grids) {
            if (slot->elements.empty()) {
                slot->elements.push_back(kDefaultElement);
            }
        }
    }
    return {};
}

// Each pool replaces any earlier pool of the same cell.
Status LevelMetaBuilderManual::readPools(LevelMeta& meta, const json& js) const {
    auto pools = jf::arrayField(js, "pools", "", false);
    if (!pools) {
        return Error{pools.error()};
    }
    if (pools.value() == nullptr) {
        return {};
    }
    const json& list = *pools.value();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = jf::entryName("", "pools", i);
        const json& entry = list[i];
        auto pos = readPosition(meta, entry, where);
        if (!pos) {
            return Error{pos.error()};
        }
        auto elements = jf::arrayField(entry, "elements", where, true);
        if (!elements) {
            return Error{elements.error()};
        }
        std::vector<ElementMeta> pool;
        if (auto s = appendElements(*this, *elements.value(), where, pool); !s) {
            return s;
        }
        meta.pool(pos.value().x, pos.value().y) = std::move(pool);
    }
    return {};
}

// "orders": [[item, quantity], ...] into the two parallel lists.
Status LevelMetaBuilderManual::readOrders(LevelMeta& meta, const json& js) const {
    auto orders = jf::arrayField(js, "orders", "", true);
    if (!orders) {
        return Error{orders.error()};
    }
    std::vector<int> items;
    std::vector<int> quantities;
    const json& list = *orders.value();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = jf::entryName("", "orders", i);
        const json& entry = list[i];
        if (!entry.is_array() || entry.size() != 2) {
            return Error{
                fmt::format("{} must be [item, quantity], not {}", where, jf::describe(entry))};
        }
        auto item = jf::asInt(entry[0], where + " item");
        if (!item) {
            return Error{item.error()};
        }
        auto quantity = jf::asInt(entry[1], where + " quantity");
        if (!quantity) {
            return Error{quantity.error()};
        }
        items.push_back(item.value());
        quantities.push_back(quantity.value());
    }
    meta.orderItem = std::move(items);
    meta.orderQuantity = std::move(quantities);
    return {};
}

Result<Vector2Int> LevelMetaBuilderManual::readPosition(const LevelMeta& meta, const json& obj,
                                                        const std::string& where) const {
    if (auto s = jf::requireObject(obj, where); !s) {
        return Error{s.error()};
    }
    auto c = jf::requireInt(obj, "col", where);
    if (!c) {
        return Error{c.error()};
    }
    auto r = jf::requireInt(obj, "row", where);
    if (!r) {
        return Error{r.error()};
    }
    const std::string board = fmt::format("the {} x {} board", meta.width, meta.height);
    if (c.value() < 0 || c.value() >= meta.width) {
        return Error{jf::at(where, fmt::format("\"col\" {} is outside {}", c.value(), board))};
    }
    if (r.value() < 0 || r.value() >= meta.height) {
        return Error{jf::at(where, fmt::format("\"row\" {} is outside {}", r.value(), board))};
    }
    return Vector2Int{c.value(), r.value()};
}

Status LevelMetaBuilderManual::initGrid(GridMeta& grid, const json& data,
                                        const std::string& where) const {
    grid.isCannon = data.contains("isCannon");
    auto elements = jf::arrayField(data, "elements", where, false);
    if (!elements) {
        return Error{elements.error()};
    }
    if (elements.value() == nullptr) {
        return {};
    }
    return appendElements(*this, *elements.value(), where, grid.elements);
}

Result<ElementMeta> LevelMetaBuilderManual::createElement(const json& meta,
                                                          const std::string& where) const {
    if (auto s = jf::requireObject(meta, where); !s) {
        return Error{s.error()};
    }
    ElementMeta e;
    auto color = jf::optionalInt(meta, "color", where);
    if (!color) {
        return Error{color.error()};
    }
    auto type = jf::optionalInt(meta, "type", where);
    if (!type) {
        return Error{type.error()};
    }
    e.color = color.value().value_or(0);
    e.type = type.value().value_or(0);
    return e;
}

}  // namespace bonbon
