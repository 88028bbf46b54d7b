/*
 * Turns a level description into one JSON object without changing the description. Small helpers
 * shape points, optional lists, pieces and cells, and the main function assembles their results.
 * Keys come out in the order they are first assigned, because `ordered_json` keeps insertion
 * order, so moving an assignment changes the output.
 */
#include "leveldata/level_meta_json.h"

namespace bonbon {
namespace {

using nlohmann::ordered_json;

ordered_json position(Vector2Int p) {
    return ordered_json::array({p.x, p.y});
}

template <typename T>
ordered_json optionalList(const std::optional<std::vector<T>>& list) {
    // An absent list becomes null, while one that is present but empty becomes [].
    return list ? ordered_json(*list) : ordered_json(nullptr);
}

ordered_json elementsJson(const std::vector<ElementMeta>& elements) {
    // Starts as an array, since a default-constructed value would come out as null when there are
    // no pieces.
    ordered_json out = ordered_json::array();
    for (const ElementMeta& e : elements) {
        out.push_back({{"type", e.type}, {"color", e.color}, {"slashCount", e.slashCount}});
    }
    return out;
}

ordered_json gridJson(const GridMeta& g) {
    ordered_json out;
    out["col"] = g.col;
    out["row"] = g.row;
    out["isCannon"] = g.isCannon;
    out["isExit"] = g.isExit;
    out["cannonOutput"] = optionalList(g.cannonOutput);
    out["elements"] = elementsJson(g.elements);
    // Both halves must be set; a cell with only one of them gets a null gate.
    if (g.pathNext_2 && g.pathDirection_2) {
        out["gate"] = {{"to", position(*g.pathNext_2)}, {"dir", position(*g.pathDirection_2)}};
    } else {
        out["gate"] = nullptr;
    }
    return out;
}

}  // namespace

ordered_json levelMetaToJson(const LevelMeta& meta) {
    ordered_json out;
    out["ingredientSpawnRate"] = meta.ingredientSpawnRate;
    out["ingredientMax"] = meta.ingredientMax;
    out["ingredientsType"] = meta.ingredientsType;
    out["ingredientsCount"] = meta.ingredientsCount;
    out["licoSpawnRate"] = meta.licoSpawnRate;
    out["licoMax"] = meta.licoMax;
    out["pepperMax"] = meta.pepperMax;
    out["pepperSpawnRate"] = meta.pepperSpawnRate;
    out["pepperInitTurns"] = meta.pepperInitTurns;
    out["mysteryCandyRate"] = meta.mysteryCandyRate;
    out["mysteryCandyMax"] = meta.mysteryCandyMax;
    out["chameleonRate"] = meta.chameleonRate;
    out["chameleonMax"] = meta.chameleonMax;
    out["mulockCandyRate"] = meta.mulockCandyRate;
    out["mulockCandyMax"] = meta.mulockCandyMax;
    out["isHard"] = meta.isHard;
    out["gameMode"] = meta.gameMode;
    out["moveLimit"] = meta.moveLimit;
    out["timeLimit"] = meta.timeLimit;
    // A negative value leaves the key out altogether instead of writing null.
    if (meta.timeBonusMax >= 0) {
        out["timeBonusMax"] = meta.timeBonusMax;
    }
    out["colorNum"] = meta.colorNum;
    out["scoreTargets"] = meta.scoreTargets;
    out["randomSeeds"] = meta.randomSeeds;
    out["width"] = meta.width;
    out["height"] = meta.height;

    ordered_json grids = ordered_json::array();
    // With height 3 the order is (0,0), (0,1), (0,2), (1,0); slots without a cell are passed over.
    for (int c = 0; c < meta.width; ++c) {
        for (int r = 0; r < meta.height; ++r) {
            if (const GridMeta* g = meta.grid(c, r)) {
                grids.push_back(gridJson(*g));
            }
        }
    }
    out["grids"] = std::move(grids);

    ordered_json portals = ordered_json::array();
    for (const PortalMeta& p : meta.portals) {
        // A portal from (1,2) to (3,4) becomes [[1,2],[3,4]].
        portals.push_back(ordered_json::array({position(p.entrance), position(p.exit)}));
    }
    out["portals"] = std::move(portals);

    ordered_json pools = ordered_json::array();
    // The loop below indexes `meta.pools` directly, so a list of any other size, such as an empty
    // one, gives [] instead of being read out of range.
    if (meta.pools.size() == static_cast<std::size_t>(meta.width * meta.height)) {
        for (int c = 0; c < meta.width; ++c) {
            for (int r = 0; r < meta.height; ++r) {
                // Column-major position: with height 9, column 2 and row 1 give 2 * 9 + 1 = 19.
                const auto& pool = meta.pools[static_cast<std::size_t>(c * meta.height + r)];
                if (!pool.empty()) {
                    pools.push_back({{"col", c}, {"row", r}, {"elements", elementsJson(pool)}});
                }
            }
        }
    }
    out["pools"] = std::move(pools);

    out["orderItem"] = optionalList(meta.orderItem);
    out["orderQuantity"] = optionalList(meta.orderQuantity);
    out["name"] = meta.name;
    out["levelIndex"] = meta.levelIndex;
    return out;
}

}  // namespace bonbon
