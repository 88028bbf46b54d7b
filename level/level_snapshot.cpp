/*
 * Copies a resting level into plain values and later rebuilds that state in a level whose board
 * has the same cells. Pointers become numbers on the way out: a cell's place in `gridSequence`,
 * and a piece's place when the cells are walked in that order and their stacks from the first
 * element on. Restoring walks in the same order, takes new pieces from the factory and turns the
 * numbers back into pointers. A level in motion is refused, so its queues of running work are not
 * stored but emptied on restore. Fields are listed by hand on both sides, which must be kept in
 * step.
 */
#include "level/level_snapshot.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "base/routine.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "level/choco_logic.h"
#include "level/level_logic.h"
#include "level/level_state.h"
#include "level/level_state_idle.h"

namespace bonbon {

// A field added to one of these must be copied below; the sizes make the compiler say so
// (checked where they were taken: x86-64 with the GNU standard library).
#if defined(__x86_64__) && defined(__GLIBCXX__)
static_assert(sizeof(Element) == 112, "copy the new piece field in LevelSnapshot");
static_assert(sizeof(Grid) == 256, "copy the new cell field in LevelSnapshot");
static_assert(sizeof(LevelContext) == 10632, "copy the new context field in LevelSnapshot");
#endif

namespace {

// Stands for a null pointer in the copied links and for a piece without a behaviour. Zero cannot
// serve, as it is the number of the first cell and of the first piece.
constexpr int None = -1;

// Cell indices by position, and piece indices by address, of one board.
class BoardIndex {
  public:
    // Numbers cells and pieces in one walk. If the first cell holds two pieces and the second
    // holds one, the cells get 0 and 1 and the pieces 0, 1 and 2. `take` fills its lists by the
    // same walk, so a piece's number is also its position in `pieces_`; changing one walk without
    // the other would cross the links.
    explicit BoardIndex(const LevelContext& ctx) {
        cellAt_.fill(None);
        int index = 0;
        for (const Grid* g : ctx.gridSequence) {
            cellAt_[static_cast<std::size_t>(g->col * MaxBoardRows + g->row)] = index++;
            for (const Element* e : g->elements) {
                pieceAt_.emplace_back(e, static_cast<int>(pieceAt_.size()));
            }
        }
        // Sorting by address allows the binary search in `piece`. The number travels in the pair,
        // so the walk order is not lost.
        std::sort(pieceAt_.begin(), pieceAt_.end());
    }

