#include "engine/m3_move.h"

#include <algorithm>

#include "base/log.h"
#include "engine/element.h"
#include "engine/float_tolerance.h"
#include "engine/grid.h"
#include "engine/m3_context.h"
#include "engine/m3_delegate.h"
#include "engine/m3_performer.h"
#include "engine/m3_rule.h"
#include "engine/m3_sound.h"

namespace bonbon {

namespace {

// A cell has at most this many diagonal feeders or targets.
constexpr std::size_t kMaxDiagonals = 2;

Vector3 lerp(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The point one cell along the cell's path direction (positive `steps`) or against it.
Vector3 alongPath(const Grid* g, float steps, float cellWidth) {
    return {g->pos.x + static_cast<float>(g->pathDirectionX) * steps * cellWidth,
            g->pos.y + static_cast<float>(g->pathDirectionY) * steps * cellWidth, g->pos.z};
}

template <typename T>
void eraseValue(std::vector<T>& list, T value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

template <typename T>
bool contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

Element* lastOf(Element* head) {
    Element* e = head;
    while (e->queueNext != nullptr) {
        e = e->queueNext;
    }
    return e;
}

}  // namespace

void M3Move::init(M3Context* ctx_, M3Rule* rule_, M3Performer* performer_, M3Delegate* del_) {
    ctx = ctx_;
    rule = rule_;
    performer = performer_;
    del = del_;
}

void M3Move::checkMove() {
    // Every step below starts with a cell a piece may enter, and only a train started by one
    // of them changes what may be entered: when no cell may be, none of them does anything
    // (most frames of a cascade, with its cells cooling down or reserved, and every frame of
    // a board at rest).
    if (std::none_of(ctx->gridSequence.begin(), ctx->gridSequence.end(),
                     [this](const Grid* g) { return rule->canMoveTo(g); })) {
        return;
    }
    checkMoveCannon();
    checkMoveDirect();
    expandMovingPaths();
    checkMoveIndirect();
}

Element* M3Move::createElement(Grid* cannon) {
    Element* e = del->M3_spawnElement(cannon);
    if (e == nullptr) {
        return nullptr;
    }
    e->visual = performer->createElement(e);
    ctx->newCandyCreate = true;
    return e;
}

// A free spawner whose feeder holds nothing that will fall in emits a piece from outside.
void M3Move::checkMoveCannon() {
    for (Grid* g : ctx->cannons) {
        if (g->pathPrev != nullptr && rule->findMovableElement(g->pathPrev) != nullptr) {
            continue;
        }
        if (!rule->canMoveTo(g)) {
            continue;
        }
        Element* e = createElement(g);
        if (e == nullptr) {
            continue;
        }
        performer->triggerCannon(g);
        createMoveQueue(nullptr, g, e);
    }
}

void M3Move::checkMoveDirect() {
    for (const auto& row : ctx->checkMoveSequence) {
        for (Grid* g : row) {
            if (g->pathNext == nullptr || !rule->canMoveTo(g->pathNext)) {
                continue;
            }
            if (Element* e = rule->findMovableElement(g)) {
                createMoveQueue(g, g->pathNext, e);
            }
        }
    }
}

// Starts a train headed by `e` from `start` (null: from outside, at a spawner) into `next`,
// gathering the pieces above `start` as followers.
void M3Move::createMoveQueue(Grid* start, Grid* next, Element* e) {
    ctx->movingHead.push_back(e);
    expandMovePath(next);
    initMove(e, start, next);
    if (start == nullptr) {
        return;
    }
    if (!next->isCannon) {
        start->movingNext = next;
        expandMoveQueue(start, e);
    } else {
        start->movingNext = nullptr;
    }
}

void M3Move::createMoveQueueIndirect(Grid* start, Grid* next, Element* e) {
    ctx->movingHead.push_back(e);
    expandMovePath(next);
    initMove(e, start, next);
    start->movingNext = nullptr;
}

// Reserves the straight path from `cell` down as far as pieces may enter; the last cell
// reached points at itself: the end where the train stops unless the path is extended.
void M3Move::expandMovePath(Grid* cell) {
    Grid* g = cell;
    while (g->pathNext != nullptr && !g->isExit && !g->pathNext->isCannon &&
           rule->canMoveTo(g->pathNext)) {
        g->movingNext = g->pathNext;
        g = g->pathNext;
    }
    g->movingNext = g;
}

// Appends every movable piece above `start`, cell by cell, behind `last`; a spawner reached at
// the top adds a new piece. The cell left by the last follower is free.
void M3Move::expandMoveQueue(Grid* start, Element* last) {
    Grid* cell = start;
    Element* tail = last;
    while (cell->pathPrev != nullptr && !cell->isExit &&
           !(cell->pathNext != nullptr && cell->pathNext->isCannon)) {
        Grid* prev = cell->pathPrev;
        Element* e = rule->findMovableElement(prev);
        if (e == nullptr) {
            break;
        }
        prev->movingNext = cell;
        tail->queueNext = e;
        initMove(e, prev, cell);
        tail = e;
        cell = prev;
    }
    if (cell->isCannon) {
        if (Element* e = createElement(cell)) {
            performer->triggerCannon(cell);
            tail->queueNext = e;
            initMove(e, nullptr, cell);
            return;
        }
    }
    cell->movingNext = nullptr;
}

void M3Move::initMove(Element* e, Grid* start, Grid* next) {
    e->state = ElementState::Moving;
    e->speed = 0.0f;
    e->offset = 0.0f;
    e->queueNext = nullptr;
    e->moveTarget = next;
    e->moveFrom = start;
    e->shadow = {};
    performer->startMove(e);
    if (start != nullptr) {
        rule->removeElement(e);
        start->stopCD = 0.0f;
    }
}

void M3Move::expandMovingPaths() {
    const std::size_t limit = ctx->cells.size() + 1;
    for (Element* head : ctx->movingHead) {
        Grid* g = head->moveTarget;
        for (std::size_t steps = 0; g->movingNext != nullptr && g->movingNext != g && steps < limit;
             ++steps) {
            g = g->movingNext;
        }
        if (g->movingNext == g) {
            expandMovePath(g);
        }
    }
}

// Row by row from the top: every piece lists its diagonal targets, each target keeps one
// feeder and each feeder takes one target, alternating with the choice made last time.
void M3Move::checkMoveIndirect() {
    const auto& rows = ctx->checkMoveSequence;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        indirectPrevs.clear();
        indirectNexts.clear();
        // Every diagonal target lies in the row below: when none of its cells may be entered,
        // no piece of this row has a target (this skips the full rows of a calm board).
        if (r + 1 >= rows.size() ||
            std::none_of(rows[r + 1].begin(), rows[r + 1].end(),
                         [this](const Grid* t) { return rule->canMoveTo(t); })) {
            continue;
        }
        for (Grid* g : row) {
            if (rule->findMovableElement(g) == nullptr) {
                continue;
            }
            rule->findMovableNextIndirect(g);
            if (!g->tempNext.empty()) {
                indirectPrevs.push_back(g);
            }
        }
        if (indirectPrevs.empty()) {
            continue;
        }
        for (Grid* g : indirectPrevs) {
            for (Grid* t : g->tempNext) {
                t->tempPrev.clear();
            }
        }
        for (Grid* g : indirectPrevs) {
            for (Grid* t : g->tempNext) {
                t->tempPrev.push_back(g);
                if (!contains(indirectNexts, t)) {
                    indirectNexts.push_back(t);
                }
            }
        }
        for (Grid* t : indirectNexts) {
            selectPrev(t);
        }
        for (Grid* g : indirectPrevs) {
            selectNext(g);
        }
    }
}

void M3Move::selectPrev(Grid* target) {
    auto& feeders = target->tempPrev;
    if (feeders.empty()) {
        return;
    }
    if (feeders.size() >= 2) {
        if (feeders.size() > kMaxDiagonals) {
            log::error("what prev?");
        }
        if (Grid* last = target->lastPrev; last != nullptr && contains(feeders, last)) {
            eraseValue(feeders, last);
            eraseValue(last->tempNext, target);
        }
        for (std::size_t i = 1; i < feeders.size(); ++i) {
            eraseValue(feeders[i]->tempNext, target);
        }
        feeders.resize(1);
    }
    target->lastPrev = feeders.front();
}

void M3Move::selectNext(Grid* cell) {
    auto& targets = cell->tempNext;
    if (targets.empty()) {
        return;
    }
    if (targets.size() >= 2) {
        if (targets.size() > kMaxDiagonals) {
            log::error("what next?");
        }
        if (cell->lastNext != nullptr && contains(targets, cell->lastNext)) {
            eraseValue(targets, cell->lastNext);
        }
    }
    Grid* target = targets.front();
    cell->lastNext = target;
    Element* e = rule->findMovableElement(cell);
    // A train started earlier in this row may have reserved the target meanwhile.
    if (e != nullptr && rule->canMoveTo(target)) {
        createMoveQueueIndirect(cell, target, e);
    }
}

void M3Move::doBounce() {
    if (!ctx->mayArrive) {
        return;
    }
    const auto arrived = [](const Element* e) { return e->state == ElementState::Arrive; };
    bool unsettled = false;
    for (Grid* g : ctx->gridSequence) {
        // Only a landed top piece can be the movable one in state `Arrive`.
        const Element* top = g->top();
        if (top != nullptr && arrived(top)) {
            Element* e = rule->findMovableElement(g);
            if (e != nullptr && arrived(e)) {
                e->state = ElementState::Stoping;
                g->stopCD = ctx->StopCD;
            }
        }
        unsettled = unsettled || std::any_of(g->elements.begin(), g->elements.end(), arrived);
    }
    ctx->mayArrive = unsettled;
}

void M3Move::updateMove(float delta) {
    hasStop = false;
    for (std::size_t i = 0; i < ctx->movingHead.size(); ++i) {
        moveHead(ctx->movingHead[i], delta);
    }
    auto& heads = ctx->movingHead;
    heads.erase(std::remove_if(heads.begin(), heads.end(),
                               [](const Element* h) { return h->moveTarget == nullptr; }),
                heads.end());
    if (hasStop) {
        performer->sound().baseFall();
    }
}

// Accelerates the head, moves the train on by one cell each time its offset passes a cell
// width, and stops it at the end of its reserved path.
void M3Move::moveHead(Element* head, float delta) {
    head->speed += ctx->MoveAcc * delta;
    const float step = std::min(head->speed * delta, ctx->MoveMax);
    head->offset += step;
    const bool atPathEnd = head->moveTarget->movingNext == head->moveTarget;
    if (head->offset >= ctx->CellWidth) {
        if (atPathEnd) {
            stopMove(head);
            return;
        }
        Grid* headNext = head->moveTarget->movingNext;
        lastOf(head)->moveTarget->movingNext = nullptr;
        head->offset -= ctx->CellWidth;
        Grid* aheadOldTarget = head->moveTarget;
        head->moveFrom = head->moveTarget;
        head->moveTarget = headNext;
        for (Element* e = head->queueNext; e != nullptr; e = e->queueNext) {
            Grid* old = e->moveTarget;
            e->moveTarget = aheadOldTarget;
            e->moveFrom = old;
            aheadOldTarget = old;
        }
    } else if (atPathEnd && nearlyEqual(head->offset, ctx->CellWidth)) {
        stopMove(head);
        return;
    }
    updateCandyPositions(head);
}

// Places every piece of the train at the head's progress; a spawner the train has just left
// feeds one more piece behind it, so a falling column has no gaps.
void M3Move::updateCandyPositions(Element* head) {
    const float t = head->offset / ctx->CellWidth;
    Element* last = head;
    for (Element* e = head; e != nullptr; e = e->queueNext) {
        e->offset = head->offset;
        updateCandyPosition(e, t);
        last = e;
    }
    Grid* from = last->moveFrom;
    if (from != nullptr && from->isCannon && rule->canMoveTo(from) &&
        (from->col == last->moveTarget->col || from->row == last->moveTarget->row)) {
        appendElement(last, head, t);
    }
}

void M3Move::appendElement(Element* last, Element* head, float t) {
    Grid* cannon = last->moveFrom;
    Element* e = createElement(cannon);
    if (e == nullptr) {
        return;
    }
    initMove(e, nullptr, cannon);
    e->offset = head->offset;
    last->queueNext = e;
    cannon->movingNext = last->moveTarget;
    updateCandyPosition(e, t);
}

// Straight or diagonal between the two cell centres; through a portal the piece comes out
// of the exit while its shadow goes into the entrance; at a spawner from one cell above it.
void M3Move::updateCandyPosition(Element* e, float t) {
    const Grid* from = e->moveFrom;
    const Grid* to = e->moveTarget;
    if (from == nullptr) {
        t_fromPos = alongPath(to, -1.0f, ctx->CellWidth);
        t_toPos = to->pos;
    } else if (from->portalOut && to->portalIn && from->pathNext == to) {
        t_fromPos = alongPath(to, -1.0f, ctx->CellWidth);
        t_toPos = to->pos;
        if (!e->shadow) {
            performer->createShadow(e);
            ctx->newCandyCreate = true;
        }
        performer->placeVisual(e->shadow,
                               lerp(from->pos, alongPath(from, 1.0f, ctx->CellWidth), t));
    } else {
        t_fromPos = from->pos;
        t_toPos = to->pos;
        if (e->shadow) {
            performer->removeShadow(e);
        }
    }
    performer->placeVisual(e->visual, lerp(t_fromPos, t_toPos, t));
}

void M3Move::stopMove(Element* head) {
    del->M3_onMoveStop(head);
    hasStop = true;
    ctx->mayArrive = true;
    Element* e = head;
    while (e != nullptr) {
        Element* next = e->queueNext;
        Grid* cell = e->moveTarget;
        rule->addElement(cell, e);
        e->queueNext = nullptr;
        performer->placeVisual(e->visual, cell->pos);
        cell->movingNext = nullptr;
        e->grid = cell;
        e->moveTarget = nullptr;
        e->moveFrom = nullptr;
        e->speed = 0.0f;
        e->offset = 0.0f;
        e->state = ElementState::Arrive;
        performer->removeShadow(e);
        performer->stop(e);
        e = next;
    }
}

bool M3Move::movable() const {
    for (const Grid* g : ctx->gridSequence) {
        if (rule->findMovableElement(g) != nullptr && g->pathNext != nullptr &&
            rule->canMoveTo(g->pathNext)) {
            return true;
        }
    }
    return false;
}

}  // namespace bonbon
