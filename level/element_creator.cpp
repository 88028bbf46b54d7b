/*
 * Makes pieces and recycles them together with their rule objects. Each create method takes a
 * blank piece, sets its type, attaches the matching rule object and only then colours it, because
 * the rule object decides whether the piece can match. Destroying a piece splits it again, the
 * piece going to one free list and its rule object to the list of its class.
 */
#include "level/element_creator.h"

#include <algorithm>

#include "base/log.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "engine/level_context.h"

namespace bonbon {

Element* ElementCreator::createElement() {
    Element* e = nullptr;
    if (!freePieces_.empty()) {
        e = freePieces_.back();
        freePieces_.pop_back();
    } else {
        e = &pieces_.emplace_back();
    }
    // A rule object still attached to the reused piece is pooled rather than lost.
    if (auto old = e->reset()) {
        giveBackBehaviour(ElementTypeCore::Base, std::move(old));
    }
    ++live_;
    return e;
}

std::unique_ptr<ElementBehaviour> ElementCreator::takeBehaviour(BehaviourKind kind) {
    auto& list = freeBehaviours_[static_cast<std::size_t>(kind)];
    if (list.empty()) {
        return createBehaviour(kind);
    }
    auto b = std::move(list.back());
    list.pop_back();
    return b;
}

void ElementCreator::giveBackBehaviour(int type, std::unique_ptr<ElementBehaviour> b) {
    // Returning here destroys the object, as this function owns it.
    if (!b || type == ElementTypeCore::Wrap2 || type == ElementTypeCore::Coconut ||
        type == ElementType::Chameleon || b->kind() == BehaviourKind::Wrap2) {
        return;
    }
    if (auto* pepper = dynamic_cast<Pepper*>(b.get())) {
        pepper->countdown = 0;
    } else if (auto* cake = dynamic_cast<Cakebomb*>(b.get())) {
        cake->part = 0;
        // Cleared so that a pooled cake object holds no pointers to pieces of an earlier cake.
        cake->parts.fill(nullptr);
    } else if (auto* time = dynamic_cast<TimeFill*>(b.get())) {
        time->timefill = TimeFill::DefaultTimefill;
    }
    freeBehaviours_[static_cast<std::size_t>(b->kind())].push_back(std::move(b));
}

void ElementCreator::attachBehaviour(Element* e, BehaviourKind kind) {
    // The new object is taken before the old one is given back, so the piece cannot receive the
    // object it just had.
    if (auto old = e->setBehaviour(takeBehaviour(kind))) {
        giveBackBehaviour(ElementTypeCore::Base, std::move(old));
    }
}

void ElementCreator::initElement(Element* e) {
    // Reads the type, which must be set before this call.
    const auto kind = behaviourKindForType(e->type);
    if (!kind) {
        return;
    }
    attachBehaviour(e, *kind);
    if (auto* pepper = dynamic_cast<Pepper*>(e->behaviour.get())) {
        pepper->countdown = pepperStartTurns();
    } else if (auto* time = dynamic_cast<TimeFill*>(e->behaviour.get())) {
        time->timefill = TimeFill::DefaultTimefill;
    } else if (auto* cake = dynamic_cast<Cakebomb*>(e->behaviour.get())) {
        cake->part = 0;
        cake->parts.fill(nullptr);
    }
}

int ElementCreator::pepperStartTurns() const {
    const int turns = ctx != nullptr && ctx->meta != nullptr ? ctx->meta->pepperInitTurns : 0;
    // A level value of 8 gives 8; 0, a negative value or no bound level gives 5.
    return turns > 0 ? turns : DefaultPepperTurns;
}

void ElementCreator::colourNewPiece(Element* e, int color, bool preset) {
    // A piece without a rule object counts as one that cannot match, and nothing is drawn from the
    // random sequence for it.
    if (!e->behaviour || !e->behaviour->canMatch()) {
        return;
    }
    if (color > 0) {
        e->color = color;
        if (preset) {
            e->presetColor = color;
        }
    } else {
        e->color = randColor();
    }
    // Comes after the first colour is set, because a chameleon's second colour is chosen to differ
    // from it.
    initColor2(e);
}

Element* ElementCreator::createWithType(int type) {
    Element* e = createElement();
    e->type = type;
    initElement(e);
    colourNewPiece(e, 0, false);
    return e;
}

Element* ElementCreator::createWithMeta(const ElementMeta& meta, Grid*) {
    Element* e = createElement();
    e->type = meta.type;
    e->slashCount = meta.slashCount;
    initElement(e);
    colourNewPiece(e, meta.color, true);
    return e;
}

// The request's colour is kept whatever the type; only a piece that can match and was asked
// for no colour draws one.
Element* ElementCreator::createWithRequest(const SpawnRequest& request) {
    Element* e = createElement();
    e->type = request.type;
    e->subType = request.subType;
    e->color = request.color;
    initElement(e);
    colourNewPiece(e, request.color, false);
    return e;
}

void ElementCreator::changeToDrop(Element* e) {
    e->type = ElementType::Drop;
    attachBehaviour(e, BehaviourKind::Drop);
}

void ElementCreator::initColor2(Element* e) {
    if (e->type == ElementType::Chameleon) {
        randColor2(e);
    }
}

// Searches the whole free list, so the cost grows with the pool; reclaimAll sorts a copy instead
// and calls takeBack directly.
bool ElementCreator::isFree(const Element* e) const {
    return std::find(freePieces_.begin(), freePieces_.end(), e) != freePieces_.end();
}

void ElementCreator::destroy(Element* e) {
    if (e == nullptr || isFree(e)) {
        log::error("piece destroyed twice");
        return;
    }
    takeBack(e);
}

// The other fields keep their old values until createElement resets them. The last piece returned
// is the first one reused, so a pointer kept after this may soon refer to a different piece.
void ElementCreator::takeBack(Element* e) {
    e->visual = {};
    e->shadow = {};
    const int type = e->type;
    giveBackBehaviour(type, e->setBehaviour(nullptr));
    freePieces_.push_back(e);
    --live_;
}

}  // namespace bonbon
