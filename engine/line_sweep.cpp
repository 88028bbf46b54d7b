// Line sweeps: a Row or Col piece clears its line from its cell outwards, one cell per step in
// both directions at once. Licorice stops a sweep, holes do not; a hit piece that damages its
// neighbours gives side hits beside the line. The cross sweep of two line pieces and the
// sweeps of the line-and-wrap swap run on the same routine.
#include <algorithm>

#include "engine/element.h"
#include "engine/grid.h"
#include "engine/m3_context.h"
#include "engine/m3_core.h"
#include "engine/m3_performer.h"
#include "engine/m3_rule.h"

namespace bonbon {

namespace {

// Seconds between two steps of a sweep.
constexpr double kSweepStepSeconds = 0.03;

bool alongRow(const SlashLineContext& s) {
    return s.stepCol != 0;
}

}  // namespace

void M3Core::specRow(Element* piece) {
    slashSpec(piece);
    Grid* g = piece->grid;
    if (ctx->slashingRow[static_cast<std::size_t>(g->row)]) {
        return;
    }
    scheduler->start(slashLineStepGroup({sweepFrom(g->col, g->row, -1, 0, SideHandler::TopBottom),
                                         sweepFrom(g->col, g->row, 1, 0, SideHandler::TopBottom)},
                                        g));
    performer->slashRow(g->pos, piece->color);
}

void M3Core::specCol(Element* piece) {
    slashSpec(piece);
    Grid* g = piece->grid;
    if (ctx->slashingCol[static_cast<std::size_t>(g->col)]) {
        return;
    }
    scheduler->start(slashLineStepGroup({sweepFrom(g->col, g->row, 0, -1, SideHandler::LeftRight),
                                         sweepFrom(g->col, g->row, 0, 1, SideHandler::LeftRight)},
                                        g));
    performer->slashCol(g->pos, piece->color);
}

// Steps 2-3 of the cross sweep: four sweeps from `cell`, the row and column flags unchecked.
void M3Core::slashLineLine(Grid* cell, int colColor, int rowColor) {
    performer->slashCol(cell->pos, colColor);
    performer->slashRow(cell->pos, rowColor);
    const int c = cell->col;
    const int r = cell->row;
    scheduler->start(slashLineStepGroup({sweepFrom(c, r, 0, 1, SideHandler::LeftRight),
                                         sweepFrom(c, r, 0, -1, SideHandler::LeftRight),
                                         sweepFrom(c, r, -1, 0, SideHandler::TopBottom),
                                         sweepFrom(c, r, 1, 0, SideHandler::TopBottom)},
                                        cell));
}

// Runs a group of sweeps to their ends, one step each per 0.03 s, holding the board busy
// (`triggingSpec`) and the swept rows and columns flagged meanwhile.
Routine M3Core::slashLineStepGroup(std::vector<SlashLineContext> sweeps, Grid* center) {
    center->slashCD = ctx->SlashCDLine;
    ctx->triggingSpec += 1;
    auto mark = [this, &sweeps](bool on) {
        for (const SlashLineContext& s : sweeps) {
            if (alongRow(s)) {
                ctx->slashingRow[static_cast<std::size_t>(s.startRow)] = on;
            } else {
                ctx->slashingCol[static_cast<std::size_t>(s.startCol)] = on;
            }
        }
    };
    mark(true);
    co_await waitSeconds(kSweepStepSeconds);
    for (;;) {
        if (std::all_of(sweeps.begin(), sweeps.end(),
                        [](const SlashLineContext& s) { return s.stop; })) {
            mark(false);
            ctx->triggingSpec -= 1;
            co_return;
        }
        for (SlashLineContext& s : sweeps) {
            slashLineStep(s);
        }
        co_await waitSeconds(kSweepStepSeconds);
    }
}

// One step of a sweep: a hole or a cooling or locked cell is passed; the board edge and
// licorice end it.
void M3Core::slashLineStep(SlashLineContext& sweep) {
    if (sweep.stop) {
        return;
    }
    sweep.startRow += sweep.stepRow;
    sweep.startCol += sweep.stepCol;
    if (rule->outOfBound(sweep.startCol, sweep.startRow)) {
        sweep.stop = true;
        return;
    }
    Grid* g = ctx->dataAtGrid(sweep.startCol, sweep.startRow);
    if (g == nullptr || g == sweep.except) {
        return;
    }
    Element* hit = slashGridScore(g);
    if (M3Rule::checkSide(hit)) {
        runSideHandler(sweep.sideHandler, g);
        sweep.count += 1;
    }
    if (!M3Rule::slashLineGoon(hit)) {
        sweep.stop = true;
    }
    g->slashCD = ctx->SlashCDLine;
}

void M3Core::runSideHandler(SideHandler handler, Grid* cell) {
    auto side = [this, cell](int dc, int dr, int kind) {
        onSideDestroy(ctx->dataAtGrid(cell->col + dc, cell->row + dr), kind);
    };
    switch (handler) {
        case SideHandler::None:
            break;
        case SideHandler::Left:
            side(-1, 0, SideHit::ColSweep);
            break;
        case SideHandler::Right:
            side(1, 0, SideHit::ColSweep);
            break;
        case SideHandler::LeftRight:
            side(-1, 0, SideHit::ColSweep);
            side(1, 0, SideHit::ColSweep);
            break;
        case SideHandler::Top:
            side(0, -1, SideHit::RowSweep);
            break;
        case SideHandler::Bottom:
            side(0, 1, SideHit::RowSweep);
            break;
        case SideHandler::TopBottom:
            side(0, -1, SideHit::RowSweep);
            side(0, 1, SideHit::RowSweep);
            break;
    }
}

}  // namespace bonbon
