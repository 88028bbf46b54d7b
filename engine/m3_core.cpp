#include "engine/m3_core.h"

#include <algorithm>
#include <chrono>

#include "base/log.h"
#include "engine/element.h"
#include "engine/float_tolerance.h"
#include "engine/grid.h"
#include "engine/m3_context.h"
#include "engine/m3_delegate.h"
#include "engine/m3_performer.h"
#include "engine/m3_rule.h"

namespace bonbon {

namespace {

// Shortest chain that clears.
constexpr std::size_t kMinChain = 3;
// Delay of a cell's score pop-up, seconds.
constexpr float kScorePopupDelay = 0.35f;
// Real time beyond which handling the chains of one match check is reported ("omg").
constexpr double kSlowChainSeconds = 0.1;

bool reached(float cooldown) {
    return cooldown < 0.0f || nearlyEqual(cooldown, 0.0f);
}

}  // namespace

void M3Core::init(M3Context* ctx_, M3Rule* rule_, M3Performer* performer_, M3Delegate* del_,
                  Scheduler* scheduler_, PlatformRandom* random_) {
    ctx = ctx_;
    rule = rule_;
    performer = performer_;
    del = del_;
    scheduler = scheduler_;
    random = random_;
    rule->init(ctx, del);
    move.init(ctx, rule, performer, del);
    initSwitchHandlers();
}

// One step of the board, always in this order.
void M3Core::tick(float delta) {
    // 1. Cool-downs.
    updateCD(delta);
    // 2. Match check.
    checkSlash();
    // 3. Ingredient exits.
    checkDrop();
    // 4. Movement: new moves, landing cool-downs, advancing the trains.
    move.checkMove();
    move.doBounce();
    move.updateMove(delta);
    // 5. Queued specials.
    trigSpecs();
    // 6. Score payout.
    addGridScores();
    // 7. Second blasts of wrapped pieces, once the board is quiet enough.
    if (!ctx->waitingBomb9.empty() && timeToBomb9()) {
        handleBomb9s();
    }
    // 8. The first queued coconut rolls once the board is at rest.
    if (!ctx->queueCoconut.empty() && checkAllNormal0()) {
        handleCoconut();
    }
    // 9. Pieces removed during the tick go back to the level rules.
    destroyRemoved();
    // 10. The presentation's own step.
    performer->tick();
#ifdef BONBON_CHECKS
    if (!invariants_.check(*ctx)) {
        log::error("board invariant broken: {0}", invariants_.failure());
    }
#endif
}

void M3Core::updateCD(float delta) {
    for (Grid* g : ctx->gridSequence) {
        if (g->slashCD > 0) {
            g->slashCD -= delta;
            if (reached(g->slashCD)) {
                g->slashCD = 0.0f;
                if (rule->findElementCanMatch(g) != nullptr) {
                    addGridToCheck(g);
                }
            }
        }
        if (g->stopCD > 0) {
            g->stopCD -= delta;
            if (reached(g->stopCD)) {
                g->stopCD = 0.0f;
                if (Element* e = rule->findElementByState(g, ElementState::Stoping)) {
                    e->state = ElementState::Idle;
                    if (e->color != 0) {
                        addGridToCheck(g);
                    }
                }
            }
        }
    }
}

// Finds the chains through the queued cells, keeps the longest of overlapping ones (the
// cells of a dropped chain are checked afresh next tick) and handles them.
void M3Core::checkSlash() {
    if (ctx->gridsToCheck.empty()) {
        return;
    }
    auto& chains = ctx->chainsToSlash;
    chains.clear();
    for (Grid* g : ctx->gridsToCheck) {
        rule->checkMatch(g, matchTest);
        if (matchTest.size() >= kMinChain) {
            chains.push_back(matchTest);
        }
    }
    ctx->gridsToCheck.clear();
    if (chains.size() >= 2) {
        std::sort(chains.begin(), chains.end(), cp);
        tempChain.assign(chains.front().begin(), chains.front().end());
        auto taken = [this](const Element* e) {
            return std::find(tempChain.begin(), tempChain.end(), e) != tempChain.end();
        };
        std::size_t kept = 1;
        for (std::size_t i = 1; i < chains.size(); ++i) {
            auto& chain = chains[i];
            if (std::any_of(chain.begin(), chain.end(), taken)) {
                for (Element* e : chain) {
                    if (!taken(e)) {
                        addGridToCheck(e->grid);
                    }
                }
                continue;
            }
            tempChain.insert(tempChain.end(), chain.begin(), chain.end());
            if (kept != i) {
                std::swap(chains[kept], chain);
            }
            ++kept;
        }
        chains.resize(kept);
    }
    if (!chains.empty()) {
        const auto began = std::chrono::steady_clock::now();
        trigChains();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
        if (took.count() > kSlowChainSeconds) {
            log::error("omg {0}", took.count());
        }
    }
}

// Handles every kept chain, then gives side hits around all the cells they used up.
void M3Core::trigChains() {
    auto& hitCells = ctx->tmpGrids;
    hitCells.clear();
    for (std::size_t i = 0; i < ctx->chainsToSlash.size(); ++i) {
        trigChain(ctx->chainsToSlash[i], hitCells);
    }
    handleBombSides(hitCells, SideHit::Match);
    hitCells.clear();
    ctx->chainsToSlash.clear();
}

// Clears one chain: a chain that makes a special merges its pieces into the center; any
// other chain hits each of its cells. The chain's points are gathered in its first cell.
void M3Core::trigChain(const std::vector<Element*>& chain, std::vector<Grid*>& hitCells) {
    // 1-3. Count the chain, flag its cells, score it in the origin cell.
    ctx->combo += 1;
    for (Element* e : chain) {
        e->grid->chain = true;
    }
    Grid* origin = chain.front()->grid;
    origin->slashColor = chain.front()->color;
    origin->slashScore += rule->chainScore(chain);
    // 4. The special's piece.
    Element* center = rule->findCombineCenter(chain);
    if (center != nullptr) {
        // 5. Merge the others into it.
        merging_.clear();
        for (Element* e : chain) {
            if (e != center) {
                combineElement(e, merging_);
            }
        }
        slashCascade(center);
        Grid* centerCell = center->grid;
        centerCell->slashScore += center->behaviour->slashScore(1);
        hitCells.push_back(centerCell);
        rule->combineChain(center, chain);
        for (Element* e : merging_) {
            hitCells.push_back(e->grid);
        }
        performer->combineChain(center, merging_);
    } else {
        // 6. Hit every cell.
        for (Element* e : chain) {
            slashGridCheckSide(e->grid, hitCells);
        }
    }
    // 7. The points of the other cells pop up at the origin.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        Grid* g = chain[i]->grid;
        if (g == origin) {
            continue;
        }
        origin->slashScore += g->slashScore;
        g->slashScore = 0;
        g->chain = false;
    }
}

