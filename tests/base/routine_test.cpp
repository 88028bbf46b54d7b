#include "base/routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bonbon {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Records the frame at which each step of a routine ran.
struct Trace {
    Scheduler* scheduler = nullptr;
    std::vector<std::uint64_t> frames;
    void mark() { frames.push_back(scheduler->frame()); }
};

Routine waitThenMark(Trace& t, double seconds) {
    t.mark();
    co_await waitSeconds(seconds);
    t.mark();
}

TEST(Routine, FirstStepRunsAtStartAndWaitsCountWholeFrames) {
    // Started in frame 1 (as from a tick): seconds to wait -> frame at which the routine
    // resumes, with 1/60 s frames. The frame the wait began in does not count.
    struct Case {
        double seconds;
        std::uint64_t frame;
    };
    for (Case c : {Case{0.0, 2}, Case{0.03, 3}, Case{1.0 / 60.0, 2}, Case{0.05, 4}, Case{0.1, 7},
                   Case{0.4, 25}}) {
        Scheduler s;
        Trace t{&s, {}};
        s.start(waitThenMark(t, c.seconds));
        ASSERT_EQ(t.frames.size(), 1u) << c.seconds;
        EXPECT_EQ(t.frames[0], 1u);
        for (int i = 0; i < 40 && t.frames.size() < 2; ++i) {
            s.advance(kFrame);
        }
        ASSERT_EQ(t.frames.size(), 2u) << c.seconds;
        EXPECT_EQ(t.frames[1], c.frame) << c.seconds;
    }
}

TEST(Routine, WaitsBegunInATickOrInAnAdvanceCountFromTheNextFrame) {
    // Frame loop: ticks (which may start routines), then advance.
    Scheduler s;
    Trace fromTick{&s, {}};
    s.advance(kFrame);                      // frame 1
    s.start(waitThenMark(fromTick, 0.03));  // frame 2's tick
    s.advance(kFrame);                      // frame 2: does not count
    s.advance(kFrame);                      // frame 3
    EXPECT_EQ(fromTick.frames, (std::vector<std::uint64_t>{2}));
    s.advance(kFrame);  // frame 4: 2 frames of 1/60 s since the wait began
    EXPECT_EQ(fromTick.frames, (std::vector<std::uint64_t>{2, 4}));
}

Routine nested(Trace& t) {
    t.mark();
    co_await waitSeconds(0.03);
    t.mark();
    co_await waitSeconds(0.03);
    t.mark();
    co_await nextFrame();
    t.mark();
}

TEST(Routine, NestedWaitsAddUp) {
    Scheduler s;
    Trace t{&s, {}};
    Wait done = s.start(nested(t));
    for (int i = 0; i < 10; ++i) {
        s.advance(kFrame);
    }
    EXPECT_EQ(t.frames, (std::vector<std::uint64_t>{1, 3, 5, 6}));
    EXPECT_TRUE(done.done());
    EXPECT_EQ(s.running(), 0u);
}

Routine parentOf(Trace& t, Trace& child) {
    t.mark();
    co_await waitThenMark(child, 0.05);
    t.mark();
}

TEST(Routine, AwaitingAnotherRoutineResumesInTheFrameItEnds) {
    Scheduler s;
    Trace parent{&s, {}};
    Trace child{&s, {}};
    s.start(parentOf(parent, child));
    EXPECT_EQ(s.running(), 2u);
    for (int i = 0; i < 6; ++i) {
        s.advance(kFrame);
    }
    EXPECT_EQ(child.frames, (std::vector<std::uint64_t>{1, 4}));
    EXPECT_EQ(parent.frames, (std::vector<std::uint64_t>{1, 4}));
}

Routine awaitWait(Trace& t, Wait w) {
    co_await w;
    t.mark();
}

TEST(Routine, WaitHandles) {
    Scheduler s;
    Trace a{&s, {}};
    Trace b{&s, {}};
    // An already completed wait resumes in the next frame.
    s.start(awaitWait(a, Wait::completed()));
    Wait pending = Wait::pending();
    s.start(awaitWait(b, pending));
    s.advance(kFrame);
    EXPECT_TRUE(a.frames.empty());
    s.advance(kFrame);
    EXPECT_EQ(a.frames, (std::vector<std::uint64_t>{2}));
    EXPECT_TRUE(b.frames.empty());
    // Completed during frame 3's ticks: resumes in frame 3's advance.
    pending.complete();
    s.advance(kFrame);
    EXPECT_EQ(b.frames, (std::vector<std::uint64_t>{3}));

    // A timer started in frame 4 completes in frame 6; its waiter resumes in that same frame.
    Trace c{&s, {}};
    s.start(awaitWait(c, s.after(0.03)));
    s.advance(kFrame);
    s.advance(kFrame);
    EXPECT_TRUE(c.frames.empty());
    s.advance(kFrame);
    EXPECT_EQ(c.frames, (std::vector<std::uint64_t>{6}));
}

struct Alive {
    int* count;
    explicit Alive(int* c) : count(c) { ++*count; }
    ~Alive() { --*count; }
};

Routine holdsResource(int* count) {
    auto guard = std::make_unique<Alive>(count);
    co_await waitSeconds(10);
    co_await waitSeconds(10);
}

TEST(Routine, ClearDestroysPendingRoutinesMidWait) {
    int alive = 0;
    Scheduler s;
    Wait w = s.start(holdsResource(&alive));
    s.start(holdsResource(&alive));
    s.advance(kFrame);
    EXPECT_EQ(alive, 2);
    s.clear();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(s.running(), 0u);
    EXPECT_FALSE(w.done());
    s.advance(kFrame);  // nothing left to resume
    // A routine never started is destroyed with its handle.
    { Routine r = holdsResource(&alive); }
    EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace bonbon
