// The level start: the base of the states and the `Init` state.
#include <algorithm>

#include "base/log.h"
#include "base/platform_random.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "level/level_logic.h"
#include "level/level_state.h"

namespace bonbon {

namespace {

// Seeds drawn from the platform when the level lists none: [0, this).
constexpr int kSeedRange = 2147483647;

}  // namespace

// These accessors go through `common` without a check, so it must be set before a state runs any
// operation that uses them.
LevelContext& LevelState::ctx() const {
    return common->ctx;
}
M3Rule& LevelState::rule() const {
    return common->rule;
}
LevelPerformer& LevelState::performer() const {
    return *common->performer;
}
M3Core& LevelState::m3() const {
    return common->m3;
}

// The order matters: the generators are seeded before the board draws from them, targets are
// counted on the filled board, and boosters come after the start moves are settled because
// `initSpec` spares the pieces in `possibleMove`. The display is set up only after these changes
// to the pieces.
void LevelStateInit::begin() {
    LevelContext& c = ctx();
    initRand();
    initGridsContent();
    initIngredient();
    initTarget();
    // 5. No run at the start, and a move whenever nothing on the board can fall.
    common->shuffle.removeMatchesInit();
    if (!m3().move.movable()) {
        common->shuffle.ensureSwapableWhenInit();
    }
    initSpec();
    // 7. - 8.
    performer().initLevel();
    if (LevelHud* hud = common->screen.hud) {
        for (int i = 0; i < PropKindCount; ++i) {
            hud->setPropOpen(i, common->dele->Level_openProp(i));
        }
    } else {
        // Without a HUD the delegate still gets the same call for each prop; only the answers are
        // dropped.
        for (int i = 0; i < PropKindCount; ++i) {
            common->dele->Level_openProp(i);
        }
    }
    // 9. - 10.
    common->spawnDropToMax();
    for (auto& l : common->subLogics) {
        l->onLevelStart();
    }
    // 11. Runs of preset colours are cleared by the first engine tick.
    for (int col = 0; col < c.width; ++col) {
        for (int row = 0; row < c.height; ++row) {
            const GridMeta* gm = c.meta->grid(col, row);
            if (gm == nullptr) {
                continue;
            }
            const bool preset = std::any_of(gm->elements.begin(), gm->elements.end(),
                                            [](const ElementMeta& em) { return em.color > 0; });
            // One preset colour anywhere in the cell's described stack is enough to queue the
            // cell. The test reads the description, not the pieces now on the board.
            if (preset) {
                m3().addGridToCheck(c.dataAtGrid(col, row));
            }
        }
    }
    // 12.
    common->dele->Level_enableInput(false);
    common->screen.scheduler->start(showTarget());
}

// One listed seed, chosen by the platform, for both generators; without a list, a seed of
// its own for each.
void LevelStateInit::initRand() {
    LevelContext& c = ctx();
    PlatformRandom& random = *common->screen.random;
    const auto& seeds = c.meta->randomSeeds;
    if (seeds.empty()) {
        c.randCandy.setSeed(static_cast<std::uint32_t>(random.range(0, kSeedRange)));
        c.randOther.setSeed(static_cast<std::uint32_t>(random.range(0, kSeedRange)));
    } else {
        // The upper bound is excluded, so three seeds give an index from 0 to 2. Both generators
        // then start the same sequence but advance separately: a draw for boosters or ingredients
        // does not shift the draws from `randCandy`.
        const auto pick = static_cast<std::size_t>(random.range(0, static_cast<int>(seeds.size())));
        c.randCandy.setSeed(static_cast<std::uint32_t>(seeds[pick]));
        c.randOther.setSeed(static_cast<std::uint32_t>(seeds[pick]));
    }
    c.colorForRandom.clear();
    // With `colorNum` 5 the list is 1 to 5. Colour 0 stays out: ingredients and `Delux` pieces are
    // given it below.
    for (int color = 1; color <= c.colorNum; ++color) {
        c.colorForRandom.push_back(color);
    }
}

// Rows from the top, columns from the left: the order in which random colours are drawn.
void LevelStateInit::initGridsContent() {
    LevelContext& c = ctx();
    for (int row = c.height - 1; row >= 0; --row) {
        for (int col = 0; col < c.width; ++col) {
            Grid* g = c.dataAtGrid(col, row);
            const GridMeta* gm = c.meta->grid(col, row);
            if (g == nullptr || gm == nullptr) {
                continue;
            }
            for (const ElementMeta& em : gm->elements) {
                Element* e = common->creator.createWithMeta(em, g);
                // The cell may refuse a piece; it is then destroyed at once, so that no piece is
                // left without a cell.
                if (!rule().addElement(g, e)) {
                    common->creator.destroy(e);
                }
            }
            if (gm->isCannon) {
                // A cannon without a list gets an empty one, which `initIngredient` reads as no
                // restriction.
                g->cannonOutput = gm->cannonOutput.value_or(std::vector<int>{});
            }
        }
    }
    // This waits until all rows are filled, because the lower half of a cake lies in a row created
    // after its upper half.
    joinCakes();
}

// A cake is a 2 x 2 block described from its top-left cell; its four parts share one list.
void LevelStateInit::joinCakes() {
    LevelContext& c = ctx();
    auto cakeAt = [&](int col, int row) -> Element* {
        Element* e = rule().findElement(c.dataAtGrid(col, row), ElementType::Cakebomb);
        // The rule object's real class is checked here; the static casts below rely on it.
        return e != nullptr && dynamic_cast<Cakebomb*>(e->behaviour.get()) != nullptr ? e : nullptr;
    };
    for (int row = c.height - 1; row >= 0; --row) {
        for (int col = 0; col < c.width; ++col) {
            Element* first = cakeAt(col, row);
            // A part number other than 0 means the piece is already joined. As the scan runs from
            // the top and from the left, the first unjoined part it meets in a full block is the
            // top-left one.
            if (first == nullptr || static_cast<Cakebomb&>(*first->behaviour).part != 0) {
                continue;
            }
            // Clockwise from the top left: a cake found at (2, 5) numbers (2, 5), (3, 5), (3, 4)
            // and (2, 4) as parts 1 to 4. The scan then meets (3, 5) as part 2 and passes over it.
            const std::array<Element*, Cakebomb::PartCount> parts{
                first, cakeAt(col + 1, row), cakeAt(col + 1, row - 1), cakeAt(col, row - 1)};
            if (std::find(parts.begin(), parts.end(), nullptr) != parts.end()) {
                log::error("cake at {0}, {1} is not a full 2 x 2 block", col, row);
                // An incomplete block keeps part number 0 and gets no list of parts from here; the
                // scan goes on.
                continue;
            }
            for (int k = 0; k < Cakebomb::PartCount; ++k) {
                auto& cake = static_cast<Cakebomb&>(*parts[static_cast<std::size_t>(k)]->behaviour);
                cake.part = k + 1;
                cake.parts = parts;
            }
        }
    }
}

void LevelStateInit::initIngredient() {
    LevelContext& c = ctx();
    const LevelMeta& meta = *c.meta;
    if (meta.gameMode != GameMode::DropDown || meta.ingredientsType.empty()) {
        return;
    }
    // 1. Every ingredient to come, shuffled.
    c.ingredToDrop.clear();
    for (std::size_t i = 0; i < meta.ingredientsType.size(); ++i) {
        // A type without a matching count adds nothing: types {1, 2} with counts {2} give the list
        // {1, 1}.
        const int count = i < meta.ingredientsCount.size() ? meta.ingredientsCount[i] : 0;
        for (int k = 0; k < count; ++k) {
            c.ingredToDrop.push_back(meta.ingredientsType[i]);
        }
    }
    Util::randWholeList(c.ingredToDrop, c.randOther);
    // 2. Ingredients already on the board take their kinds from the end of the list.
    int onBoard = 0;
    for (Grid* g : c.gridSequence) {
        Element* drop = rule().findElement(g, ElementType::Drop);
        if (drop == nullptr) {
            continue;
        }
        // Counted even when the list has run out, since the piece still takes a place under the
        // maximum; it then keeps the kind it was created with.
        ++onBoard;
        if (!c.ingredToDrop.empty()) {
            drop->subType = c.ingredToDrop.back();
            c.ingredToDrop.pop_back();
        }
    }
    // 3. - 4. More at the spawners, up to the maximum.
    gridsForRand.clear();
    for (Grid* g : c.cannons) {
        Element* top = g->top();
        if (top == nullptr || !top->behaviour || !top->behaviour->canChangeToDrop()) {
            continue;
        }
        // A piece belonging to a known move is spared, as turning it into an ingredient could take
        // that move away.
        if (std::find(c.possibleMove.begin(), c.possibleMove.end(), top) != c.possibleMove.end()) {
            continue;
        }
        const auto& out = g->cannonOutput;
        // A spawner qualifies when its output list names ingredients or is empty.
        if (out.empty() || std::find(out.begin(), out.end(), ElementType::Drop) != out.end()) {
            gridsForRand.push_back(top);
        }
    }
    // With a maximum of 3, one on the board, four candidates and five kinds left, this is min(2,
    // 4, 5) = 2. A board already over the maximum makes it negative, which the next test catches.
    // The cap by the list's size also keeps `back()` below from meeting an empty list.
    const int n = std::min({meta.ingredientMax - onBoard, static_cast<int>(gridsForRand.size()),
                            static_cast<int>(c.ingredToDrop.size())});
    if (n <= 0) {
        return;
    }
    for (Element* e : common->util.randElement(gridsForRand, n, c.randOther)) {
        common->creator.changeToDrop(e);
        e->subType = c.ingredToDrop.back();
        c.ingredToDrop.pop_back();
        e->color = 0;
    }
}

void LevelStateInit::initTarget() {
    LevelContext& c = ctx();
    const LevelMeta& meta = *c.meta;
    c.targetsTotal.clear();
    c.targetsNow.clear();
    switch (meta.gameMode) {
        case GameMode::LightUp:
            // The goal is the ice found on the board, so the cells must be filled before this
            // runs.
            c.targetsTotal.push_back(rule().elementCount(ElementType::Ice));
            break;
        case GameMode::DropDown:
            c.targetsTotal = meta.ingredientsCount;
            break;
        case GameMode::Order:
            c.targetsTotal = meta.orderQuantity.value_or(std::vector<int>{});
            break;
        default:
            break;
    }
    // Progress has one zero for each goal, at the same index; the modes without a case above leave
    // both lists empty.
    c.targetsNow.assign(c.targetsTotal.size(), 0);
    common->updateTargets();
}

// The chosen boosters go onto distinct pieces drawn from `randOther`; the boosters that find
// no piece are dropped from the end and not charged.
void LevelStateInit::initSpec() {
    LevelContext& c = ctx();
    useSpecType.clear();
    for (int i = 0; i < SpecKindCount; ++i) {
        if (c.useSpec[static_cast<std::size_t>(i)]) {
            // Indices go in ascending order, so when pieces run short the highest-numbered
            // boosters are the ones dropped.
            useSpecType.push_back(i);
        }
    }
    if (useSpecType.empty()) {
        return;
    }
    gridsForRand.clear();
    for (Grid* g : c.gridSequence) {
        Element* top = g->top();
        if (top == nullptr || !top->behaviour || !top->behaviour->canChangeToSpec()) {
            continue;
        }
        // A piece of a known move is left alone, so that the start move `begin` has just ensured
        // is not altered by a booster.
        if (std::find(c.possibleMove.begin(), c.possibleMove.end(), top) == c.possibleMove.end()) {
            gridsForRand.push_back(top);
        }
    }
    const auto& chosen =
        common->util.randElement(gridsForRand, static_cast<int>(useSpecType.size()), c.randOther);
    if (chosen.size() < useSpecType.size()) {
        useSpecType.resize(chosen.size());
    }
    for (std::size_t k = 0; k < useSpecType.size(); ++k) {
        Element* e = chosen[k];
        switch (useSpecType[k]) {
            case Spec::Line:
                // The direction comes from the platform's generator, so a listed seed fixes which
                // piece is chosen but not whether it becomes `Col` or `Row`. The piece keeps its
                // colour, unlike in the default case.
                e->type = common->screen.random->range(0, 2) == 0 ? ElementTypeCore::Col
                                                                  : ElementTypeCore::Row;
                break;
            case Spec::Wrap:
                e->type = ElementTypeCore::Wrap;
                break;
            default:
                e->type = ElementTypeCore::Delux;
                e->color = 0;
                break;
        }
    }
    // Called after the list was cut, so it names just the boosters placed; the list is empty when
    // no piece qualified.
    common->dele->Level_useSpecDone(useSpecType);
}

Routine LevelStateInit::showTarget() {
    // `begin` has returned by now; the cells it queued wait until `Slashing` ticks the engine.
    co_await waitSeconds(ShowTargetSeconds);
    common->toState(LevelStateID::Slashing);
}

}  // namespace bonbon
