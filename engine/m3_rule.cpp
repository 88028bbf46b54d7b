#include "engine/m3_rule.h"

#include <algorithm>
#include <iterator>

#include "base/log.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "engine/m3_context.h"
#include "engine/m3_delegate.h"

namespace bonbon {

namespace {

// Shortest chain that clears, and the length from which a chain makes a special.
constexpr int kMinChain = 3;
constexpr int kMinSpecialChain = 4;
// How far up `canMoveToIndirect` follows a column before giving up.
constexpr int kIndirectWalkLimit = 100;

int orderOf(const Element* e) {
    return e->order();
}

}  // namespace

void M3Rule::init(M3Context* ctx_, M3Delegate* del_) {
    ctx = ctx_;
    del = del_;
}

// ---- cell queries ----

// Scans the stack from the top: an unhittable piece hides everything under it; a hittable
// cover that does not match (lock, marmalade) lets the piece under it match.
Element* M3Rule::findElementCanMatch(const Grid* cell) const {
    if (cell == nullptr || cell->elements.empty()) {
        return nullptr;
    }
    return matchableWithTop(cell, cell->elements.back());
}

// As `findElementCanMatch`, with `top` in the place of the cell's top piece.
Element* M3Rule::matchableWithTop(const Grid* cell, Element* top) const {
    if (cell->locking || cell->stopCD > 0) {
        return nullptr;
    }
    const auto matches = [](const Element* e) {
        return e->state != ElementState::Arrive && !e->trigging && e->behaviour->canMatch();
    };
    if (!top->behaviour->canSlash()) {
        return nullptr;
    }
    if (matches(top)) {
        return top;
    }
    for (auto it = std::next(cell->elements.rbegin()); it != cell->elements.rend(); ++it) {
        Element* e = *it;
        if (!e->behaviour->canSlash()) {
            return nullptr;
        }
        if (matches(e)) {
            return e;
        }
    }
    return nullptr;
}

Element* M3Rule::findMatchColor(const Grid* cell, int color) const {
    Element* e = findElementCanMatch(cell);
    return e != nullptr && e->color == color ? e : nullptr;
}

Element* M3Rule::findSlashElement(const Grid* cell) const {
    if (cell == nullptr || cell->locking || cell->elements.empty()) {
        return nullptr;
    }
    Element* top = cell->top();
    return !top->trigging && top->behaviour->canSlash() ? top : nullptr;
}

Element* M3Rule::findMovableElement(const Grid* cell) const {
    if (cell == nullptr || cell->locking || cell->elements.empty() ||
        ctx->slashingCol[static_cast<std::size_t>(cell->col)] ||
        ctx->slashingRow[static_cast<std::size_t>(cell->row)]) {
        return nullptr;
    }
    Element* top = cell->top();
    return top->behaviour->canMove() ? top : nullptr;
}

Element* M3Rule::findElement(const Grid* cell, int type) const {
    if (cell == nullptr) {
        return nullptr;
    }
    for (Element* e : cell->elements) {
        if (e->type == type) {
            return e;
        }
    }
    return nullptr;
}

Element* M3Rule::findElementByState(const Grid* cell, int state) const {
    if (cell == nullptr) {
        return nullptr;
    }
    for (Element* e : cell->elements) {
        if (e->state == state) {
            return e;
        }
    }
    return nullptr;
}

bool M3Rule::hasSlashAble(const Grid* cell) const {
    return cell != nullptr && cell->top() != nullptr && cell->top()->behaviour->canSlash();
}

bool M3Rule::hasBlock(const Grid* cell) const {
    if (cell == nullptr || cell->top() == nullptr) {
        return false;
    }
    const Element* top = cell->top();
    return !top->behaviour->canMove() && orderOf(top) >= 0;
}

bool M3Rule::isEmpty(const Grid* cell) const {
    return cell == nullptr || cell->elements.empty();
}

// The stack is asked first: on most frames it is what keeps most cells closed.
bool M3Rule::canMoveTo(const Grid* cell) const {
    return cell != nullptr && cell->stackOpen() && !cell->locking && cell->movingNext == nullptr &&
           !ctx->slashingCol[static_cast<std::size_t>(cell->col)] && !(cell->slashCD > 0);
}

bool M3Rule::outOfBound(int col, int row) const {
    return col < 0 || row < 0 || col >= ctx->width || row >= ctx->height;
}

// Diagonal targets: the cells below-right, then below-left, that are free and that nothing
// above can fill. None while the straight way down is cooling down (the piece waits to fall
// straight) or for a portal entrance.
void M3Rule::findMovableNextIndirect(Grid* cell) const {
    cell->tempNext.clear();
    if ((cell->pathNext != nullptr && cell->pathNext->slashCD > 0) || cell->portalOut) {
        return;
    }
    for (int dx : {1, -1}) {
        Grid* candidate = ctx->dataAtGrid(cell->col + dx, cell->row - 1);
        if (candidate != nullptr && canMoveTo(candidate) && canMoveToIndirect(candidate)) {
            cell->tempNext.push_back(candidate);
        }
    }
}

// Walks up the feeders of `target`: a hole or a blocked cell means nothing comes from above;
// a spawner that would emit means something will.
bool M3Rule::canMoveToIndirect(Grid* target) const {
    if (target->isCannon && del->M3_cannonCanSpawn(target)) {
        return false;
    }
    Grid* g = target->pathPrev;
    for (int step = 0; step < kIndirectWalkLimit; ++step) {
        if (g == nullptr || hasBlock(g)) {
            return true;
        }
        if (g->isCannon && del->M3_cannonCanSpawn(g)) {
            return false;
        }
        g = g->pathPrev;
    }
    return false;
}

// ---- piece queries ----

bool M3Rule::isCoreType(const Element* e) {
    return e != nullptr && bonbon::isCoreType(e->type);
}

bool M3Rule::isSpecAndCanSlash(const Element* e) const {
    return e != nullptr && !e->trigging && e->type != ElementTypeCore::Base && !e->skipspec &&
           isCoreType(e);
}

bool M3Rule::isDrop(const Element* e) {
    return e != nullptr && e->type == ElementType::Drop;
}

bool M3Rule::isSlashLine(const Element* e) {
    return e != nullptr && (e->type == ElementTypeCore::Row || e->type == ElementTypeCore::Col);
}

bool M3Rule::checkSide(const Element* e) {
    return e != nullptr && e->behaviour->triggerSide();
}

bool M3Rule::slashLineGoon(const Element* e) {
    return e == nullptr || !e->behaviour->blockLineSlash();
}

int M3Rule::slashScore(const Element* e) const {
    const bool chained = e->grid != nullptr && e->grid->chain;
    return e->behaviour->slashScore(chained ? ctx->combo : 1);
}

Element* M3Rule::onSideDestroy(const Grid* cell, int kind) const {
    if (cell == nullptr || cell->top() == nullptr) {
        return nullptr;
    }
    Element* top = cell->top();
    return top->behaviour->triggerBySide(kind) ? top : nullptr;
}

// ---- board queries ----

int M3Rule::elementCount(int type) const {
    int count = 0;
    for (const Grid* g : ctx->gridSequence) {
        if (findElement(g, type) != nullptr) {
            ++count;
        }
    }
    for (const Element* head : ctx->movingHead) {
        for (const Element* e = head; e != nullptr; e = e->queueNext) {
            if (e->type == type) {
                ++count;
            }
        }
    }
    return count;
}

bool M3Rule::hasSpecSlash() const {
    return std::any_of(ctx->gridSequence.begin(), ctx->gridSequence.end(),
                       [this](const Grid* g) { return findSpecSlash(g) != nullptr; });
}

Element* M3Rule::findSpecSlash(const Grid* cell) const {
    if (cell == nullptr) {
        return nullptr;
    }
    for (Element* e : cell->elements) {
        if (isSpecAndCanSlash(e)) {
            return e;
        }
    }
    return nullptr;
}

// ---- edits ----

bool M3Rule::addElement(Grid* cell, Element* e) {
    if (std::find(cell->elements.begin(), cell->elements.end(), e) != cell->elements.end()) {
        log::error("contains element {0}, {1}", cell->col, cell->row);
        return false;
    }
    cell->insertByOrder(e);
    e->grid = cell;
    if (e->state == ElementState::Arrive) {
        ctx->mayArrive = true;
    }
    return true;
}

bool M3Rule::removeElement(Element* e) {
    Grid* cell = e->grid;
    if (cell == nullptr) {
        log::error("no element in grid {0}, {1}", -1, -1);
        return false;
    }
    auto at = std::find(cell->elements.begin(), cell->elements.end(), e);
    if (at == cell->elements.end()) {
        log::error("no element in grid {0}, {1}", cell->col, cell->row);
        return false;
    }
    cell->eraseAt(static_cast<std::size_t>(at - cell->elements.begin()));
    return true;
}

void M3Rule::switchCandy(Element* a, Element* b) {
    if (a == b) {
        return;
    }
    Grid* ga = a->grid;
    Grid* gb = b->grid;
    const bool tookA = removeElement(a);
    const bool tookB = removeElement(b);
    if (tookB) {
        addElement(ga, b);
    }
    if (tookA) {
        addElement(gb, a);
    }
}

// ---- match and chain ----

// The chain through the cell's matching piece, each cell's matching piece read through
// `matchable`: that piece first, then its row run (left neighbours nearest first, then right)
// when it has at least two pieces, then its column run (lower, then upper) likewise. Empty
// when neither run qualifies.
template <typename Matchable>
void M3Rule::chainThrough(const Grid* cell, const Matchable& matchable,
                          std::vector<Element*>& result) {
    result.clear();
    Element* p = matchable(cell);
    if (p == nullptr) {
        return;
    }
    const auto collectRun = [&](int dx, int dy, std::vector<Element*>& out) {
        for (int c = cell->col + dx, r = cell->row + dy; !outOfBound(c, r); c += dx, r += dy) {
            const Grid* g = ctx->dataAtGrid(c, r);
            Element* e = g == nullptr ? nullptr : matchable(g);
            if (e == nullptr || e->color != p->color) {
                return;
            }
            out.push_back(e);
        }
    };
    checkGridsRow.clear();
    checkGridsCol.clear();
    collectRun(-1, 0, checkGridsRow);
    collectRun(1, 0, checkGridsRow);
    collectRun(0, -1, checkGridsCol);
    collectRun(0, 1, checkGridsCol);
    result.push_back(p);
    if (checkGridsRow.size() >= kMinChain - 1) {
        result.insert(result.end(), checkGridsRow.begin(), checkGridsRow.end());
    }
    if (checkGridsCol.size() >= kMinChain - 1) {
        result.insert(result.end(), checkGridsCol.begin(), checkGridsCol.end());
    }
    if (result.size() == 1) {
        result.clear();
    }
}

void M3Rule::checkMatch(const Grid* cell, std::vector<Element*>& result) {
    chainThrough(
        cell, [this](const Grid* g) { return findElementCanMatch(g); }, result);
}

int M3Rule::chainScore(const std::vector<Element*>& chain) const {
    const int size = static_cast<int>(chain.size());
    const int index = std::clamp(size - kMinChain, 0, static_cast<int>(chainScores.size()) - 1);
    return ctx->combo * chainScores[static_cast<std::size_t>(index)];
}

// The checked piece when it may become a special, else the one nearest the chain's end.
Element* M3Rule::findCombineCenter(const std::vector<Element*>& chain) const {
    if (static_cast<int>(chain.size()) < kMinSpecialChain) {
        return nullptr;
    }
    if (chain.front()->behaviour->canCombineToSpec()) {
        return chain.front();
    }
    for (std::size_t i = chain.size() - 1; i >= 1; --i) {
        if (chain[i]->behaviour->canCombineToSpec()) {
            return chain[i];
        }
    }
    return nullptr;
}

// A run of four makes a line piece across the run; five in a line a colour bomb; any other
// shape of five or more a wrapped piece.
void M3Rule::combineChain(Element* center, const std::vector<Element*>& chain) {
    if (!isCoreType(center) && center->behaviour->kind() != BehaviourKind::Colour) {
        giveBackBehaviour(center->setBehaviour(takeBehaviour(BehaviourKind::Colour)));
    }
    const Grid* first = chain.front()->grid;
    const bool inColumn = std::all_of(chain.begin(), chain.end(), [first](const Element* e) {
        return e->grid->col == first->col;
    });
    const bool inRow = std::all_of(chain.begin(), chain.end(), [first](const Element* e) {
        return e->grid->row == first->row;
    });
    if (chain.size() == static_cast<std::size_t>(kMinSpecialChain)) {
        if (inRow) {
            center->type = ElementTypeCore::Col;
        } else if (inColumn) {
            center->type = ElementTypeCore::Row;
        }
    } else if (inRow || inColumn) {
        center->type = ElementTypeCore::Delux;
        center->color = 0;
    } else {
        center->type = ElementTypeCore::Wrap;
    }
}

// The other layers of the piece's cell that a hit on it passes to: covers above that take
// hits from below, layers below (ice) that take hits from above.
void M3Rule::cascadeSlash(const Element* e, std::vector<Element*>& result) const {
    result.clear();
    const Grid* cell = e->grid;
    if (cell == nullptr) {
        return;
    }
    const int order = orderOf(e);
    for (Element* q : cell->elements) {
        if (q == e) {
            continue;
        }
        const int qOrder = orderOf(q);
        if (qOrder > order && q->behaviour->triggerByBehind() && e->behaviour->triggerAbove()) {
            result.push_back(q);
        } else if (qOrder < order && q->behaviour->triggerByAbove() &&
                   e->behaviour->triggerBehind()) {
            result.push_back(q);
        }
    }
}

// The chain the swap of `a` and `b` would make: the longer of the two cells' chains, the
// second piece's on equal lengths. When each piece is the top of its cell and would be the top
// of the other (the swaps of the game), the two chains are read with the pieces in each
// other's place; any other pair is swapped on the board and back.
void M3Rule::checkSwapAblle(Element* a, Element* b, std::vector<Element*>& result) {
    result.clear();
    Grid* ga = a->grid;
    Grid* gb = b->grid;
    const auto landsOnTop = [](const Grid* g, const Element* comer) {
        const auto& stack = g->elements;
        return stack.size() < 2 || stack[stack.size() - 2]->order() <= comer->order();
    };
    if (ga != nullptr && gb != nullptr && ga != gb && ga->top() == a && gb->top() == b &&
        landsOnTop(ga, b) && landsOnTop(gb, a)) {
        const auto swapped = [this, ga, gb, a, b](const Grid* g) {
            return g == ga   ? matchableWithTop(ga, b)
                   : g == gb ? matchableWithTop(gb, a)
                             : findElementCanMatch(g);
        };
        chainThrough(gb, swapped, slashTest);
        chainThrough(ga, swapped, slashTest2);
    } else {
        switchCandy(a, b);
        checkMatch(a->grid, slashTest);
        checkMatch(b->grid, slashTest2);
        switchCandy(a, b);
    }
    if (slashTest2.size() < slashTest.size()) {
        result = slashTest;
    } else if (!slashTest2.empty()) {
        result = slashTest2;
    }
}

std::unique_ptr<ElementBehaviour> M3Rule::takeBehaviour(BehaviourKind kind) {
    auto at = std::find_if(spareBehaviours_.begin(), spareBehaviours_.end(),
                           [kind](const auto& b) { return b->kind() == kind; });
    if (at == spareBehaviours_.end()) {
        return createBehaviour(kind);
    }
    auto b = std::move(*at);
    spareBehaviours_.erase(at);
    return b;
}

void M3Rule::giveBackBehaviour(std::unique_ptr<ElementBehaviour> b) {
    if (b) {
        spareBehaviours_.push_back(std::move(b));
    }
}

}  // namespace bonbon
