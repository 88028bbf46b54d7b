/*
 * Recomputes the board's rules from the live cells and trains and stops at the first one broken.
 * The walks over the stacks and trains test each piece where it stands, and also collect the
 * pieces in `seen_` and the cells that trains hold in `owned_`. The last two checks sort those
 * lists to find repeated pieces and reservations without a train, so they depend on both walks
 * having finished.
 */
#include "engine/board_invariants.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/element.h"
#include "engine/grid.h"
#include "engine/m3_context.h"

namespace bonbon {

namespace {

int orderOf(const Element* e) {
    return e->order();
}

std::string cellName(const Grid* g) {
    return g == nullptr ? std::string("(none)") : fmt::format("({0}, {1})", g->col, g->row);
}

// A train moves from a cell to its path successor (straight or through a portal) or to a
// cell diagonally below, and enters the board only at a spawner.
bool linked(const Grid* from, const Grid* to) {
    // With no cell to come from, the piece is entering the board, which only a spawner cell
    // allows.
    if (from == nullptr) {
        return to->isCannon;
    }
    const int dc = to->col - from->col;
    // Rows count upwards, so below is row - 1: from (3, 5) a piece may slide to (2, 4) or (4, 4),
    // but reaches (3, 4) only if that is `pathNext`.
    return from->pathNext == to || (to->row == from->row - 1 && (dc == 1 || dc == -1));
}

}  // namespace

bool BoardInvariants::check(const M3Context& ctx) {
    failure_.clear();
    seen_.clear();
    owned_.clear();
    // Short-circuiting keeps the first failure's text and spares later checks from half-filled
    // lists.
    return checkStacks(ctx) && checkTrains(ctx) && checkUnique() && checkReservations(ctx);
}

bool BoardInvariants::checkStacks(const M3Context& ctx) {
    for (const Grid* g : ctx.gridSequence) {
        int lastOrder = 0;
        for (std::size_t i = 0; i < g->elements.size(); ++i) {
            const Element* e = g->elements[i];
            if (e == nullptr) {
                failure_ = fmt::format("cell {0}: null piece in the stack", cellName(g));
                return false;
            }
            if (e->grid != g) {
                failure_ = fmt::format("cell {0}: piece of type {1} has grid {2}", cellName(g),
                                       e->type, cellName(e->grid));
                return false;
            }
            // Equal orders may share a stack. The first piece is exempt because ice has order -1,
            // below the starting 0: orders -1, 0, 2 pass, while 0, -1 fails.
            if (i > 0 && orderOf(e) < lastOrder) {
                failure_ = fmt::format("cell {0}: stack not ordered by order", cellName(g));
                return false;
            }
            if (e->state == ElementState::Moving || e->moveTarget != nullptr) {
                failure_ = fmt::format("cell {0}: resting piece of type {1} is moving", cellName(g),
                                       e->type);
                return false;
            }
            lastOrder = orderOf(e);
            seen_.push_back(e);
        }
        // A cell is open when it is empty or its top piece has a negative order. Ice alone leaves
        // it open; ice with a piece on top closes it.
        if (g->stackOpen() != (g->elements.empty() || lastOrder < 0)) {
            failure_ = fmt::format("cell {0}: kept as {1} to falling pieces", cellName(g),
                                   g->stackOpen() ? "open" : "closed");
            return false;
        }
    }
    return true;
}

// Each follower heads for the cell its predecessor left; every target is reserved.
bool BoardInvariants::checkTrains(const M3Context& ctx) {
    // Upper bound for both walks below, so that a looped chain is reported instead of hanging the
    // check: 81 cells and 2 trains give 84.
    const std::size_t limit = ctx.cells.size() + ctx.movingHead.size() + 1;
    for (const Element* head : ctx.movingHead) {
        std::size_t length = 0;
        const Element* ahead = nullptr;
        for (const Element* e = head; e != nullptr; ahead = e, e = e->queueNext) {
            if (++length > limit) {
                failure_ = fmt::format("train to {0}: followers loop", cellName(head->moveTarget));
                return false;
            }
            const Grid* target = e->moveTarget;
            // This must come before the tests below, which dereference the target.
            if (target == nullptr || e->state != ElementState::Moving) {
                failure_ = fmt::format("train from {0}: piece of type {1} is not moving",
                                       cellName(e->moveFrom), e->type);
                return false;
            }
            if (!linked(e->moveFrom, target)) {
                failure_ =
                    fmt::format("cell {0}: moving piece comes from {1}, which does not lead there",
                                cellName(target), cellName(e->moveFrom));
                return false;
            }
            if (target->movingNext == nullptr) {
                failure_ = fmt::format("cell {0}: target of a moving piece is not reserved",
                                       cellName(target));
                return false;
            }
            // If the leader left (3, 5), the piece behind it must be heading for (3, 5).
            if (ahead != nullptr && ahead->moveFrom != target) {
                failure_ =
                    fmt::format("cell {0}: follower does not head for the cell {1} its leader left",
                                cellName(target), cellName(ahead->moveFrom));
                return false;
            }
            seen_.push_back(e);
            owned_.push_back(target);
        }
        // The reserved path beyond the head.
        const Grid* g = head->moveTarget;
        // The path ends at a cell whose `movingNext` is null or points to itself. The head's own
        // target was recorded above, so only the cells after it are added; longer rings are caught
        // by the step limit.
        for (std::size_t steps = 0; g->movingNext != nullptr && g->movingNext != g; ++steps) {
            if (steps > limit) {
                failure_ = fmt::format("cell {0}: reserved path loops", cellName(g));
                return false;
            }
            g = g->movingNext;
            owned_.push_back(g);
        }
    }
    return true;
}

// Sorting by address puts repeats side by side: A, B, A becomes A, A, B. Pieces resting in two
// cells, or both resting and moving, have already failed in `checkStacks`; what remains includes a
// piece listed twice in one stack or shared by two trains.
bool BoardInvariants::checkUnique() {
    seenSorted_.assign(seen_.begin(), seen_.end());
    std::sort(seenSorted_.begin(), seenSorted_.end());
    auto dup = std::adjacent_find(seenSorted_.begin(), seenSorted_.end());
    if (dup != seenSorted_.end()) {
        const Element* e = *dup;
        failure_ =
            fmt::format("cell {0}: piece of type {1} is in two places",
                        cellName(e->moveTarget != nullptr ? e->moveTarget : e->grid), e->type);
        return false;
    }
    return true;
}

// Looks from the cells back to the trains, catching a reservation left behind after its train has
// gone. `owned_` is sorted first because the binary search needs it; repeated entries do no harm.
bool BoardInvariants::checkReservations(const M3Context& ctx) {
    std::sort(owned_.begin(), owned_.end());
    for (const Grid* g : ctx.gridSequence) {
        if (g->movingNext != nullptr && !std::binary_search(owned_.begin(), owned_.end(), g)) {
            failure_ = fmt::format("cell {0}: reservation belongs to no train", cellName(g));
            return false;
        }
    }
    return true;
}

}  // namespace bonbon
