// Special swaps: two specials (or a colour bomb and a coloured piece, or a coconut and a
// piece) swapped together set off a combined effect at once instead of waiting for a match.
// `first` is the piece that was in the target cell, `second` the one the player dragged
// there; effects with a center put it in the second piece's cell.
#include "engine/element.h"
#include "engine/grid.h"
#include "engine/m3_context.h"
#include "engine/m3_core.h"
#include "engine/m3_performer.h"
#include "engine/m3_rule.h"

namespace bonbon {

namespace {

// Types 0..5 have table entries; above that only colour-bomb and coconut swaps exist.
constexpr int kHighestTableType = ElementTypeCore::Fish;
// Cells a swapped coconut rolls, by what it was swapped with.
constexpr int kCoconutRollDelux = 9;
constexpr int kCoconutRollSpecial = 6;
constexpr int kCoconutRollOther = 3;
// The first stage of the line-and-wrap swap, seconds; its cells cool down for this plus
// a line sweep's cool-down.
constexpr double kLineWrapSeconds = 0.6;

bool isLineOrWrap(int type) {
    return type == ElementTypeCore::Row || type == ElementTypeCore::Col ||
           type == ElementTypeCore::Wrap;
}

}  // namespace

void M3Core::initSwitchHandlers() {
    using T = std::size_t;
    constexpr T base = ElementTypeCore::Base;
    constexpr T row = ElementTypeCore::Row;
    constexpr T col = ElementTypeCore::Col;
    constexpr T wrap = ElementTypeCore::Wrap;
    constexpr T delux = ElementTypeCore::Delux;
    constexpr T fish = ElementTypeCore::Fish;
    for (auto& line : switchHandlers) {
        line.fill(nullptr);
    }
    auto& h = switchHandlers;
    h[base][delux] = &M3Core::switchNormalDelux;
    for (T line : {row, col}) {
        h[line][row] = &M3Core::switchLineLine;
        h[line][col] = &M3Core::switchLineLine;
        h[line][wrap] = &M3Core::switchLineWrap;
        h[wrap][line] = &M3Core::switchLineWrap;
        h[line][delux] = &M3Core::switchLineDelux;
        h[delux][line] = &M3Core::switchDeluxLine;
        h[line][fish] = &M3Core::switchSpecFish;
        h[fish][line] = &M3Core::switchFishSpec;
    }
    h[wrap][wrap] = &M3Core::switchWrapWrap;
    h[wrap][delux] = &M3Core::switchWrapDelux;
    h[wrap][fish] = &M3Core::switchSpecFish;
    h[delux][base] = &M3Core::switchDeluxNormal;
    h[delux][wrap] = &M3Core::switchDeluxWrap;
    h[delux][delux] = &M3Core::switchDeluxDelux;
    h[delux][fish] = &M3Core::switchDeluxFish;
    h[fish][wrap] = &M3Core::switchFishSpec;
    h[fish][delux] = &M3Core::switchFishDelux;
}

bool M3Core::switchColorAndDelux(const Element* a, const Element* b) {
    return (a->type == ElementTypeCore::Delux || b->type == ElementTypeCore::Delux) &&
           (a->color > 0 || b->color > 0);
}

bool M3Core::M3_canSwitchSpec(const Element* a, const Element* b) {
    return (a->type == ElementTypeCore::Coconut || b->type == ElementTypeCore::Coconut) &&
           a->behaviour->canSwapWithCoconunt() && b->behaviour->canSwapWithCoconunt();
}

bool M3Core::canSwitchSpec(const Element* first, const Element* second) const {
    if (!first->behaviour->canMove() || !second->behaviour->canMove()) {
        return false;
    }
    if (M3_canSwitchSpec(first, second) || switchColorAndDelux(first, second)) {
        return true;
    }
    if (first->type > kHighestTableType || second->type > kHighestTableType) {
        return false;
    }
    return switchHandlers[static_cast<std::size_t>(first->type)]
                         [static_cast<std::size_t>(second->type)] != nullptr;
}

void M3Core::switchSpec(Element* first, Element* second) {
    if (first->type <= kHighestTableType && second->type <= kHighestTableType) {
        SwitchHandler handler = switchHandlers[static_cast<std::size_t>(first->type)]
                                              [static_cast<std::size_t>(second->type)];
        if (handler != nullptr) {
            (this->*handler)(first, second);
            return;
        }
    }
    if (switchColorAndDelux(first, second)) {
        deluxColor(first, second);
    } else if (M3_canSwitchSpec(first, second)) {
        M3_switchSpec(first, second);
    }
}

// Each coconut rolls away from the other piece's cell, farther for a stronger partner; a
// piece that is not a coconut is hit in place (a special there goes off).
void M3Core::M3_switchSpec(Element* a, Element* b) {
    auto roll = [this](Element* piece, Element* other) {
        Grid* otherCell = other->grid;
        if (piece->type == ElementTypeCore::Coconut) {
            const int count = other->type == ElementTypeCore::Delux ? kCoconutRollDelux
                              : isLineOrWrap(other->type)           ? kCoconutRollSpecial
                                                                    : kCoconutRollOther;
            queueCoconut(piece, otherCell->col, otherCell->row, count);
        } else {
            slashGridScore(piece->grid);
        }
    };
    roll(a, b);
    roll(b, a);
}

// ---- colour bomb with a piece ----

void M3Core::switchNormalDelux(Element* normal, Element* delux) {
    deluxSpec(delux, normal);
}
void M3Core::switchDeluxNormal(Element* delux, Element* normal) {
    deluxSpec(delux, normal);
}
void M3Core::switchLineDelux(Element* line, Element* delux) {
    deluxSpec(delux, line);
}
void M3Core::switchDeluxLine(Element* delux, Element* line) {
    deluxSpec(delux, line);
}
void M3Core::switchWrapDelux(Element* wrap, Element* delux) {
    deluxSpec(delux, wrap);
}
void M3Core::switchDeluxWrap(Element* delux, Element* wrap) {
    deluxSpec(delux, wrap);
}
void M3Core::switchDeluxDelux(Element* first, Element* second) {
    scheduler->start(deluxDeluxClear(first, second));
}

// ---- line and wrapped pieces ----

// The cross sweep: the second piece goes without a sweep of its own, the first is swept as a
// plain piece.
void M3Core::switchLineLine(Element* first, Element* second) {
    Grid* c = second->grid;
    const int colColor = first->color;
    const int rowColor = second->color;
    slashElement(second);
    first->skipspec = true;
    slashLineLine(c, colColor, rowColor);
}

void M3Core::switchLineWrap(Element* first, Element* second) {
    scheduler->start(lineWrapSweep(first, second));
}

// The 3 x 3 square around the second piece's cell goes first; 0.6 s later twelve sweeps
// leave its edges: a cross three cells wide.
Routine M3Core::lineWrapSweep(Element* first, Element* second) {
    Grid* c = second->grid;
    first->skipspec = true;
    second->skipspec = true;
    const float cooldown = static_cast<float>(kLineWrapSeconds) + ctx->SlashCDLine;
    for (int col = c->col - 1; col <= c->col + 1; ++col) {
        for (int row = c->row - 1; row <= c->row + 1; ++row) {
            Grid* g = ctx->dataAtGrid(col, row);
            if (g != nullptr && slashGridScore(g) != nullptr) {
                g->slashCD = cooldown;
            }
        }
    }
    performer->slashLineWrap_1(second);
    co_await waitSeconds(kLineWrapSeconds);
    performer->slashLineWrap_2(second);
    co_await nextFrame();
    const int x = c->col;
    const int y = c->row;
    const SlashLineContext all[] = {
        sweepFrom(x - 1, y - 1, 0, -1, SideHandler::Left),
        sweepFrom(x, y - 1, 0, -1, SideHandler::None),
        sweepFrom(x + 1, y - 1, 0, -1, SideHandler::Right),
        sweepFrom(x - 1, y + 1, 0, 1, SideHandler::Left),
        sweepFrom(x, y + 1, 0, 1, SideHandler::None),
        sweepFrom(x + 1, y + 1, 0, 1, SideHandler::Right),
        sweepFrom(x - 1, y - 1, -1, 0, SideHandler::Bottom),
        sweepFrom(x - 1, y, -1, 0, SideHandler::None),
        sweepFrom(x - 1, y + 1, -1, 0, SideHandler::Top),
        sweepFrom(x + 1, y - 1, 1, 0, SideHandler::Bottom),
        sweepFrom(x + 1, y, 1, 0, SideHandler::None),
        sweepFrom(x + 1, y + 1, 1, 0, SideHandler::Top),
    };
    std::vector<SlashLineContext> sweeps;
    for (const SlashLineContext& s : all) {
        if (!rule->outOfBound(s.startCol, s.startRow)) {
            sweeps.push_back(s);
        }
    }
    scheduler->start(slashLineStepGroup(std::move(sweeps), c));
}

void M3Core::switchWrapWrap(Element* first, Element* second) {
    first->skipspec = true;
    specWrapped(second, 2);
}

// ---- fish ----

void M3Core::switchFishSpec(Element* fish, Element* other) {
    switchFishSpecType(fish, other, other->type);
}
void M3Core::switchSpecFish(Element* other, Element* fish) {
    switchFishSpecType(fish, other, other->type);
}
void M3Core::switchFishDelux(Element* fish, Element* delux) {
    switchFishSpecType(fish, delux, ElementTypeCore::Fish);
}
void M3Core::switchDeluxFish(Element* delux, Element* fish) {
    switchFishSpecType(fish, delux, ElementTypeCore::Fish);
}

}  // namespace bonbon
