#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/test_board.h"

namespace bonbon {
namespace {

using test::kFrame;
using test::TestBoard;

// Frames of 1/60 s until `w` completes, at most `limit`.
// Frames after the one in progress (in which the wait began) until the wait completes.
int framesUntilDone(Scheduler& s, const Wait& w, int limit = 600) {
    s.advance(kFrame);
    for (int frame = 1; frame <= limit; ++frame) {
        s.advance(kFrame);
        if (w.done()) {
            return frame;
        }
    }
    return limit + 1;
}

int framesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
}

TEST(HeadlessPresenter, InstantCompletesEveryWaitAtOnce) {
    TestBoard b(R"(
        r g b
        g b r )");
    HeadlessPresenter& p = b.presenter;
    EXPECT_TRUE(p.fishEmit(b.cell(0, 0), b.cell(2, 1)).done());
    EXPECT_TRUE(p.deluxEmit(b.top(0, 0), {b.top(2, 1)}, 1, 0).done());
    EXPECT_TRUE(p.deluxDelux(b.top(0, 0), b.top(1, 0)).done());
    EXPECT_TRUE(p.cakeBomb({}).done());
    int raised = 0;
    p.switchDone = [&] { ++raised; };
    p.swapElement(b.top(0, 0), b.top(1, 0), false);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(p.headlessSound().swaps, 1);
}

TEST(HeadlessPresenter, TimedWaitsLastAsLongAsTheGamesViews) {
    TestBoard b(R"(
        r g b y
        g b r g
        r g b y
        g b r g
        r g b y )",
                PresenterTiming::Timed);
    HeadlessPresenter& p = b.presenter;
    const double w = b.ctx.CellWidth;
    // A fish flies three cells at 15 units per second.
    Wait fish = p.fishEmit(b.cell(0, 0), b.cell(3, 0));
    EXPECT_EQ(framesUntilDone(b.scheduler, fish), framesFor(3 * w / 15.0));
    // A colour bomb: 0.125 s per unit to its farthest target, plus 0.5 s.
    Wait delux = p.deluxEmit(b.top(0, 0), {b.top(3, 0), b.top(0, 4)}, 1, 0);
    EXPECT_EQ(framesUntilDone(b.scheduler, delux), framesFor(0.125 * 4 * w + 0.5));
    EXPECT_EQ(framesUntilDone(b.scheduler, p.deluxDelux(b.top(0, 0), b.top(1, 0))), 60);
    EXPECT_EQ(framesUntilDone(b.scheduler, p.cakeBomb({})), 60);

    // The swap animation raises switchDone once, after 0.25 s, for the swap back too.
    int raised = 0;
    p.switchDone = [&] { ++raised; };
    p.swapElement(b.top(0, 0), b.top(1, 0), true);
    b.scheduler.advance(kFrame);  // the frame the swap began in does not count
    for (int frame = 1; frame < 15; ++frame) {
        b.scheduler.advance(kFrame);
    }
    EXPECT_EQ(raised, 0);
    b.scheduler.advance(kFrame);
    EXPECT_EQ(raised, 1);
    for (int frame = 0; frame < 30; ++frame) {
        b.scheduler.advance(kFrame);
    }
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(p.headlessSound().swapBacks, 1);
}

TEST(HeadlessPresenter, UpdateTimeKeepsTheWholeSecondsLeft) {
    TestBoard b("r g");
    b.meta.timeLimit = 60;
    b.ctx.timePass = 59.9f;
    b.presenter.updateTime();
    EXPECT_EQ(b.ctx.timeLast, 1);
    b.ctx.timePass = 75.0f;
    b.presenter.updateTime();
    EXPECT_EQ(b.ctx.timeLast, 0);
}

TEST(HeadlessPresenter, VisualsArePlacedAndReused) {
    TestBoard b("r g");
    HeadlessPresenter& p = b.presenter;
    EXPECT_EQ(p.liveVisuals(), 2);
    Element* red = b.top(0, 0);
    EXPECT_EQ(HeadlessPresenter::positionOf(red->visual), b.cell(0, 0)->pos);
    p.placeVisual(red->visual, {1.0f, 2.0f, 0.0f});
    EXPECT_EQ(HeadlessPresenter::positionOf(red->visual), (Vector3{1.0f, 2.0f, 0.0f}));
    const VisualHandle old = red->visual;
    p.releaseVisual(old);
    p.releaseVisual(old);  // twice: no effect
    EXPECT_EQ(p.liveVisuals(), 1);
    EXPECT_EQ(p.createElement(red), old);
    // The forward swap leaves each visual in the other's place.
    Element* green = b.top(1, 0);
    p.placeVisual(red->visual, b.cell(0, 0)->pos);
    p.swapElement(red, green, false);
    EXPECT_EQ(HeadlessPresenter::positionOf(red->visual), b.cell(1, 0)->pos);
    EXPECT_EQ(HeadlessPresenter::positionOf(green->visual), b.cell(0, 0)->pos);
}

}  // namespace
}  // namespace bonbon
