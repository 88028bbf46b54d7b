/*
 * Decides what a cleared gift turns into and puts it on the board. reset builds two weighted
 * tables, one for plain cells and one for gate cells, each held as a content list and a weight
 * list that run in parallel, plus their sum. When a gift is removed, onRemoveElement draws from
 * the table that fits its cell, creates the pieces and asks for new gifts. The tables depend on
 * the level's mode, so ctx().meta must be set before reset.
 */
#include "level/gift_logic.h"

#include "engine/element.h"
#include "engine/grid.h"
#include "level/choco_logic.h"
#include "level/level_logic.h"

namespace bonbon {

namespace {

// Weights of the gift contents.
namespace GiftWeight {
constexpr float Delux = 1.3f;
constexpr float Special = 5.6f;  // each of column, row and wrapped, with or without marmalade
constexpr float Pepper = 2.3f;
constexpr float Licorice = 2.3f;
constexpr float MultiBlock = 11.5f;
constexpr float Block = 2.3f;
constexpr float Choco = 5.6f;
constexpr float Fish = 2.3f;  // clear-the-ice levels only
}  // namespace GiftWeight

// Layers of a released multi-layer block: 1 to this many.
constexpr std::uint32_t GiftMultiBlockMaxLayers = 5;

}  // namespace

void GiftLogic::reset() {
    setupSpawnables();
    setupSpawnables_Belt();
}

void GiftLogic::addType(int type, float probability) {
    // The content and its weight are pushed together, because randomSpawn pairs the two lists by
    // index.
    types.push_back({1, {type, 0}});
    probabilitys.push_back(probability);
}

void GiftLogic::addType_Belt(int type, float probability) {
    types_Belt.push_back({1, {type, 0}});
    probabilitys_Belt.push_back(probability);
}

// Both entries carry the full weight, so the type comes up twice as often as one addType would
// make it: a colour bomb takes 1.3 plain and 1.3 under the lock type, 2.6 together.
void GiftLogic::addTypeLock(int type, float probability, int lockType) {
    addType(type, probability);
    types.push_back({2, {type, lockType}});
    probabilitys.push_back(probability);
}

void GiftLogic::setupSpawnables() {
    types.clear();
    probabilitys.clear();
    addTypeLock(ElementTypeCore::Delux, GiftWeight::Delux, ElementType::Marm);
    addTypeLock(ElementTypeCore::Col, GiftWeight::Special, ElementType::Marm);
    addTypeLock(ElementTypeCore::Row, GiftWeight::Special, ElementType::Marm);
    addTypeLock(ElementTypeCore::Wrap, GiftWeight::Special, ElementType::Marm);
    addType(ElementType::Pepper, GiftWeight::Pepper);
    addType(ElementType::Licorice, GiftWeight::Licorice);
    addType(ElementType::MultiBlock, GiftWeight::MultiBlock);
    addType(ElementType::Block, GiftWeight::Block);
    addType(ElementType::Choco, GiftWeight::Choco);
    if (ctx().meta->gameMode == GameMode::LightUp) {
        addTypeLock(ElementTypeCore::Fish, GiftWeight::Fish, ElementType::Marm);
    }
    // The total is summed from the list, so a changed weight needs no second edit. It comes to
    // about 60.2, or 64.8 with the two fish entries.
    probTotal = 0.0f;
    for (float p : probabilitys) {
        probTotal += p;
    }
}

void GiftLogic::setupSpawnables_Belt() {
    types_Belt.clear();
    probabilitys_Belt.clear();
    addType_Belt(ElementTypeCore::Delux, GiftWeight::Delux);
    addType_Belt(ElementTypeCore::Col, GiftWeight::Special);
    addType_Belt(ElementTypeCore::Row, GiftWeight::Special);
    addType_Belt(ElementTypeCore::Wrap, GiftWeight::Special);
    addType_Belt(ElementType::Pepper, GiftWeight::Pepper);
    addType_Belt(ElementType::Licorice, GiftWeight::Licorice);
    if (ctx().meta->gameMode == GameMode::LightUp) {
        addType_Belt(ElementTypeCore::Fish, GiftWeight::Fish);
    }
    // About 22.7 here, or 25.0 with the fish.
    probTotal_Belt = 0.0f;
    for (float p : probabilitys_Belt) {
        probTotal_Belt += p;
    }
}

// One draw from `randOther`, walked through the running sum of the weights.
const GiftContent& GiftLogic::randomSpawn(const Grid* grid) {
    const auto a = static_cast<float>(ctx().randOther.nextDouble());
    // A cell with a second path link uses the gate table; a null grid falls back to the plain one.
    const bool gate = grid != nullptr && grid->pathNext_2 != nullptr;
    const auto& contents = gate ? types_Belt : types;
    const auto& weights = gate ? probabilitys_Belt : probabilitys;
    const float total = gate ? probTotal_Belt : probTotal;
    if (contents.empty()) {
        // The tables are built at every level start; before that a gift holds nothing.
        static const GiftContent nothing;
        return nothing;
    }
    float sum = 0.0f;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        sum += weights[i];
        // In the gate table, a draw of 0.5 gives 0.5 * 22.7 = 11.35; the sums run 1.3, 6.9, 12.5,
        // so the third entry, Row, is returned.
        if (a * total < sum) {
            return contents[i];
        }
    }
    // A draw just under 1 can round to 1.0f as a float, and then no sum is greater than the
    // product; the last entry takes that case.
    return contents.back();
}

void GiftLogic::onLevelStart() {
    common->spawns.giftTopUp();
}

void GiftLogic::onMoveCountAdd() {
    common->spawns.giftMoveCountAdd();
}

// The content goes into the gift's cell, layered by order; then gifts are topped up.
void GiftLogic::onRemoveElement(Element* e) {
    if (e->type != ElementType::Gift) {
        return;
    }
    Grid* cell = e->grid;
    if (cell != nullptr) {
        // Held as a copy, so the loop does not depend on the tables. An empty content has count 0
        // and places nothing.
        const GiftContent content = randomSpawn(cell);
        for (int i = 0; i < content.count; ++i) {
            const int code = content.codes[i];
            Element* piece = common->creator.createWithType(code);
            if (code == ElementType::MultiBlock) {
                // Set before the piece is added and laid out, so both steps see the final layer
                // count.
                piece->slashCount =
                    static_cast<int>(ctx().randOther.nextUint(GiftMultiBlockMaxLayers)) + 1;
            }
            if (!rule().addElement(cell, piece)) {
                // A piece the cell refuses goes back to the creator and gets no visual; the loop
                // then goes on to the next code.
                common->creator.destroy(piece);
                continue;
            }
            performer().createAndLayoutElement(piece);
            if (code == ElementType::Choco) {
                // Chocolate from a gift is reported to the chocolate rules, if that sub-logic is
                // present.
                if (ChocoLogic* choco = common->findSubLogic<ChocoLogic>()) {
                    choco->onGiftChoco();
                }
            }
        }
    }
    // Runs for a gift without a cell too, since it has left the board all the same.
    common->spawns.giftTopUp();
}

}  // namespace bonbon
