/*
 * Runs a level as a state machine and answers the match engine's callbacks. init wires the engine,
 * states and sub-logics together once; startLevel then clears the last run, loads a description
 * and enters the first state. After that tick advances the clock and the current state, and
 * toState moves between states. Engine events go on to the sub-logics or the performer, while new
 * pieces come from the level's pools, the request queue in ctx or a plain default. ctx is the
 * state they all share.
 */
#include "level/level_logic.h"

#include <algorithm>

#include "base/log.h"
#include "base/routine.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "level/chameleon_logic.h"
#include "level/choco_logic.h"
#include "level/fish_logic.h"
#include "level/gift_logic.h"
#include "level/key_logic.h"
#include "level/level_state.h"
#include "level/level_state_idle.h"
#include "level/lico_logic.h"
#include "level/lucky_logic.h"
#include "level/pepper_logic.h"

namespace bonbon {

namespace {

// Points a cake's blast adds to the cell of every ordinary piece it hits.
constexpr int kCakeHitBonus = 60;

}  // namespace

std::string_view levelStateName(int id) {
    switch (id) {
        case LevelStateID::Init:
            return "Init";
        case LevelStateID::Idle:
            return "Idle";
        case LevelStateID::Swap:
            return "Swap";
        case LevelStateID::Slashing:
            return "Slashing";
        case LevelStateID::Bonus:
            return "Bonus";
        case LevelStateID::SlashDone:
            return "SlashDone";
        case LevelStateID::Shuffle:
            return "Shuffle";
        case LevelStateID::Over:
            return "Over";
        case LevelStateID::None:
            return "None";
        default:
            return "?";
    }
}

std::string_view overCodeName(int code) {
    switch (code) {
        case OverCode::None:
            return "None";
        case OverCode::Timeout:
            return "Timeout";
        case OverCode::Moveout:
            return "Moveout";
        case OverCode::Bomb:
            return "Bomb";
        case OverCode::Win:
            return "Win";
        case OverCode::NoShuffle:
            return "NoShuffle";
        default:
            return "?";
    }
}

LevelLogic::LevelLogic() : creator(&ctx) {}

// Defined here, where the state and sub-logic classes are complete, as deleting them through
// unique_ptr requires.
LevelLogic::~LevelLogic() = default;

// Call once, before startLevel. The pointers are kept and not owned, so they must outlive the
// level. A second call would treat the existing sub-logics as extras and append them after a new
// set, doubling their events.
void LevelLogic::init(LevelPerformer* performer_, LevelDelegate* dele_,
                      const LevelScreen& screen_) {
    // 1. The engine, with this controller as its delegate.
    performer = performer_;
    // Stored first, because the engine set-up in the next step reads the scheduler and the random
    // source from it.
    screen = screen_;
    m3.init(&ctx, &rule, performer, this, screen.scheduler, screen.random);
    // 2. The game controller, the factory and the HUD.
    dele = dele_;
    creator.bind(&ctx);
    shuffle.init(&m3, &creator);
    if (screen.hud != nullptr) {
        screen.hud->setDelegate(this);
    }
    // 3. The states, in `LevelStateID` order.
    states[LevelStateID::Init] = std::make_unique<LevelStateInit>();
    states[LevelStateID::Idle] = std::make_unique<LevelStateIdle>();
    states[LevelStateID::Swap] = std::make_unique<LevelStateSwap>();
    states[LevelStateID::Slashing] = std::make_unique<LevelStateSlash>();
    states[LevelStateID::Bonus] = std::make_unique<LevelStateBonus>();
    states[LevelStateID::SlashDone] = std::make_unique<LevelStateSlashDone>();
    states[LevelStateID::Shuffle] = std::make_unique<LevelStateShuffle>();
    states[LevelStateID::Over] = std::make_unique<LevelStateOver>();
    // All states exist before the first init runs, so one state can look up another through
    // common. The sub-logics are not built yet at this point.
    for (auto& s : states) {
        if (s) {
            s->common = this;
            s->init();
        }
    }
    // 4. The sub-logics, in their fixed order (any added before `init`, as tests do, hear the
    // events after them).
    std::vector<std::unique_ptr<LevelSubLogic>> extra = std::move(subLogics);
    subLogics.clear();
    subLogics.push_back(std::make_unique<ChocoLogic>());
    subLogics.push_back(std::make_unique<LicoLogic>());
    subLogics.push_back(std::make_unique<PepperLogic>());
    subLogics.push_back(std::make_unique<GiftLogic>());
    subLogics.push_back(std::make_unique<FishLogic>());
    subLogics.push_back(std::make_unique<ChameleonLogic>());
    subLogics.push_back(std::make_unique<LuckyLogic>());
    subLogics.push_back(std::make_unique<KeyLogic>());
    for (auto& l : extra) {
        subLogics.push_back(std::move(l));
    }
    // Runs after the list is complete, so a sub-logic can find the others in its init.
    for (auto& l : subLogics) {
        l->common = this;
        l->init();
    }
    // 5. The order codes of special pairs.
    fillSwitchHandlers();
}

// Order codes of a special-pair swap, by the two type codes (Row 1, Col 2, Wrap 3, Delux 4).
void LevelLogic::fillSwitchHandlers() {
    // Zero means that the pair has no order item; onSwitchSpec ignores it.
    for (auto& row : switchHandlers) {
        row.fill(0);
    }
    const int lines[] = {ElementTypeCore::Row, ElementTypeCore::Col};
    // Filled in both directions, so it makes no difference which of the two pieces was dragged.
    auto both = [this](int a, int b, int code) {
        switchHandlers[a][b] = code;
        switchHandlers[b][a] = code;
    };
    for (int a : lines) {
        // Row and column count alike, so all four combinations get the same code. Swapping types 1
        // and 3, for example, gives LineWrap.
        for (int b : lines) {
            both(a, b, OrderItem::LineLine);
        }
        both(a, ElementTypeCore::Wrap, OrderItem::LineWrap);
        both(a, ElementTypeCore::Delux, OrderItem::LineDelux);
    }
    both(ElementTypeCore::Wrap, ElementTypeCore::Wrap, OrderItem::WrapWrap);
    both(ElementTypeCore::Wrap, ElementTypeCore::Delux, OrderItem::WrapDelux);
    both(ElementTypeCore::Delux, ElementTypeCore::Delux, OrderItem::DeluxDelux);
}

// Also serves to restart. On failure the state is None, which makes tick do nothing, and the
// pieces of the last run are already gone.
Status LevelLogic::startLevel(LevelMeta* meta, std::array<bool, SpecKindCount> useSpec) {
    // Nothing of the last run goes on: its routines, its pieces, its engine lists.
    if (screen.scheduler != nullptr) {
        // Must come before the pieces are reclaimed: a suspended routine such as cakeBomb holds
        // piece pointers and would otherwise resume with dead ones.
        screen.scheduler->clear();
    }
    reclaimPieces();
    // These engine lists refer to pieces that have just been reclaimed, so they may not survive
    // into the new run.
    m3.toDestroy.clear();
    m3.cascadeSet.clear();

    // 1. - 3. The description, the boosters, the prop counts, then the context.
    ctx.meta = meta;
    ctx.useSpec = useSpec;
    for (int i = 0; i < PropKindCount; ++i) {
        ctx.propCount[static_cast<std::size_t>(i)] = dele->Level_propMaxCount(i);
    }
    if (Status s = ctx.init(); !s) {
        log::error("level cannot start: {0}", s.error());
        ctx.state = LevelStateID::None;
        return s;
    }
    // 4. The states in index order, then the sub-logics.
    for (auto& s : states) {
        if (s) {
            s->reset();
        }
    }
    // Comes after ctx.init and before the first state, since resets read the new description (the
    // gift tables depend on its mode) and the Init state begins inside toState.
    for (auto& l : subLogics) {
        l->reset();
    }
    // 5.
    toState(LevelStateID::Init);
    return {};
}

// The visuals are released through the callback, while the piece can still be read. The null test
// covers a call made before init.
void LevelLogic::reclaimPieces() {
    creator.reclaimAll([this](Element* e) {
        if (performer != nullptr) {
            performer->releaseVisual(e->visual);
            performer->releaseVisual(e->shadow);
        }
    });
}

void LevelLogic::tick(float delta) {
    // Without a running level there may be no description, which the code below reads unchecked.
    if (ctx.state == LevelStateID::None) {
        return;
    }
    // The clock runs in every state and mode while nothing holds it; only the timed mode
    // reads it.
    if (!ctx.pause && dele->Level_addTime() && ctx.overCode == OverCode::None) {
        ctx.timePass += delta;
    }
    if (ctx.meta->timeLimit > 0) {
        performer->updateTime();
    }
    // A state may call toState from its tick. The new state begins at once but gets its first tick
    // in the next frame.
    if (LevelState* s = state(ctx.state)) {
        s->tick(delta);
    }
    // Checked after the state's tick, so pieces created in this frame are masked in the same
    // frame, with one update however many there are.
    if (ctx.newCandyCreate) {
        ctx.newCandyCreate = false;
        performer->updateMask();
    }
}

void LevelLogic::toState(int id) {
    log::info("change state to {0}", levelStateName(id));
    // Set before begin runs, because begin may itself move on to another state, and that later
    // change must stand.
    ctx.state = id;
    if (LevelState* s = state(id)) {
        s->begin();
    } else if (id != LevelStateID::None) {
        log::error("no state object for {0}: the level waits there", levelStateName(id));
    }
}

void LevelLogic::resume() {
    ctx.pause = false;
}

// Null for an id out of range and for an empty slot; callers test for it.
LevelState* LevelLogic::state(int id) const {
    if (id < 0 || id >= LevelStateCount) {
        return nullptr;
    }
    return states[static_cast<std::size_t>(id)].get();
}

LevelStateIdle& LevelLogic::idle() const {
    // The cast relies on init having put this exact class in the slot, so it may not be called
    // before init. The same holds for slashDone.
    return static_cast<LevelStateIdle&>(*states[LevelStateID::Idle]);
}

LevelStateSlashDone& LevelLogic::slashDone() const {
    return static_cast<LevelStateSlashDone&>(*states[LevelStateID::SlashDone]);
}

void LevelLogic::enableTouch(bool v) {
    if (screen.touchGate != nullptr) {
        screen.touchGate->enableTouch(v);
    }
}

void LevelLogic::updateTargets() {
    if (screen.hud != nullptr) {
        screen.hud->updateTargetCollect(ctx.targetsNow, ctx.targetsTotal);
    }
}

// ---- UILevelDelegate ----

void LevelLogic::UILevel_onClickPause() {
    dele->Level_pause();
    // In tick this flag holds the clock and nothing else; the current state is still ticked.
    // resume clears it.
    ctx.pause = true;
}

void LevelLogic::UILevel_onSelectProp(int index) {
    log::info("select prop {0}", index);
    touchProp(index);
}

// ---- M3Delegate ----

void LevelLogic::M3_onMoveStop(Element* e) {
    for (auto& l : subLogics) {
        l->onMoveStop(e);
    }
}

void LevelLogic::M3_destroyElement(Element* e) {
    // The visuals go first, because destroy hands the piece that holds them back to the creator.
    performer->releaseVisual(e->visual);
    performer->releaseVisual(e->shadow);
    creator.destroy(e);
}

int LevelLogic::M3_randColor() {
    return creator.randColor();
}

void LevelLogic::M3_fishTarget(std::vector<Grid*>& ret) {
    // Cleared here too, so the caller gets an empty list and no old targets when there is no fish
    // sub-logic.
    ret.clear();
    if (FishLogic* fish = findSubLogic<FishLogic>()) {
        fish->selectGrid3(ret);
    }
}

void LevelLogic::M3_fishTargetSpec(std::vector<Grid*>& ret) {
    ret.clear();
    if (FishLogic* fish = findSubLogic<FishLogic>()) {
        fish->selectGrid3Spec(ret);
    }
}

// Gives the index of the oldest request this spawner may serve, or -1. An empty output list
// accepts any type. With outputs holding only Drop and a queue of TimeFill, Drop, the result is 1.
int LevelLogic::findRequest(const std::vector<int>& outputs) const {
    for (std::size_t i = 0; i < ctx.spwanRequestQueue.size(); ++i) {
        const SpawnRequest& r = ctx.spwanRequestQueue[i];
        // A request can exclude one move number; it is passed over during that move and keeps its
        // place in the queue.
        if (r.moveCountExcept == ctx.moveCount) {
            continue;
        }
        if (outputs.empty() || std::find(outputs.begin(), outputs.end(), r.type) != outputs.end()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool LevelLogic::M3_cannonCanSpawn(Grid* cannon) {
    const auto& out = cannon->cannonOutput;
    // This is the same rule by which M3_spawnElement falls back to an ordinary piece, so the two
    // tests must be changed together.
    if (out.empty() || std::find(out.begin(), out.end(), ElementTypeCore::Base) != out.end()) {
        return true;
    }
    return findRequest(out) >= 0;
}

// Spawn pools first, then the first request the spawner may serve, then an ordinary piece
// (when the spawner may emit one).
Element* LevelLogic::M3_spawnElement(Grid* grid) {
    LevelMeta& meta = *ctx.meta;
    if (!meta.pools.empty()) {
        auto& pool = meta.pool(grid->col, grid->row);
        if (!pool.empty()) {
            // Copied before the erase, which would leave a reference invalid. The entry leaves the
            // level's own description, so it is handed out once.
            const ElementMeta entry = pool.front();
            pool.erase(pool.begin());
            return creator.createWithMeta(entry, grid);
        }
    }
    const auto& out = grid->cannonOutput;
    const int found = findRequest(out);
    if (found < 0) {
        const bool ordinary =
            out.empty() || std::find(out.begin(), out.end(), ElementTypeCore::Base) != out.end();
        // Null means that this spawner has nothing to emit now: no request fits and it may not
        // make ordinary pieces.
        return ordinary ? creator.createWithType(ElementTypeCore::Base) : nullptr;
    }
    const SpawnRequest request = ctx.spwanRequestQueue[static_cast<std::size_t>(found)];
    ctx.spwanRequestQueue.erase(ctx.spwanRequestQueue.begin() + found);
    return creator.createWithRequest(request);
}

void LevelLogic::addDropRequest() {
    // The list of ingredients still to come is finite; once it is used up the call does nothing,
    // so callers need not check.
    if (ctx.ingredToDrop.empty()) {
        return;
    }
    SpawnRequest r(ElementType::Drop);
    r.subType = ctx.ingredToDrop.front();
    ctx.ingredToDrop.erase(ctx.ingredToDrop.begin());
    ctx.spwanRequestQueue.push_back(r);
}

void LevelLogic::spawnDropToMax() {
    // n counts up by itself, because a queued request does not put a piece on the board yet. With
    // a maximum of 3 and one on the board, two are requested.
    for (int n = rule.elementCount(ElementType::Drop); n < ctx.meta->ingredientMax; ++n) {
        addDropRequest();
    }
}

// A cake blows up once all four of its parts have been cleared.
void LevelLogic::M3_onSlash(Element* e) {
    if (e->type != ElementType::Cakebomb) {
        return;
    }
    const auto* cake = dynamic_cast<const Cakebomb*>(e->behaviour.get());
    if (cake == nullptr) {
        return;
    }
    for (const Element* part : cake->parts) {
        // A missing part or one with layers left stops the blast, so it is the hit that clears the
        // last part that sets it off.
        if (part == nullptr || part->slashCount != 0) {
            return;
        }
    }
    // Raised before the routine starts, so the board counts as busy from the start; cakeBomb
    // lowers it as its last step.
    ctx.triggingSpec += 1;
    screen.scheduler->start(cakeBomb(cake->parts));
}

// The parts are passed by value, so the coroutine has its own copy. A reference would point into
// the behaviour of a part that is removed halfway through.
Routine LevelLogic::cakeBomb(std::array<Element*, 4> parts) {
    // 1. The view's sequence.
    co_await performer->cakeBomb(parts);
    // 2. The cake leaves the board.
    for (Element* part : parts) {
        // Done before the hits, so the search below no longer finds this cake's parts in their
        // cells.
        m3.removeElement(part);
    }
    // 3. Every cell that is not cooling down takes one hit.
    for (Grid* g : ctx.gridSequence) {
        if (g->slashCD > 0) {
            continue;
        }
        Element* hit = rule.findSlashElement(g);
        // Parts of other cakes are spared, so one blast does not wear down or set off another
        // cake.
        if (hit == nullptr || hit->type == ElementType::Cakebomb) {
            continue;
        }
        // Read before the hit, since slashing may change or remove the piece.
        const bool ordinary = hit->type == ElementTypeCore::Base;
        m3.slashElement(hit);
        if (ordinary) {
            g->slashScore += kCakeHitBonus;
        }
    }
    // 4.
    ctx.triggingSpec -= 1;
}

}  // namespace bonbon
