// Tweens run on the frame clock: they land on their end values at the frame their delay and
// duration have passed, and stop when the game stops handing them time.
#include <gtest/gtest.h>

#include <cmath>

#include "base/routine.h"
#include "platform/frame_clock.h"
#include "platform/tween.h"
#include "platform/visual_pool.h"

namespace bonbon {
namespace {

constexpr double kFrame = kFixedFrameSeconds;

// Frames until `done` turns true, at most `limit`.
template <typename Done>
int framesUntil(Tweens& tweens, Done done, int limit = 1000) {
    for (int f = 1; f <= limit; ++f) {
        tweens.update(kFrame);
        if (done()) {
            return f;
        }
    }
    return -1;
}

TEST(Tween, LandsOnItsEndValueAtTheRightFrame) {
    struct Case {
        float duration;
        float delay;
        int frame;  // the update in which it completes
    } cases[] = {
        {0.25f, 0, 15},     // the swap: 0.25 s at 60 frames a second
        {0.125f, 0, 8},     // 7.5 frames: the first frame past it
        {0.2f, 1.0f, 72},   // after a delay
        {0, 0, 1},          // nothing to animate: the next update
        {1.0f, 0.35f, 81},  // a score pop-up's rise
    };
    for (const auto& c : cases) {
        Tweens tweens;
        Visual v;
        v.setLocalPosition({1, 2, 3});
        bool done = false;
        tweens.move(v, {4, -2, 3}, c.duration).delay(c.delay).onComplete([&] { done = true; });
        int frames = framesUntil(tweens, [&] { return done; });
        EXPECT_EQ(frames, c.frame) << c.duration << " s after " << c.delay << " s";
        EXPECT_EQ(v.localPosition(), (Vec3{4, -2, 3}));
        EXPECT_EQ(tweens.active(), 0u);
    }
}

TEST(Tween, EasingsMatchTheirCurves) {
    struct Case {
        Ease ease;
        float at, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::OutSine, 1, 1},
        {Ease::InSine, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(applyEase(c.ease, c.at), c.expected, 1e-5);
    }
    // Half-way through an ease-in-out move the visual is half-way there.
    Tweens tweens;
    Visual v;
    tweens.move(v, {10, 0, 0}, 0.5f).ease(Ease::InOutSine);
    for (int i = 0; i < 15; ++i) {
        tweens.update(kFrame);
    }
    EXPECT_NEAR(v.localPosition().x, 5, 1e-3);
}

TEST(Tween, EachKindWritesItsProperty) {
    Tweens tweens;
    Visual v;
    tweens.scale(v, {1.25f, 1.25f}, 0.125f);
    tweens.fade(v, 0, 0.2f);
    tweens.rotate(v, 90, 0.1f);
    float value = 0;
    tweens.value(0, 471.25f, 0.5f, [&](float x) { value = x; });
    for (int i = 0; i < 40; ++i) {
        tweens.update(kFrame);
    }
    EXPECT_EQ(v.scale(), (Vec2{1.25f, 1.25f}));
    EXPECT_EQ(v.alpha(), 0);
    EXPECT_EQ(v.rotation(), 90);
    EXPECT_EQ(value, 471.25f);
}

TEST(Tween, StartsFromTheValueWhenItsDelayEnds) {
    Tweens tweens;
    Visual v;
    tweens.move(v, {1, 0, 0}, 0.1f).delay(0.5f);
    tweens.update(0.25);
    v.setLocalPosition({-1, 0, 0});  // moved by someone else before the tween begins
    tweens.update(0.25);
    tweens.update(0.05);
    EXPECT_NEAR(v.localPosition().x, 0, 1e-4);
}

TEST(Tween, SequencesChainAndJoin) {
    // The swap's pulse: up to 1.25 in 0.125 s, back to 1 in 0.125 s, alongside a 0.25 s move.
    Tweens tweens;
    Visual v;
    std::vector<std::string> calls;
    Sequence seq = tweens.sequence();
    seq.append(tweens.scale(v, {1.25f, 1.25f}, 0.125f).ease(Ease::OutSine))
        .append(tweens.scale(v, {1, 1}, 0.125f).ease(Ease::InSine))
        .join(tweens.move(v, {2, 0, 0}, 0.125f))
        .interval(0.1f)
        .callback([&] { calls.push_back("end"); });
    EXPECT_FLOAT_EQ(seq.duration(), 0.35f);
    for (int i = 0; i < 7; ++i) {
        tweens.update(kFrame);
    }
    EXPECT_GT(v.scale().x, 1.2f);
    EXPECT_EQ(v.localPosition().x, 0);  // the joined move starts with the second scale
    for (int i = 0; i < 8; ++i) {
        tweens.update(kFrame);
    }
    EXPECT_EQ(v.scale(), (Vec2{1, 1}));  // frame 15 = 0.25 s
    EXPECT_FLOAT_EQ(v.localPosition().x, 2);
    for (int i = 0; i < 5; ++i) {
        tweens.update(kFrame);
    }
    EXPECT_TRUE(calls.empty());
    tweens.update(kFrame);  // frame 21 = 0.35 s
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
}

TEST(Tween, PausedClockPausesTweens) {
    FrameClock clock;
    Tweens tweens;
    Visual v;
    tweens.move(v, {1, 0, 0}, 0.5f);
    for (int i = 0; i < 10; ++i) {
        tweens.update(clock.tick(kFrame).dt);
    }
    float at = v.localPosition().x;
    clock.setPaused(true);
    for (int i = 0; i < 100; ++i) {
        tweens.update(clock.tick(kFrame).dt);
    }
    EXPECT_EQ(v.localPosition().x, at);
    clock.setPaused(false);
    for (int i = 0; i < 20; ++i) {
        tweens.update(clock.tick(kFrame).dt);
    }
    EXPECT_EQ(v.localPosition().x, 1);
}

TEST(Tween, ShakeEndsWhereItStarted) {
    Tweens tweens;
    Visual v;
    v.setRotation(10);
    tweens.shakeRotation(v, 2, {5, 5, 5}, 25, 90, false);
    float maxOffset = 0;
    for (int i = 0; i < 119; ++i) {
        tweens.update(kFrame);
        maxOffset = std::max(maxOffset, std::abs(v.rotation() - 10));
    }
    EXPECT_GT(maxOffset, 1.0f);
    EXPECT_LE(maxOffset, 5.0f + 1e-4f);
    tweens.update(kFrame);
    EXPECT_EQ(v.rotation(), 10);
    EXPECT_EQ(tweens.active(), 0u);
}

TEST(Tween, KillEndsAtOnceOrAtTheEndValue) {
    Tweens tweens;
    Visual a, b;
    int callbacks = 0;
    tweens.move(a, {5, 0, 0}, 1).onComplete([&] { ++callbacks; });
    auto hb = tweens.move(b, {5, 0, 0}, 1);
    tweens.update(kFrame);
    tweens.kill(a, true);
    EXPECT_EQ(a.localPosition().x, 5);
    hb.kill();
    EXPECT_FALSE(hb.active());
    EXPECT_LT(b.localPosition().x, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(tweens.active(), 0u);
}

TEST(Tween, LoopsRepeatFromTheStart) {
    Tweens tweens;
    Visual v;
    int done = 0;
    tweens.move(v, {1, 0, 0}, 0.25f).loops(3).onComplete([&] { ++done; });
    int frames = framesUntil(tweens, [&] { return done > 0; });
    EXPECT_EQ(frames, 45);
    EXPECT_EQ(v.localPosition().x, 1);
}

// A tween on a visual that goes back to the pool (or is destroyed) writes nothing more, and
// its callback still runs so that whoever waits on it goes on.
TEST(Tween, VisualGoneEndsTheTween) {
    Tweens tweens;
    VisualPool pool;  // not told about the tweens: the reference notices the despawn
    Visual layer;
    PoolTemplate t = pool.registerTemplate("piece", std::make_unique<Visual>("piece"));
    Visual* v = pool.spawn(t, layer);
    bool called = false;
    tweens.move(*v, {3, 0, 0}, 1).onComplete([&] { called = true; });
    tweens.update(kFrame);
    pool.despawn(v);
    Visual* again = pool.spawn(t, layer);
    ASSERT_EQ(again, v);
    tweens.update(kFrame);
    EXPECT_TRUE(called);
    EXPECT_EQ(again->localPosition().x, 0);

    auto owned = std::make_unique<Visual>("temp");
    bool called2 = false;
    tweens.fade(*owned, 0, 1).onComplete([&] { called2 = true; });
    owned.reset();
    tweens.update(kFrame);
    EXPECT_TRUE(called2);
}

// A timed routine waits for a tween: the swap state resumes in the frame the move lands.
TEST(Tween, RoutinesAwaitTweens) {
    Tweens tweens;
    Scheduler scheduler;
    Visual v;
    int frame = 0;
    int resumedAt = -1;
    bool callback = false;
    auto swap = [&]() -> Routine {
        co_await tweens.move(v, {1, 0, 0}, 0.25f).onComplete([&] { callback = true; }).completion();
        resumedAt = frame;
    };
    scheduler.start(swap());
    for (frame = 1; frame <= 20 && resumedAt < 0; ++frame) {
        tweens.update(kFrame);
        scheduler.advance(kFrame);
    }
    EXPECT_TRUE(callback);
    EXPECT_EQ(resumedAt, 15);
    Tweens other;
    TweenHandle none = other.wait(0);
    other.update(kFrame);
    EXPECT_TRUE(none.completion().done());
}

// Callbacks may start new tweens; those begin counting in the next update.
TEST(Tween, CallbacksMayStartTweens) {
    Tweens tweens;
    Visual v;
    tweens.move(v, {1, 0, 0}, 0.1f).onComplete([&] { tweens.move(v, {2, 0, 0}, 0.1f); });
    int frames = framesUntil(tweens, [&] { return v.localPosition().x == 2; });
    EXPECT_EQ(frames, 12);
}

}  // namespace
}  // namespace bonbon
