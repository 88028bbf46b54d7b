/*
 * Replaces a removed lucky piece with a new one on the same cell. Each removal rebuilds two
 * parallel lists, `toAdd` and `toAddColor`, from the order lines still open, then draws one index
 * for both. The lists hold either ordinary candidates or specials, not a mix, so testing the front
 * entry is enough to know which kind they hold.
 */
#include "level/lucky_logic.h"

#include "base/platform_random.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "level/level_logic.h"

namespace bonbon {

namespace {

// The draw takes the generator's output without its top bit.
constexpr std::uint32_t LuckyDrawMask = 0x7FFFFFFFu;

}  // namespace

// An index beyond either target list counts as not done, so such a line still offers candidates.
bool LuckyLogic::lineDone(int index) const {
    const auto i = static_cast<std::size_t>(index);
    const LevelContext& c = ctx();
    return i < c.targetsNow.size() && i < c.targetsTotal.size() &&
           c.targetsNow[i] >= c.targetsTotal[i];
}

void LuckyLogic::checkBase(int color, int index) {
    if (lineDone(index) || (!toAdd.empty() && toAdd.front() != LuckyOrder::Base)) {
        return;
    }
    toAdd.push_back(LuckyOrder::Base);
    toAddColor.push_back(color);
}

// With open lines Color1, WrapWrap, Color3 the list goes from {Base} to {Wrap, Wrap}, and Color3
// is then turned away by `checkBase`.
void LuckyLogic::checkSpec(int order, int color, int index) {
    if (lineDone(index)) {
        return;
    }
    if (!toAdd.empty() && toAdd.front() == LuckyOrder::Base) {
        toAdd.clear();
        toAddColor.clear();
    }
    // Duplicates are kept on purpose of the draw: a special listed twice is twice as likely to be
    // picked.
    toAdd.push_back(order);
    toAddColor.push_back(color);
}

// The candidates of one order line; a line asking for two specials lists each of them.
void LuckyLogic::addCandidates(int code, int c, int index) {
    switch (code) {
        case OrderItem::Wrap:
            checkSpec(LuckyOrder::Wrap, c, index);
            break;
        case OrderItem::Line:
            checkSpec(LuckyOrder::Line, c, index);
            break;
        case OrderItem::Delux:
            // Delux candidates carry colour 0 instead of the removed piece's colour.
            checkSpec(LuckyOrder::Delux, 0, index);
            break;
        case OrderItem::LineLine:
            checkSpec(LuckyOrder::Line, c, index);
            checkSpec(LuckyOrder::Line, c, index);
            break;
        case OrderItem::LineWrap:
            checkSpec(LuckyOrder::Line, c, index);
            checkSpec(LuckyOrder::Wrap, c, index);
            break;
        case OrderItem::LineDelux:
            checkSpec(LuckyOrder::Line, c, index);
            checkSpec(LuckyOrder::Delux, 0, index);
            break;
        case OrderItem::DeluxDelux:
            checkSpec(LuckyOrder::Delux, 0, index);
            checkSpec(LuckyOrder::Delux, 0, index);
            break;
        case OrderItem::WrapDelux:
            checkSpec(LuckyOrder::Wrap, c, index);
            checkSpec(LuckyOrder::Delux, 0, index);
            break;
        case OrderItem::WrapWrap:
            checkSpec(LuckyOrder::Wrap, c, index);
            checkSpec(LuckyOrder::Wrap, c, index);
            break;
        default:
            if (code >= OrderItem::Color1 && code <= OrderItem::Color6) {
                checkBase(code, index);
            }
            break;
    }
}

// A line piece's direction comes from the platform's source, as the engine's own do.
int LuckyLogic::pieceType(int order) const {
    switch (order) {
        case LuckyOrder::Delux:
            return ElementTypeCore::Delux;
        case LuckyOrder::Wrap:
            return ElementTypeCore::Wrap;
        case LuckyOrder::Line:
            return common->screen.random->range(0, 2) == 0 ? ElementTypeCore::Row
                                                           : ElementTypeCore::Col;
        default:
            return ElementTypeCore::Base;
    }
}

void LuckyLogic::onRemoveElement(Element* e) {
    const auto& items = ctx().meta->orderItem;
    // The cell is needed later as the place for the new piece, so a lucky piece without one is
    // left alone.
    if (e->type != ElementType::Lucky || !items || items->empty() || e->grid == nullptr) {
        return;
    }
    // 1. - 3. The candidates of the open lines, or an ordinary piece of any colour.
    toAdd.clear();
    toAddColor.clear();
    for (std::size_t i = 0; i < items->size(); ++i) {
        addCandidates((*items)[i], e->color, static_cast<int>(i));
    }
    // This fallback also keeps the list non-empty, which the modulo below relies on.
    if (toAdd.empty()) {
        toAdd.push_back(LuckyOrder::Base);
        toAddColor.push_back(common->creator.randColor());
    }
    // 4. - 5.
    const auto pick = (ctx().randOther.genrand_int32() & LuckyDrawMask) %
                      static_cast<std::uint32_t>(toAdd.size());
    const int order = toAdd[pick];
    // The type is settled only after the pick, so the platform's source is drawn from only when a
    // line piece was chosen.
    Element* piece = common->creator.createWithType(pieceType(order));
    piece->color = toAddColor[pick];
    // A piece the cell does not take is destroyed here, before any visual has been made for it.
    if (!rule().addElement(e->grid, piece)) {
        common->creator.destroy(piece);
        return;
    }
    performer().createAndLayoutElement(piece);
}

}  // namespace bonbon
