/*
 * Swaps a piece's rule object while keeping the back pointer and cached layer in step; resetting a
 * piece goes through the same swap.
 */
#include "engine/element.h"

#include <utility>

namespace bonbon {

std::unique_ptr<ElementBehaviour> Element::reset(int type_, int slashCount_) {
    // Also returns `order_` to 0, which no line below does.
    auto old = setBehaviour(nullptr);
    type = type_;
    subType = 0;
    color = 0;
    color2 = 0;
    speed = 0.0f;
    offset = 0.0f;
    queueNext = nullptr;
    moveTarget = nullptr;
    moveFrom = nullptr;
    shadow = {};
    state = ElementState::Idle;
    grid = nullptr;
    slashCount = slashCount_;
    trigging = false;
    skipspec = false;
    presetColor = 0;
    visual = {};
    return old;
}

std::unique_ptr<ElementBehaviour> Element::setBehaviour(std::unique_ptr<ElementBehaviour> b) {
    auto old = std::exchange(behaviour, std::move(b));
    if (old) {
        old->e = nullptr;
    }
    if (behaviour) {
        behaviour->e = this;
    }
    // Read once per swap; a cell already holding the piece is not re-sorted.
    order_ = behaviour ? behaviour->order() : 0;
    return old;
}

}  // namespace bonbon
