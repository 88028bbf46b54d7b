/*
 * Picks the cells a fish will hit by giving each cell a number and drawing at random among the
 * best. selectGrid3 rates the unlocked cells through getGridWeight and pieceWeight, adds the
 * ingredient bonus in the drop-down mode, sorts, and draws from a short list. selectGrid3Spec
 * skips the rating and draws among cells whose hittable piece is an ordinary one. Both fill the
 * shared member temp and draw from randOther, so a call overwrites the list the last one left
 * there.
 */
#include "level/fish_logic.h"

#include <algorithm>

#include "engine/element.h"
#include "engine/grid.h"
#include "level/level_logic.h"

namespace bonbon {

namespace {

// Weights of one piece by type.
namespace FishWeight {
constexpr int Base = 2;
constexpr int Line = 4;
constexpr int Wrap = 5;
constexpr int Fish = 7;
constexpr int Ice = 23;
constexpr int IceTwoLayers = 24;
constexpr int Choco = 16;
constexpr int Marm = 9;
constexpr int Lock = 14;
constexpr int Block = 12;
constexpr int Licorice = 11;
constexpr int PepperPerTurn = 102;
constexpr int TimeFill = 101;
constexpr int MultiBlockOneLayer = 13;
constexpr int MultiBlockPerLayer = 15;  // added to the layer count
constexpr int Chameleon = 3;
constexpr int Cakebomb = 22;
constexpr int Key = 8;
}  // namespace FishWeight

}  // namespace

// The strict > matters: sorting needs a comparison that is false for equal cells, and stable_sort
// then keeps equal cells in gridSequence order.
bool CompareFishWeight::operator()(const Grid* a, const Grid* b) const {
    return a->fishWeight > b->fishWeight;
}

int FishLogic::pieceWeight(const Element* e, const Grid* grid) const {
    switch (e->type) {
        case ElementTypeCore::Base:
            return FishWeight::Base;
        case ElementTypeCore::Row:
        case ElementTypeCore::Col:
            return FishWeight::Line;
        case ElementTypeCore::Wrap:
            return FishWeight::Wrap;
        case ElementTypeCore::Fish:
            return FishWeight::Fish;
        case ElementType::Ice:
            return e->slashCount == 2 ? FishWeight::IceTwoLayers : FishWeight::Ice;
        case ElementType::Choco:
            // Chocolate and lock in one cell cancel out: each case looks for the other and gives
            // 0, so only the remaining pieces of the cell count.
            return rule().findElement(grid, ElementType::Lock) != nullptr ? 0 : FishWeight::Choco;
        case ElementType::Marm:
            return FishWeight::Marm;
        case ElementType::Lock:
            return rule().findElement(grid, ElementType::Choco) != nullptr ? 0 : FishWeight::Lock;
        case ElementType::Block:
            return FishWeight::Block;
        case ElementType::Licorice:
            return FishWeight::Licorice;
        case ElementType::Pepper: {
            // Heavier the closer it is to bursting.
            const auto* p = dynamic_cast<const Pepper*>(e->behaviour.get());
            const int countdown = p != nullptr ? p->countdown : 0;
            // Taking the larger value keeps the factor at 1 or more when a pepper has more turns
            // than the usual start. With a start of 9, countdown 9 gives 102 * 1 = 102 and
            // countdown 2 gives 102 * 8 = 816.
            const int turns = std::max(common->creator.pepperStartTurns(), countdown);
            return FishWeight::PepperPerTurn * (turns - countdown + 1);
        }
        case ElementType::TimeFill:
            return FishWeight::TimeFill;
        case ElementType::MultiBlock:
            // One layer weighs 13; from two up the count is added to 15, so two layers weigh 17
            // and five weigh 20.
            return e->slashCount == 1 ? FishWeight::MultiBlockOneLayer
                                      : e->slashCount + FishWeight::MultiBlockPerLayer;
        case ElementType::Chameleon:
            return FishWeight::Chameleon;
        case ElementType::Cakebomb:
            return FishWeight::Cakebomb;
        case ElementType::Key:
            return FishWeight::Key;
        default:
            return 0;
    }
}

int FishLogic::getGridWeight(const Grid* grid) const {
    int weight = 0;
    for (const Element* e : grid->elements) {
        // One firing piece voids the whole cell, including what was summed before it, so a fish is
        // not spent on a cell that is already going off.
        if (e->trigging) {
            return 0;
        }
        weight += pieceWeight(e, grid);
    }
    return weight;
}

// In the ingredients mode the cells an ingredient falls or slides into weigh more, so that
// the fish clears the way down.
void FishLogic::addDropPathBonus() {
    for (Grid* g : ctx().gridSequence) {
        if (rule().findElement(g, ElementType::Drop) == nullptr) {
            continue;
        }
        // The direct way down wins when it is open; the indirect neighbours get the bonus only
        // when it is missing or locked. A cell below several ingredients collects the bonus once
        // for each.
        if (g->pathNext != nullptr && !g->pathNext->locking) {
            g->pathNext->fishWeight += FishDropPathBonus;
            continue;
        }
        rule().findMovableNextIndirect(g);
        for (Grid* next : g->tempNext) {
            if (!next->locking) {
                next->fishWeight += FishDropPathBonus;
            }
        }
        // tempNext is scratch space on the cell, emptied so that no neighbours stay behind after
        // this pass.
        g->tempNext.clear();
    }
}

// 1. Weigh every cell that is not locked. 2. The ingredients' way down. 3. - 4. Heaviest
// first. 5. The short list: every cell of the top weight, filled up to three with the next
// heaviest. 6. Three drawn from it.
void FishLogic::selectGrid3(std::vector<Grid*>& ret) {
    ret.clear();
    gridWeights.clear();
    for (Grid* g : ctx().gridSequence) {
        // Zeroed before the lock test, so a locked cell does not keep the weight of an earlier
        // call.
        g->fishWeight = 0;
        if (g->locking) {
            continue;
        }
        g->fishWeight = getGridWeight(g);
        if (g->fishWeight > 0) {
            gridWeights.push_back(g);
        }
    }
    if (ctx().meta->gameMode == GameMode::DropDown) {
        // Must come after the weighing, which overwrites fishWeight, and before the sort, which
        // reads it. Cells that weighed 0 are not in gridWeights, so the bonus alone does not make
        // them targets.
        addDropPathBonus();
    }
    if (gridWeights.empty()) {
        return;
    }
    std::stable_sort(gridWeights.begin(), gridWeights.end(), cp);
    temp.clear();
    const int topWeight = gridWeights.front()->fishWeight;
    for (Grid* g : gridWeights) {
        // Weights 816, 16, 16, 12 stop at the 12 and leave three cells; weights 9, 9, 9, 9, 5 keep
        // all four nines, so that ties for the top have an equal chance.
        if (temp.size() >= static_cast<std::size_t>(FishTargetCount) &&
            g->fishWeight != topWeight) {
            break;
        }
        temp.push_back(g);
    }
    const auto& picked = common->util.randFromList(temp, FishTargetCount, ctx().randOther);
    ret.assign(picked.begin(), picked.end());
}

void FishLogic::selectGrid3Spec(std::vector<Grid*>& ret) {
    ret.clear();
    temp.clear();
    for (Grid* g : ctx().gridSequence) {
        if (g->locking) {
            continue;
        }
        // Asks for the piece a hit would reach, so an ordinary piece under something that takes
        // the hit first does not qualify.
        const Element* hit = rule().findSlashElement(g);
        if (hit != nullptr && hit->type == ElementTypeCore::Base) {
            temp.push_back(g);
        }
    }
    const auto& picked = common->util.randFromList(temp, FishTargetCount, ctx().randOther);
    ret.assign(picked.begin(), picked.end());
}

}  // namespace bonbon
