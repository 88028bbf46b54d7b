/*
 * Answers what a piece may do from its current type and its remaining hits, and builds the objects
 * that give those answers. A piece's type is first mapped to a class by `behaviourKindForType`,
 * and `createBehaviour` then makes an object of that class. Each object reaches its piece through
 * `e` and keeps no copy of the type, so its answers change as soon as the engine rewrites the type
 * or lowers `slashCount`. Questions not answered here fall to the defaults in the header.
 */
#include "engine/behaviour.h"

#include "engine/element.h"
#include "engine/element_type.h"

namespace bonbon {

namespace {

// Points for one hit.
constexpr int kBlockerScore = 20;  // chocolate, marmalade, stone, licorice, last layers
constexpr int kIceScore = 1000;    // per combo step
constexpr int kPepperScore = 3000;
constexpr int kIngredientScore = 10000;

bool isBaseOrChameleon(int type) {
    return type == ElementTypeCore::Base || type == ElementType::Chameleon;
}

// Layered blockers score only for the hit that takes their last layer (the hit has already
// been counted in `slashCount` when the score is asked).
int lastLayerScore(const Element& e) {
    // With two layers, the first hit leaves 1 and scores 0, and the second leaves 0 and scores 20.
    return e.slashCount < 1 ? kBlockerScore : 0;
}

}  // namespace

// ---- ElementBehaviour ----

int ElementBehaviour::slashScore(int) const {
    return 0;
}
bool ElementBehaviour::triggerBySide(int) const {
    return false;
}
bool ElementBehaviour::canRemove() const {
    // Testing below 1 rather than equal to 0 also covers a count that has gone negative.
    return e->slashCount < 1;
}

// ---- Colour ----

bool Colour::canChangeToDrop() const {
    // One class serves many types, so these answers test the type. `TimeFill` inherits them and
    // its own type fails the tests, so a time piece matches and moves but is not shuffled,
    // converted or eaten.
    return e->type == ElementTypeCore::Base;
}
bool Colour::canChangeToSpec() const {
    return isBaseOrChameleon(e->type);
}
bool Colour::canShuffle() const {
    // A chameleon may become a special but keeps its place out of the shuffle, hence the separate
    // list.
    return e->type == ElementTypeCore::Base || e->type == ElementType::Gift ||
           e->type == ElementType::Lucky;
}
bool Colour::canMatch() const {
    return e->type != ElementTypeCore::Delux && e->type != ElementTypeCore::Coconut;
}
bool Colour::canMove() const {
    // A piece being set off holds still until `trigging` is cleared; type `Wrap2` is let through
    // first, so it can fall even while the flag is set.
    return e->type == ElementTypeCore::Wrap2 || !e->trigging;
}
bool Colour::canBeEatenByChoco() const {
    // `Pepper` does not override this one, and its type fails the test, so chocolate cannot spread
    // onto a pepper.
    return isBaseOrChameleon(e->type);
}
bool Colour::canBeChangeByCoconunt() const {
    // Existing line pieces answer false here, so a rolling coconut sets them off with the type
    // they have. A pepper answers true through its override, and its object is swapped for a plain
    // `Colour` before its type changes.
    return isBaseOrChameleon(e->type);
}
bool Colour::canCombineToSpec() const {
    return isBaseOrChameleon(e->type);
}

// ---- the other classes ----

int Pepper::slashScore(int) const {
    return kPepperScore;
}

int Ice::slashScore(int combo) const {
    // A combo of 0 or less still earns one step: combo 0 or 1 gives 1000, combo 3 gives 3000.
    return combo >= 1 ? kIceScore * combo : kIceScore;
}

int Choco::slashScore(int) const {
    return kBlockerScore;
}
bool Choco::triggerBySide(int) const {
    // Every kind of side hit counts, sweeps and wrapped explosions included, unlike the blockers
    // below that test the kind.
    return true;
}

int Marm::slashScore(int) const {
    return kBlockerScore;
}
bool Marm::triggerBySide(int type) const {
    return type == SideHit::Match;
}

int Block::slashScore(int) const {
    return kBlockerScore;
}
bool Block::triggerBySide(int type) const {
    return type == SideHit::Match;
}

int Lico::slashScore(int) const {
    return kBlockerScore;
}
bool Lico::triggerBySide(int type) const {
    return type == SideHit::Match;
}

int Drop::slashScore(int) const {
    return kIngredientScore;
}

int MultiBlock::slashScore(int) const {
    return lastLayerScore(*e);
}
bool MultiBlock::triggerBySide(int type) const {
    // The colour-bomb kind is sent by `M3Core::deluxEmit` for the cells it strikes.
    return type == SideHit::Match || type == SideHit::Delux;
}

bool Cakebomb::canSlash() const {
    // A cake quarter is never removable by itself, so a spent one stays in its cell; this test
    // makes it refuse further hits.
    return e->slashCount > 0;
}
bool Cakebomb::triggerBySide(int type) const {
    return type == SideHit::Match && e->slashCount > 0;
}

int FlowerBlock::slashScore(int) const {
    return lastLayerScore(*e);
}

// ---- construction ----

std::optional<BehaviourKind> behaviourKindForType(int type) {
    switch (type) {
        case ElementTypeCore::Base:
        case ElementTypeCore::Row:
        case ElementTypeCore::Col:
        case ElementTypeCore::Wrap:
        case ElementTypeCore::Delux:
        case ElementTypeCore::Fish:
        case ElementType::Gift:
        case ElementTypeCore::Coconut:
        case ElementType::Chameleon:
        case ElementType::Lucky:
        case ElementType::Key:
            return BehaviourKind::Colour;
        case ElementType::Ice:
            return BehaviourKind::Ice;
        case ElementType::Choco:
            return BehaviourKind::Choco;
        case ElementType::Marm:
            return BehaviourKind::Marm;
        case ElementType::Lock:
            return BehaviourKind::Lock;
        case ElementType::Block:
            return BehaviourKind::Block;
        case ElementType::Licorice:
            return BehaviourKind::Lico;
        case ElementType::Pepper:
            return BehaviourKind::Pepper;
        case ElementType::Drop:
            return BehaviourKind::Drop;
        case ElementType::TimeFill:
            return BehaviourKind::TimeFill;
        case ElementType::MultiBlock:
            return BehaviourKind::MultiBlock;
        case ElementType::ChocoCreator:
            return BehaviourKind::ChocoCreator;
        case ElementType::Cakebomb:
            return BehaviourKind::Cakebomb;
        case ElementType::FlowerBlock:
            return BehaviourKind::FlowerBlock;
        case ElementType::Mulock:
            return BehaviourKind::Carbin;
        default:
            // An empty result means no class is tied to the type, so callers must check it before
            // calling `createBehaviour`.
            return std::nullopt;
    }
}

// The new object's `e` is null until a piece takes it, so questions that read the piece must wait
// until then. `Wrap2` can be made only by asking for its kind, as no type maps to it.
std::unique_ptr<ElementBehaviour> createBehaviour(BehaviourKind kind) {
    switch (kind) {
        case BehaviourKind::Colour:
            return std::make_unique<Colour>();
        case BehaviourKind::Ice:
            return std::make_unique<Ice>();
        case BehaviourKind::Choco:
            return std::make_unique<Choco>();
        case BehaviourKind::Marm:
            return std::make_unique<Marm>();
        case BehaviourKind::Lock:
            return std::make_unique<Lock>();
        case BehaviourKind::Block:
            return std::make_unique<Block>();
        case BehaviourKind::Lico:
            return std::make_unique<Lico>();
        case BehaviourKind::Drop:
            return std::make_unique<Drop>();
        case BehaviourKind::Pepper:
            return std::make_unique<Pepper>();
        case BehaviourKind::TimeFill:
            return std::make_unique<TimeFill>();
        case BehaviourKind::MultiBlock:
            return std::make_unique<MultiBlock>();
        case BehaviourKind::ChocoCreator:
            return std::make_unique<ChocoCreator>();
        case BehaviourKind::Cakebomb:
            return std::make_unique<Cakebomb>();
        case BehaviourKind::FlowerBlock:
            return std::make_unique<FlowerBlock>();
        case BehaviourKind::Carbin:
            return std::make_unique<Carbin>();
        case BehaviourKind::Wrap2:
            return std::make_unique<Wrap2>();
    }
    // Reached only by a value outside the enumerators, since every kind has a case above.
    return nullptr;
}

}  // namespace bonbon