// Hits the cell of a chain piece that merges into the center. The piece merges when the hit
// used it up; otherwise the hit (on a cover, say) is shown as a plain hit.
void M3Core::combineElement(Element* e, std::vector<Element*>& merging) {
    Element* struck = slashGridWithoutDestroy(e->grid);
    if (struck == nullptr) {
        return;
    }
    if (struck->slashCount <= 0 && struck->color == e->color) {
        merging.push_back(e);
    } else {
        performer->slash(struck);
    }
}

void M3Core::checkDrop() {
    for (std::size_t i = 0; i < ctx->exits.size(); ++i) {
        Grid* g = ctx->exits[i];
        Element* top = g->top();
        if (M3Rule::isDrop(top)) {
            removeDrop(top);
        }
    }
}

// An ingredient leaves at an exit: 10000 points, times the combo when the cell is in a chain.
void M3Core::removeDrop(Element* e) {
    Grid* g = e->grid;
    const int multiplier = g->chain ? std::max(ctx->combo, 1) : 1;
    g->slashScore += e->behaviour->slashScore(1) * multiplier;
    g->slashColor = 0;
    performer->removeDrop(e);
    removeElement(e);
}

void M3Core::addGridScores() {
    for (Grid* g : ctx->gridSequence) {
        if (g->slashScore > 0) {
            addScore(g->slashScore, g->slashColor, g->pos, kScorePopupDelay);
            g->slashScore = 0;
            g->slashColor = 0;
        }
    }
}

void M3Core::addScore(int points, int color, Vector3 point, float delay) {
    if (points <= 0) {
        return;
    }
    ctx->score += points;
    performer->addScore(point, points, color, delay);
    performer->updateScore();
}

void M3Core::destroyRemoved() {
    for (std::size_t i = 0; i < toDestroy.size(); ++i) {
        del->M3_destroyElement(toDestroy[i]);
    }
    toDestroy.clear();
}

bool M3Core::checkAllNormal() const {
    return ctx->queueCoconut.empty() && !ctx->triggingCoconut && checkAllNormal0();
}

bool M3Core::checkAllNormal0() const {
    if (!ctx->gridsToCheck.empty() || !ctx->specsToTrig.empty() || !ctx->movingHead.empty() ||
        !ctx->waitingBomb9.empty() || ctx->triggingSpec != 0) {
        return false;
    }
    for (const Grid* g : ctx->gridSequence) {
        if (g->slashCD > 0 || g->stopCD > 0 || g->locking || g->movingNext != nullptr) {
            return false;
        }
        for (const Element* e : g->elements) {
            if (e->state != ElementState::Idle) {
                return false;
            }
        }
    }
    return true;
}

void M3Core::addGridToCheck(Grid* cell) {
    auto& queue = ctx->gridsToCheck;
    if (std::find(queue.begin(), queue.end(), cell) == queue.end()) {
        queue.push_back(cell);
    }
}

}  // namespace bonbon
