// Goals, modes and the end of a level: what each removal counts, the order items and their
// points, the end checks in their order, the stars, the props and the continues.
#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/platform_random.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "level/level_logic.h"
#include "level/level_state.h"

namespace bonbon {

// Counting towards goals goes on after the level has ended, while the sub-logics stop hearing of
// removals then. A gift cleared after the end therefore releases nothing.
void LevelLogic::M3_onRemoveElement(Element* e) {
    const LevelMeta& meta = *ctx.meta;
    // 1. What the piece counts by its type.
    if (e->type == ElementType::FlowerBlock) {
        // A flower block leaves a colour bomb behind.
        Element* bomb = creator.createWithType(ElementTypeCore::Delux);
        // The bomb takes the cell of the block being removed, so e->grid must still be set. If the
        // cell refuses it, the creator takes the bomb back and no effect is shown.
        if (rule.addElement(e->grid, bomb)) {
            performer->createAndLayoutElement(bomb);
            performer->specCreated(ElementTypeCore::Delux);
        } else {
            creator.destroy(bomb);
        }
    } else if (e->type == ElementType::Drop) {
        const auto kind =
            std::find(meta.ingredientsType.begin(), meta.ingredientsType.end(), e->subType);
        // The position of the kind in ingredientsType is also its position in targetsNow. An
        // unknown kind is not counted, but a replacement may still be requested below.
        const auto index = static_cast<std::size_t>(kind - meta.ingredientsType.begin());
        if (kind != meta.ingredientsType.end() && index < ctx.targetsNow.size()) {
            ctx.targetsNow[index] += 1;
            updateTargets();
        }
        // At most one new ingredient is asked for per removal, and none while the maximum is
        // already met.
        if (rule.elementCount(ElementType::Drop) < meta.ingredientMax) {
            addDropRequest();
        }
    } else if (e->type == ElementType::Ice) {
        // Ice counts only for the clear-the-ice goal.
        if (meta.gameMode == GameMode::LightUp && !ctx.targetsNow.empty()) {
            ctx.targetsNow[0] += 1;
            updateTargets();
        }
    }

    // 2. Time pieces and the sub-logics, only while the level runs.
    if (ctx.overCode == OverCode::None) {
        // A level may bound the time its pieces give back in all; once that is given, no
        // more time pieces come.
        const bool bounded = meta.timeBonusMax >= 0;
        if (e->type == ElementType::TimeFill) {
            if (const auto* t = dynamic_cast<const TimeFill*>(e->behaviour.get())) {
                // A refund cannot exceed the time spent: with 3 seconds passed, a piece worth 5
                // gives 3. If the level allows 10 in all and 8 were given, the clamp cuts that to
                // 2.
                float give = std::min(static_cast<float>(t->timefill), ctx.timePass);
                if (bounded) {
                    give = std::clamp(static_cast<float>(meta.timeBonusMax) - ctx.timeGiven, 0.0f,
                                      give);
                }
                ctx.timePass -= give;
                ctx.timeGiven += give;
            }
        }
        // The bound is tested after the refund above, so the piece that uses up the allowance does
        // not bring another. The mode test comes first, so other modes take no random number here.
        if (meta.gameMode == GameMode::Classic && screen.random != nullptr &&
            screen.random->value() < ctx.timefillRate &&
            (!bounded || ctx.timeGiven < static_cast<float>(meta.timeBonusMax))) {
            ctx.spwanRequestQueue.emplace_back(ElementType::TimeFill);
        }
        for (auto& l : subLogics) {
            l->onRemoveElement(e);
        }
    }

    // 3. Order items, whatever the end state: the colour, then the kind of special.
    if (meta.gameMode == GameMode::Order) {
        // Colours and special kinds are looked up in one id list, so a coloured line piece can
        // count twice: once for its colour and once as a line.
        if (e->color >= 1) {
            checkTarget(e->color, e, OrderScore::Colour);
        }
        if (M3Rule::isSlashLine(e)) {
            checkTarget(OrderItem::Line, e, OrderScore::Special);
        } else if (e->type == ElementTypeCore::Wrap || e->type == ElementTypeCore::Wrap2) {
            checkTarget(OrderItem::Wrap, e, OrderScore::Special);
        } else if (e->type == ElementTypeCore::Delux) {
            checkTarget(OrderItem::Delux, e, OrderScore::Special);
        }
    }
}

// Credits one unit to the first order entry with this id and leaves the points on the piece's
// cell. Returns false, changing nothing, when the level has no order list or the id is not in it.
bool LevelLogic::checkTarget(int id, Element* e, int score) {
    const auto& items = ctx.meta->orderItem;
    if (!items) {
        return false;
    }
    const auto it = std::find(items->begin(), items->end(), id);
    if (it == items->end()) {
        return false;
    }
    const auto index = static_cast<std::size_t>(it - items->begin());
    // The order list and the counters are separate arrays, so the index is checked before it is
    // used on the second.
    if (index >= ctx.targetsNow.size()) {
        return false;
    }
    ctx.targetsNow[index] += 1;
    updateTargets();
    if (e->grid != nullptr) {
        e->grid->slashColor = e->color;
        // Points add up when several hits land in one cell, while slashColor keeps the last
        // colour. ctx.score is not touched here.
        e->grid->slashScore += score;
    }
    return true;
}

// Credits a swap of two specials as an item of its own, apart from the pieces themselves, which
// count when they are removed.
void LevelLogic::onSwitchSpec(Element* e1, Element* e2) {
    if (ctx.meta->gameMode != GameMode::Order) {
        return;
    }
    // The type codes are used as table indices, so anything outside 0 to Delux must be turned away
    // before the lookup.
    if (e1->type < 0 || e2->type < 0 || e1->type > ElementTypeCore::Delux ||
        e2->type > ElementTypeCore::Delux) {
        return;
    }
    const int code =
        switchHandlers[static_cast<std::size_t>(e1->type)][static_cast<std::size_t>(e2->type)];
    // Zero is what fillSwitchHandlers leaves for pairs that have no order item, such as a special
    // with an ordinary piece.
    if (code > 0) {
        checkTarget(code, e1, OrderScore::SpecialPair);
    }
}

// A missing counter counts as not done. An empty target list counts as done at once.
bool LevelLogic::allTargetDone() const {
    for (std::size_t i = 0; i < ctx.targetsTotal.size(); ++i) {
        if (i >= ctx.targetsNow.size() || ctx.targetsNow[i] < ctx.targetsTotal[i]) {
            return false;
        }
    }
    return true;
}

namespace {

// Without score targets the threshold is 0, so any score from 0 up passes.
int firstThreshold(const LevelMeta& meta) {
    return meta.scoreTargets.empty() ? 0 : meta.scoreTargets[0];
}

}  // namespace

// The goal goes before a pepper's burst: only a level the goal has not ended can burst.
void LevelLogic::checkComplete() {
    const LevelMeta& meta = *ctx.meta;
    switch (meta.gameMode) {
        case GameMode::ClassicMoves:
            // Reaching the score early does not end this mode; the score is compared once the
            // moves are used up.
            if (ctx.moveCount >= meta.moveLimit) {
                ctx.overCode =
                    ctx.score >= firstThreshold(meta) ? OverCode::Win : OverCode::Moveout;
                log::info("{0}", ctx.overCode == OverCode::Win ? "win" : "moveout");
                return;
            }
            break;
        case GameMode::Classic:
            checkClassicComplete();
            break;
        default:
            // Tested before the move limit, so a goal met with the very last move wins instead of
            // running out of moves.
            if (allTargetDone()) {
                ctx.overCode = OverCode::Win;
                log::info("win");
                return;
            }
            if (ctx.moveCount >= meta.moveLimit) {
                ctx.overCode = OverCode::Moveout;
                log::info("moveout");
                return;
            }
            break;
    }
    // Needed for the timed mode, whose helper sets overCode without leaving this method.
    if (ctx.overCode != OverCode::None) {
        return;
    }
    for (Grid* g : ctx.gridSequence) {
        Element* pepper = rule.findElement(g, ElementType::Pepper);
        if (pepper == nullptr) {
            continue;
        }
        const auto* p = dynamic_cast<const Pepper*>(pepper->behaviour.get());
        if (p != nullptr && p->countdown <= 0) {
            // The loop goes on after the first burst, so the performer is told of the expired
            // pepper found in each cell. A continue later removes peppers by the same countdown
            // test.
            ctx.overCode = OverCode::Bomb;
            performer->pepperBomb(pepper);
        }
    }
}

void LevelLogic::checkClassicComplete() {
    // Nothing is decided while time is left; as in the move mode, an early high score does not end
    // the level.
    if (ctx.timeLast != 0) {
        return;
    }
    if (ctx.score < firstThreshold(*ctx.meta)) {
        ctx.overCode = OverCode::Timeout;
        log::info("timeout");
    } else {
        ctx.overCode = OverCode::Win;
        log::info("win");
    }
}

int LevelLogic::getStar() const {
    const auto& t = ctx.meta->scoreTargets;
    // Goes from the highest star down and stops at the first target reached. With targets 1000,
    // 2000, 3000 and a score of 2500 the third fails and the second passes, giving 2. At most
    // three targets are read.
    for (int stars = static_cast<int>(std::min<std::size_t>(t.size(), 3)); stars > 0; --stars) {
        if (ctx.score >= t[static_cast<std::size_t>(stars - 1)]) {
            return stars;
        }
    }
    return 0;
}

std::string LevelLogic::targetTxt(int gameMode) const {
    switch (gameMode) {
        case GameMode::ClassicMoves:
        case GameMode::Classic:
            return chineseText ? "获得分数" : "Get scores";
        case GameMode::LightUp:
            return chineseText ? "清除冰块" : "Clear ice";
        case GameMode::DropDown:
            return chineseText ? "收集蛋糕" : "Collect cakes";
        case GameMode::Order:
            return chineseText ? "收集元素" : "Collect elements";
        default:
            return "I don't know";
    }
}

// The count goes up first, so the ingredient rule and the sub-logics all see the number of the new
// move.
void LevelLogic::addMoveCount() {
    ctx.moveCount += 1;
    if (ctx.meta->gameMode != GameMode::Classic) {
        performer->updateMoveCount();
    }
    // The test for a positive rate also prevents a division by zero. A rate of 5 asks for an
    // ingredient on moves 5, 10, 15 and so on, as long as ingredients remain.
    if (ctx.meta->ingredientSpawnRate > 0 && ctx.moveCount % ctx.meta->ingredientSpawnRate == 0) {
        addDropRequest();
    }
    for (auto& l : subLogics) {
        l->onMoveCountAdd();
    }
}

// ---- props ----

void LevelLogic::touchProp(int index) {
    if (index < 0 || index >= PropKindCount) {
        log::error("no prop {0}", index);
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    // Must come before the count test: arming the last use brings the count to 0, and it still has
    // to be possible to disarm it.
    if (ctx.propSelect[i]) {
        canelSelectProp(index);
        return;
    }
    // With no uses left the delegate is not asked, so no payment can be started for a prop that
    // cannot be armed.
    if (ctx.propCount[i] <= 0 || !dele->Level_usePropRequest(index)) {
        return;
    }
    // A prop armed before loses its use without a refund.
    ctx.propSelect.fill(false);
    ctx.propSelect[i] = true;
    ctx.propCount[i] -= 1;
    if (screen.hud != nullptr) {
        screen.hud->propTipOn(index);
        screen.hud->setPropCount(index, ctx.propCount[i]);
    }
}

// Gives the use back without checking that the prop was armed, and does not check the range.
// Callers must ensure both, as touchProp does.
void LevelLogic::canelSelectProp(int index) {
    const auto i = static_cast<std::size_t>(index);
    ctx.propSelect[i] = false;
    dele->Level_usePropCanel(index);
    ctx.propCount[i] += 1;
    if (screen.hud != nullptr) {
        screen.hud->propTipOff();
        screen.hud->setPropCount(index, ctx.propCount[i]);
    }
}

// The count stays as it is, because the use was already taken when the prop was armed.
void LevelLogic::onUseProp(int index) {
    if (screen.hud != nullptr) {
        screen.hud->propTipOff();
    }
    dele->Level_usePropDone(index);
    ctx.propSelect[static_cast<std::size_t>(index)] = false;
}

// ---- continues ----

void LevelLogic::addExtraToContinue() {
    const LevelMeta& meta = *ctx.meta;
    switch (ctx.overCode) {
        case OverCode::Timeout:
            // The clock is set back so that extraTime seconds remain: a limit of 60 with 15 extra
            // gives 45 passed.
            ctx.timePass = static_cast<float>(meta.timeLimit - extraTime);
            performer->updateTime();
            break;
        case OverCode::Moveout:
            // With a limit of 30 and 5 extra moves the count becomes 25, which also takes it below
            // the limit that checkComplete tests.
            ctx.moveCount = meta.moveLimit - extraMove;
            // The once-per-move rules run on the bought moves too.
            slashDone().lastBeginRound = ctx.moveCount;
            performer->updateMoveCount();
            break;
        case OverCode::Bomb:
            for (Grid* g : ctx.gridSequence) {
                Element* pepper = rule.findElement(g, ElementType::Pepper);
                const auto* p = pepper != nullptr
                                    ? dynamic_cast<const Pepper*>(pepper->behaviour.get())
                                    : nullptr;
                // The same test as in checkComplete, so the peppers that ended the level do not
                // end it again at the next check. Peppers with turns left stay.
                if (p != nullptr && p->countdown <= 0) {
                    // The engine takes the piece off the board, and the performer is told
                    // separately to remove it from view.
                    m3.removeElement(pepper);
                    performer->removeElement(pepper);
                }
            }
            break;
        default:
            break;
    }
    // Cleared only after the switch has read it and before the state change, so the Slashing state
    // begins with the level running again.
    ctx.overCode = OverCode::None;
    toState(LevelStateID::Slashing);
}

}  // namespace bonbon