    // Reads the position out of `g`, so a non-null pointer must be to a live cell.
    int cell(const Grid* g) const {
        return g == nullptr ? None
                            : cellAt_[static_cast<std::size_t>(g->col * MaxBoardRows + g->row)];
    }
    // Compares addresses and never reads through `e`. A null pointer, or one to a piece that is in
    // no cell, gives `None`.
    int piece(const Element* e) const {
        // The 0 is filler: the comparison looks at the address alone.
        const auto it =
            std::lower_bound(pieceAt_.begin(), pieceAt_.end(), std::make_pair(e, 0),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        return it != pieceAt_.end() && it->first == e ? it->second : None;
    }
    int pieceCount() const { return static_cast<int>(pieceAt_.size()); }

  private:
    // Indexed by column times `MaxBoardRows` plus row; positions without a cell stay `None`.
    std::array<int, MaxBoardCols * MaxBoardRows> cellAt_{};
    std::vector<std::pair<const Element*, int>> pieceAt_;
};

// Reduces a behaviour to its one number, with 0 for kinds that have none to keep. The casts rely
// on `kind()` matching the real class. A cake's links to its parts are pointers and are copied
// separately as piece numbers.
int behaviourValue(const ElementBehaviour& b) {
    switch (b.kind()) {
        case BehaviourKind::Pepper:
            return static_cast<const Pepper&>(b).countdown;
        case BehaviourKind::TimeFill:
            return static_cast<const TimeFill&>(b).timefill;
        case BehaviourKind::Cakebomb:
            return static_cast<const Cakebomb&>(b).part;
        case BehaviourKind::Wrap2:
            return static_cast<const Wrap2&>(b).r;
        default:
            return 0;
    }
}

// The inverse of `behaviourValue`: a kind added there needs its case here too, or its value is
// dropped on restore.
void setBehaviourValue(ElementBehaviour& b, int value) {
    switch (b.kind()) {
        case BehaviourKind::Pepper:
            static_cast<Pepper&>(b).countdown = value;
            break;
        case BehaviourKind::TimeFill:
            static_cast<TimeFill&>(b).timefill = value;
            break;
        case BehaviourKind::Cakebomb:
            static_cast<Cakebomb&>(b).part = value;
            break;
        case BehaviourKind::Wrap2:
            static_cast<Wrap2&>(b).r = value;
            break;
        default:
            break;
    }
}

// Why the level cannot be copied now, or empty when it is at rest.
std::string notAtRest(const LevelLogic& logic, int piecesInCells) {
    const LevelContext& ctx = logic.ctx;
    // As other states are refused, the state in a finished copy is `Idle`.
    if (ctx.state != LevelStateID::Idle) {
        return fmt::format("the level is in state {0}, not Idle", levelStateName(ctx.state));
    }
    // The copy has no place for a half-run routine, so its remaining steps would be lost.
    if (logic.screen.scheduler != nullptr && logic.screen.scheduler->running() > 0) {
        return fmt::format("{0} routines are running", logic.screen.scheduler->running());
    }
    if (ctx.triggingSpec > 0 || ctx.triggingCoconut || !ctx.specsToTrig.empty() ||
        !ctx.waitingBomb9.empty() || !ctx.queueCoconut.empty()) {
        return "a special is going off";
    }
    if (!ctx.movingHead.empty() || !ctx.chainsToSlash.empty() || !logic.m3.toDestroy.empty()) {
        return "pieces are moving or being cleared";
    }
    // A piece that the factory has handed out but no cell holds would be missed by the walk. With
    // 81 live pieces and 80 in cells, the copy is refused with a count of 1.
    if (piecesInCells != logic.creator.livePieces()) {
        return fmt::format("{0} pieces are off the board",
                           logic.creator.livePieces() - piecesInCells);
    }
    return {};
}

}  // namespace

Result<LevelSnapshot> LevelSnapshot::take(const LevelLogic& logic) {
    const LevelContext& ctx = logic.ctx;
    // Built before the rest check, which needs the number of pieces found in the cells.
    const BoardIndex index(ctx);
    if (std::string why = notAtRest(logic, index.pieceCount()); !why.empty()) {
        return Error{fmt::format("level cannot be copied: {0}", why)};
    }
    LevelSnapshot s;
    s.width_ = ctx.width;
    s.height_ = ctx.height;

    Counters& c = s.counters_;
    c.colorNum = ctx.colorNum;
    c.slashingCol = ctx.slashingCol;
    c.slashingRow = ctx.slashingRow;
    c.score = ctx.score;
    c.combo = ctx.combo;
    c.moveCount = ctx.moveCount;
    c.newCandyCreate = ctx.newCandyCreate;
    // The order in this array is the contract with `restoreInto`, which reads the four values back
    // by index.
    c.slashCDs[0] = ctx.SlashCD;
    c.slashCDs[1] = ctx.SlashCDLine;
    c.slashCDs[2] = ctx.SlashCDWrap;
    c.slashCDs[3] = ctx.SlashCDWrap2;
    c.stopCD = ctx.StopCD;
    c.cellWidth = ctx.CellWidth;
    c.moveAcc = ctx.MoveAcc;
    c.moveMax = ctx.MoveMax;
    c.overCode = ctx.overCode;
    c.state = ctx.state;
    c.timePass = ctx.timePass;
    c.timeGiven = ctx.timeGiven;
    c.timeLast = ctx.timeLast;
    c.useSpec = ctx.useSpec;
    c.propSelect = ctx.propSelect;
    c.timefillRate = ctx.timefillRate;
    c.pause = ctx.pause;
    c.propCount = ctx.propCount;
    c.hasGate = ctx.hasGate;
    s.randCandy_ = ctx.randCandy;
    s.randOther_ = ctx.randOther;
    s.targetsTotal_ = ctx.targetsTotal;
    s.targetsNow_ = ctx.targetsNow;
    s.ingredToDrop_ = ctx.ingredToDrop;
    s.colorForRandom_ = ctx.colorForRandom;
    s.spawnQueue_ = ctx.spwanRequestQueue;
    // The pools belong to the level description, not the context, so they are copied separately.
    // Without a description the list is left as it is, and `restoreInto` needs a description to
    // accept the copy.
    if (ctx.meta != nullptr) {
        s.pools_ = ctx.meta->pools;
    }
    // A remembered piece that has left the board becomes `None` here and is skipped on restore, so
    // the list may come back shorter.
    for (const Element* e : ctx.possibleMove) {
        s.possibleMove_.push_back(index.piece(e));
    }
    for (const Grid* g : ctx.gridsToCheck) {
        s.gridsToCheck_.push_back(index.cell(g));
    }
    s.swap1_ = index.piece(ctx.swap1);
    s.swap2_ = index.piece(ctx.swap2);

    const LevelStateIdle& idle = logic.idle();
    s.states_.checkSwitchGrid = idle.checkSwitchGrid;
    s.states_.tipCountdown = idle.tipCountdown;
    s.states_.speedThold = idle.speedThold;
    s.states_.lastBeginRound = logic.slashDone().lastBeginRound;
    // Not every level need have this sub-logic; without it these fields keep their initial values,
    // and restoring skips them likewise.
    if (const auto* choco = logic.findSubLogic<ChocoLogic>()) {
        s.states_.chocoDestroy = choco->chocoDestroy;
        s.states_.chocoLevel = choco->chocoLevel;
        s.states_.createrCountDown = choco->createrCountDown;
    }

    s.cells_.reserve(ctx.gridSequence.size());
    s.pieces_.reserve(static_cast<std::size_t>(index.pieceCount()));
    for (const Grid* g : ctx.gridSequence) {
        CellCopy& cell = s.cells_.emplace_back();
        cell.col = g->col;
        cell.row = g->row;
        // The pieces of all cells lie in one flat list, and this count cuts it up again. Counts of
        // 2, 0 and 1 give pieces 0 and 1 to the first cell, none to the second and piece 2 to the
        // third.
        cell.pieceCount = static_cast<int>(g->elements.size());
        cell.movingNext = index.cell(g->movingNext);
        cell.slashCD = g->slashCD;
        cell.stopCD = g->stopCD;
        cell.locking = g->locking;
        cell.lastPrev = index.cell(g->lastPrev);
        cell.lastNext = index.cell(g->lastNext);
        cell.fishWeight = g->fishWeight;
        cell.slashScore = g->slashScore;
        cell.slashColor = g->slashColor;
        cell.chain = g->chain;
        // The stack order is kept, because restoring appends the pieces in the order written here.
        for (const Element* e : g->elements) {
            PieceCopy& p = s.pieces_.emplace_back();
            p.type = e->type;
            p.subType = e->subType;
            p.color = e->color;
            p.color2 = e->color2;
            p.speed = e->speed;
            p.offset = e->offset;
            // May be the number of a piece not yet written; this works because the index was
            // completed before this loop.
            p.queueNext = index.piece(e->queueNext);
            p.moveTarget = index.cell(e->moveTarget);
            p.moveFrom = index.cell(e->moveFrom);
            p.state = e->state;
            p.slashCount = e->slashCount;
            p.trigging = e->trigging;
            p.skipspec = e->skipspec;
            p.presetColor = e->presetColor;
            if (e->behaviour) {
                p.kind = static_cast<int>(e->behaviour->kind());
                p.value = behaviourValue(*e->behaviour);
                if (const auto* cake = dynamic_cast<const Cakebomb*>(e->behaviour.get())) {
                    for (std::size_t i = 0; i < cake->parts.size(); ++i) {
                        p.cakeParts[i] = index.piece(cake->parts[i]);
                    }
                }
            }
        }
    }
    return s;
}

// Leaves the copy unchanged, so it can be restored repeatedly. The checks come before the first
// change: on an error the level is as it was. After success, piece pointers taken earlier must not
// be used, while the cells are the same objects as before.
Status LevelSnapshot::restoreInto(LevelLogic& logic) const {
    LevelContext& ctx = logic.ctx;
    bool sameBoard =
        ctx.width == width_ && ctx.height == height_ && ctx.gridSequence.size() == cells_.size();
    // The sizes are compared first, so the indexing stays in range, and the loop stops at the
    // first difference. The order of the cells matters as well as their positions, since the links
    // are stored as places in this sequence.
    for (std::size_t i = 0; sameBoard && i < cells_.size(); ++i) {
        sameBoard =
            ctx.gridSequence[i]->col == cells_[i].col && ctx.gridSequence[i]->row == cells_[i].row;
    }
    if (!sameBoard) {
        return Error{"level copy does not fit: the board has other cells"};
    }
    // Compares the number of pools, not their contents, which are overwritten below.
    if (ctx.meta == nullptr || ctx.meta->pools.size() != pools_.size()) {
        return Error{"level copy does not fit: the description has other spawn pools"};
    }

    // Nothing of the level's own play goes on.
    if (logic.screen.scheduler != nullptr) {
        // Done before the pieces go back, so that no pending step of the old play resumes on the
        // restored board.
        logic.screen.scheduler->clear();
    }
    // The factory takes the pieces back, but the cells still list their pointers; the loop below
    // drops those before new pieces are added.
    logic.reclaimPieces();
    for (Grid* g : ctx.gridSequence) {
        g->elements.clear();
        g->restack();
    }
    // The target level may be in the middle of play. Its pending clears, moves and specials refer
    // to the old board, and the copy was taken with none pending, so they are emptied rather than
    // restored.
    ctx.chainsToSlash.clear();
    ctx.specsToTrig.clear();
    ctx.tmpGrids.clear();
    ctx.movingHead.clear();
    ctx.waitingBomb9.clear();
    ctx.queueCoconut.clear();
    ctx.triggingCoconut = false;
    ctx.triggingSpec = 0;

    // The pieces, then the links between them, then their visuals.
    std::vector<Element*> made;
    // Filled in the order of `pieces_`, so `made[i]` is the piece described by `pieces_[i]`.
    made.reserve(pieces_.size());
    std::size_t next = 0;
    for (std::size_t ci = 0; ci < cells_.size(); ++ci) {
        Grid* g = ctx.gridSequence[ci];
        for (int k = 0; k < cells_[ci].pieceCount; ++k) {
            const PieceCopy& p = pieces_[next++];
            Element* e = logic.creator.createElement();
            e->type = p.type;
            e->subType = p.subType;
            e->color = p.color;
            e->color2 = p.color2;
            e->speed = p.speed;
            e->offset = p.offset;
            e->state = p.state;
            e->slashCount = p.slashCount;
            e->trigging = p.trigging;
            e->skipspec = p.skipspec;
            e->presetColor = p.presetColor;
            // The behaviour must be attached first, as the value is written into it.
            if (p.kind != None) {
                logic.creator.attachBehaviour(e, static_cast<BehaviourKind>(p.kind));
                setBehaviourValue(*e->behaviour, p.value);
            }
            e->grid = g;
            g->elements.push_back(e);
            made.push_back(e);
        }
        g->restack();
    }
    // Usable for a link once every piece has been made: piece 3 may point to piece 7, which does
    // not exist while the cells are still being filled.
    auto piece = [&](int i) { return i == None ? nullptr : made[static_cast<std::size_t>(i)]; };
    auto cell = [&](int i) {
        return i == None ? nullptr : ctx.gridSequence[static_cast<std::size_t>(i)];
    };
    for (std::size_t i = 0; i < made.size(); ++i) {
        const PieceCopy& p = pieces_[i];
        Element* e = made[i];
        e->queueNext = piece(p.queueNext);
        e->moveTarget = cell(p.moveTarget);
        e->moveFrom = cell(p.moveFrom);
        // The cast gives null for a piece without a behaviour as well as for other kinds, so both
        // are passed over.
        if (auto* cake = dynamic_cast<Cakebomb*>(e->behaviour.get())) {
            for (std::size_t k = 0; k < cake->parts.size(); ++k) {
                cake->parts[k] = piece(p.cakeParts[k]);
            }
        }
        // The new pieces need visuals of their own, as the old ones were released with the old
        // pieces. A level without a board view goes without.
        if (logic.performer != nullptr) {
            logic.performer->createAndLayoutElement(e);
        }
    }

    for (std::size_t ci = 0; ci < cells_.size(); ++ci) {
        const CellCopy& c = cells_[ci];
        Grid* g = ctx.gridSequence[ci];
        g->movingNext = cell(c.movingNext);
        g->slashCD = c.slashCD;
        g->stopCD = c.stopCD;
        g->locking = c.locking;
        g->lastPrev = cell(c.lastPrev);
        g->lastNext = cell(c.lastNext);
        g->fishWeight = c.fishWeight;
        g->slashScore = c.slashScore;
        g->slashColor = c.slashColor;
        g->chain = c.chain;
    }

    const Counters& c = counters_;
    ctx.colorNum = c.colorNum;
    ctx.slashingCol = c.slashingCol;
    ctx.slashingRow = c.slashingRow;
    ctx.score = c.score;
    ctx.combo = c.combo;
    ctx.moveCount = c.moveCount;
    ctx.newCandyCreate = c.newCandyCreate;
    ctx.mayArrive = true;  // the restored pieces keep their states
    ctx.SlashCD = c.slashCDs[0];
    ctx.SlashCDLine = c.slashCDs[1];
    ctx.SlashCDWrap = c.slashCDs[2];
    ctx.SlashCDWrap2 = c.slashCDs[3];
    ctx.StopCD = c.stopCD;
    ctx.CellWidth = c.cellWidth;
    ctx.MoveAcc = c.moveAcc;
    ctx.MoveMax = c.moveMax;
    ctx.overCode = c.overCode;
    // Set directly instead of through `toState`, which would begin the state anew; the idle
    // state's own fields are put back by hand further down.
    ctx.state = c.state;
    ctx.timePass = c.timePass;
    ctx.timeGiven = c.timeGiven;
    ctx.timeLast = c.timeLast;
    ctx.useSpec = c.useSpec;
    ctx.propSelect = c.propSelect;
    ctx.timefillRate = c.timefillRate;
    ctx.pause = c.pause;
    ctx.propCount = c.propCount;
    ctx.hasGate = c.hasGate;
    ctx.randCandy = randCandy_;
    ctx.randOther = randOther_;
    ctx.targetsTotal = targetsTotal_;
    ctx.targetsNow = targetsNow_;
    ctx.ingredToDrop = ingredToDrop_;
    ctx.colorForRandom = colorForRandom_;
    ctx.spwanRequestQueue = spawnQueue_;
    // Writes into the description that the caller keeps for the run, so anything else reading that
    // description sees the restored pools.
    ctx.meta->pools = pools_;
    ctx.possibleMove.clear();
    for (const int i : possibleMove_) {
        if (Element* e = piece(i)) {
            ctx.possibleMove.push_back(e);
        }
    }
    ctx.gridsToCheck.clear();
    for (const int i : gridsToCheck_) {
        ctx.gridsToCheck.push_back(cell(i));
    }
    ctx.swap1 = piece(swap1_);
    ctx.swap2 = piece(swap2_);

    LevelStateIdle& idle = logic.idle();
    idle.checkSwitchGrid = states_.checkSwitchGrid;
    idle.tipCountdown = states_.tipCountdown;
    idle.speedThold = states_.speedThold;
    logic.slashDone().lastBeginRound = states_.lastBeginRound;
    if (auto* choco = logic.findSubLogic<ChocoLogic>()) {
        choco->chocoDestroy = states_.chocoDestroy;
        choco->chocoLevel = states_.chocoLevel;
        choco->createrCountDown = states_.createrCountDown;
    }
    return {};
}

}  // namespace bonbon
