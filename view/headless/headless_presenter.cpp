/*
 * Presents a level without drawing: a visual is a pooled record holding a position, and a wait is
 * either already complete or a scheduler wait with a length from PresenterWaits. Handles point
 * straight at the records, and a released record goes to a free list for the next visual. With
 * instant timing or no scheduler nothing is delayed, so the rules run on within the same call.
 */
#include "view/headless/headless_presenter.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "engine/level_context.h"

namespace bonbon {

namespace {

double distance(Vector3 a, Vector3 b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Takes the callback by value, so the suspended routine owns its copy for the whole wait.
Routine raiseAfter(double seconds, std::function<void()> done) {
    co_await waitSeconds(seconds);
    if (done) {
        done();
    }
}

}  // namespace

double PresenterWaits::deluxEmitSeconds(const Element* center, const std::vector<Element*>& es) {
    double farthest = 0.0;
    if (center != nullptr && center->grid != nullptr) {
        for (const Element* e : es) {
            if (e != nullptr && e->grid != nullptr) {
                farthest = std::max(farthest, distance(center->grid->pos, e->grid->pos));
            }
        }
    }
    return DeluxPerUnit * farthest + DeluxBase;
}

double PresenterWaits::fishSeconds(const Grid* start, const Grid* end) {
    if (start == nullptr || end == nullptr) {
        return 0.0;
    }
    return distance(start->pos, end->pos) / FishUnitsPerSecond;
}

HeadlessPresenter::HeadlessPresenter(PresenterTiming timing, LevelContext* ctx,
                                     Scheduler* scheduler)
    : timing_(timing), ctx_(ctx), scheduler_(scheduler) {}

Wait HeadlessPresenter::waitFor(double seconds) {
    if (timing_ == PresenterTiming::Instant || scheduler_ == nullptr) {
        return Wait::completed();
    }
    return scheduler_->after(seconds);
}

VisualHandle HeadlessPresenter::newVisual(Vector3 pos) {
    VisualRecord* r = nullptr;
    if (!free_.empty()) {
        r = free_.back();
        free_.pop_back();
    } else {
        // Each record is allocated on its own, so handles stay valid when records_ grows.
        records_.push_back(std::make_unique<VisualRecord>());
        r = records_.back().get();
    }
    r->pos = pos;
    r->live = true;
    ++live_;
    return VisualHandle{r};
}

void HeadlessPresenter::releaseVisual(VisualHandle visual) {
    auto* r = static_cast<VisualRecord*>(visual.ptr);
    // Without the live check a second release would put the record on the free list twice, and two
    // visuals would then share it.
    if (r == nullptr || !r->live) {
        return;
    }
    r->live = false;
    --live_;
    free_.push_back(r);
}

Vector3 HeadlessPresenter::positionOf(VisualHandle visual) {
    const auto* r = static_cast<const VisualRecord*>(visual.ptr);
    return r != nullptr ? r->pos : Vector3{};
}

VisualHandle HeadlessPresenter::createElement(Element* e) {
    return newVisual(e->grid != nullptr ? e->grid->pos : Vector3{});
}

void HeadlessPresenter::createShadow(Element* e) {
    if (!e->shadow) {
        // The shadow starts where the piece's visual is now, which need not be its cell.
        e->shadow = newVisual(positionOf(e->visual));
    }
}

void HeadlessPresenter::removeShadow(Element* e) {
    if (e->shadow) {
        releaseVisual(e->shadow);
        e->shadow = {};
    }
}

void HeadlessPresenter::placeVisual(VisualHandle visual, Vector3 pos) {
    if (auto* r = static_cast<VisualRecord*>(visual.ptr)) {
        r->pos = pos;
    }
}

// A fish flies at 15 board units per second.
Wait HeadlessPresenter::fishEmit(Grid* start, Grid* end) {
    if (start == nullptr || end == nullptr) {
        return Wait::completed();
    }
    return waitFor(PresenterWaits::fishSeconds(start, end));
}

// 0.125 s per board unit to the farthest target, plus 0.5 s.
Wait HeadlessPresenter::deluxEmit(Element* center, const std::vector<Element*>& es, int, int) {
    return waitFor(PresenterWaits::deluxEmitSeconds(center, es));
}

Wait HeadlessPresenter::deluxDelux(Element*, Element*) {
    return waitFor(PresenterWaits::DeluxDelux);
}

Wait HeadlessPresenter::cakeBomb(const std::array<Element*, 4>&) {
    return waitFor(PresenterWaits::CakeBomb);
}

VisualHandle HeadlessPresenter::trigCoconut(Grid* grid) {
    return newVisual(grid != nullptr ? grid->pos : Vector3{});
}

void updateTimeLast(LevelContext* ctx) {
    if (ctx == nullptr || ctx->meta == nullptr) {
        return;
    }
    // Whole elapsed seconds are subtracted: a limit of 60 with 12.7 passed leaves 48. The result
    // stops at 0 once the limit is exceeded.
    const int left = std::max(0, ctx->meta->timeLimit - static_cast<int>(ctx->timePass));
    if (left != ctx->timeLast) {
        ctx->timeLast = left;
    }
}

void HeadlessPresenter::updateTime() {
    updateTimeLast(ctx_);
}

void HeadlessPresenter::swapElement(Element* e1, Element* e2, bool back) {
    if (!back && e1 != nullptr && e2 != nullptr) {
        // The two visuals end in each other's place (a swap and return ends where it began).
        const Vector3 p1 = positionOf(e1->visual);
        placeVisual(e1->visual, positionOf(e2->visual));
        placeVisual(e2->visual, p1);
    }
    back ? sound_.swapBack() : sound_.swap();
    if (timing_ == PresenterTiming::Instant || scheduler_ == nullptr) {
        // Here the callback runs before swapElement returns, so callers must be ready for it by
        // then.
        if (switchDone) {
            switchDone();
        }
        return;
    }
    scheduler_->start(raiseAfter(PresenterWaits::Swap, switchDone));
}

void HeadlessPresenter::initLevel() {
    if (ctx_ == nullptr) {
        return;
    }
    for (Grid* g : ctx_->gridSequence) {
        for (Element* e : g->elements) {
            // Pieces that already have a visual keep it, so calling this again takes no extra
            // records.
            if (!e->visual) {
                e->visual = newVisual(g->pos);
            }
        }
    }
}

void HeadlessPresenter::createAndLayoutElement(Element* e) {
    if (!e->visual) {
        e->visual = newVisual(e->grid != nullptr ? e->grid->pos : Vector3{});
    }
}

void HeadlessPresenter::removeElement(Element* e) {
    releaseVisual(e->visual);
    // The handle must be cleared because the record may be reused; releasing through the old
    // handle would then free another piece's visual.
    e->visual = {};
}

// Jumps straight to the end position; the start and the duration have no effect here.
void HeadlessPresenter::slideVisual(VisualHandle visual, Vector3, Vector3 to, float) {
    placeVisual(visual, to);
}

Vector2Int HeadlessPresenter::worldPointToGrid(Vector3 world) const {
    if (ctx_ == nullptr) {
        return {-1, -1};
    }
    const float w = ctx_->CellWidth;
    // Floor rather than a bare cast, which rounds towards zero: with a cell width of 1, x = -0.5
    // gives column -1, not 0, so a point just left of the board stays outside it. The upper edge
    // is not checked here.
    return {static_cast<int>(std::floor(world.x / w)), static_cast<int>(std::floor(world.y / w))};
}

}  // namespace bonbon
