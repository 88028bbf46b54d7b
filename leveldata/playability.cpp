/*
 * Collects everything that would keep a level from being won or played properly, instead of
 * stopping at the first fault as the readers' checks do. findPlayabilityProblems tests the board
 * size, looks for a cell, hands over to checkMode for what the game mode needs, and then judges
 * score targets and colours. The small predicates on a cell are run over the board through anyCell
 * and forEachCell. Only a bad board size ends the search early.
 */
#include "leveldata/playability.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <functional>

#include "engine/element_type.h"
#include "leveldata/meta_checks.h"

namespace bonbon {
namespace {

// Calls `f` for every cell of the board.
template <typename F>
void forEachCell(const LevelMeta& meta, F&& f) {
    for (int c = 0; c < meta.width; ++c) {
        for (int r = 0; r < meta.height; ++r) {
            if (const GridMeta* g = meta.grid(c, r)) {
                f(*g);
            }
        }
    }
}

// Visits the whole board even after a match, but `found ||` stops calling `pred` from then on. An
// empty board gives false.
template <typename P>
bool anyCell(const LevelMeta& meta, P&& pred) {
    bool found = false;
    forEachCell(meta, [&](const GridMeta& g) { found = found || pred(g); });
    return found;
}

// A spawner with no list serves every request, ingredients included.
bool mayEmitIngredients(const GridMeta& g) {
    if (!g.isCannon) {
        return false;
    }
    // A missing list and an empty one mean the same here. A list with entries must name Drop
    // itself, or the spawner does not count.
    if (!g.cannonOutput || g.cannonOutput->empty()) {
        return true;
    }
    return std::find(g.cannonOutput->begin(), g.cannonOutput->end(), ElementType::Drop) !=
           g.cannonOutput->end();
}

bool holdsIce(const GridMeta& g) {
    return std::any_of(g.elements.begin(), g.elements.end(),
                       [](const ElementMeta& e) { return e.type == ElementType::Ice; });
}

// The means each mode needs to be won.
void checkMode(const LevelMeta& meta, std::vector<std::string>& problems) {
    // Modes without a case, such as the one limited by moves, add no problem here.
    switch (meta.gameMode) {
        case GameMode::DropDown:
            if (!anyCell(meta, [](const GridMeta& g) { return g.isExit; })) {
                problems.push_back("ingredient level without an exit cell");
            }
            if (!anyCell(meta, mayEmitIngredients)) {
                problems.push_back("ingredient level without a spawner that may emit ingredients");
            }
            break;
        case GameMode::LightUp:
            if (!anyCell(meta, holdsIce)) {
                problems.push_back("ice level without ice");
            }
            break;
        case GameMode::Order:
            if (!meta.orderItem || meta.orderItem->empty()) {
                problems.push_back("order level without orders");
                // Leaves the switch before the loop below, which reads the order list and needs it
                // to exist.
                break;
            }
            // An item no removal or swap counts can never be collected.
            for (int item : *meta.orderItem) {
                if (item < OrderItem::Color1 || item > OrderItem::WrapWrap) {
                    problems.push_back(
                        fmt::format("order item {} is not an order goal code ({} to {})", item,
                                    OrderItem::Color1, OrderItem::WrapWrap));
                }
            }
            break;
        case GameMode::Classic:
            if (meta.timeLimit <= 0) {
                problems.push_back(
                    fmt::format("timed level without a time limit (timeLimit {})", meta.timeLimit));
            }
            break;
        default:
            break;
    }
}

}  // namespace

std::vector<std::string> findPlayabilityProblems(const LevelMeta& meta) {
    std::vector<std::string> problems;
    // The walks over the cells take width and height on trust, so a size out of range is reported
    // alone and nothing else is examined.
    if (auto s = checkBoardSize(meta.width, meta.height); !s) {
        problems.push_back(s.error());
        return problems;
    }
    if (!anyCell(meta, [](const GridMeta&) { return true; })) {
        problems.push_back("the board has no cell");
    }
    checkMode(meta, problems);
    const auto& t = meta.scoreTargets;
    // Looks for a neighbouring pair that fails to rise. 100, 200, 300 has none and passes; 100,
    // 200, 200 is caught at the second pair, as equal targets do not count as ascending. An empty
    // list passes this test and is caught by its size below.
    const bool ascending =
        std::adjacent_find(t.begin(), t.end(), std::greater_equal<>()) == t.end();
    if (t.size() != kStarTargets || !ascending) {
        problems.push_back(
            fmt::format("score targets [{}] are not three ascending numbers", fmt::join(t, ", ")));
    }
    // Narrower than the readers' range of 2 to 6: a level with two colours can be read but is
    // reported here.
    if (meta.colorNum < kMinPlayableColours || meta.colorNum > kMaxPlayableColours) {
        problems.push_back(fmt::format("colour count {} is outside {} to {}", meta.colorNum,
                                       kMinPlayableColours, kMaxPlayableColours));
    }
    return problems;
}

}  // namespace bonbon
