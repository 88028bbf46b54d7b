// The visual pool: instances are reused, come back reset, and delayed despawns never catch a
// later spawn of the same instance.
#include <gtest/gtest.h>

#include "platform/frame_clock.h"
#include "platform/tween.h"
#include "platform/visual_pool.h"

namespace bonbon {
namespace {

// Builds pfbBase with the children main and plus5, and sprite under main. plus5 starts hidden,
// which gives the reset test a child whose state in the template differs from the default.
std::unique_ptr<Visual> pieceTemplate() {
    auto v = std::make_unique<Visual>("pfbBase");
    Visual& main = v->createChild("main");
    main.createChild("sprite");
    v->createChild("plus5").setActive(false);
    return v;
}

// The pool holds a pointer to tweens, so tweens is declared first and outlives it. The layer comes
// after the pool and is destroyed before it, along with any visuals still attached.
struct PoolTest : ::testing::Test {
    Tweens tweens;
    VisualPool pool{&tweens};
    Visual layer{"moveLayer"};
    PoolTemplate piece = pool.registerTemplate("pfbBase", pieceTemplate());
    PoolTemplate glow = pool.registerTemplate("pfbSlash9_2", std::make_unique<Visual>("glow"));
};

TEST_F(PoolTest, PreloadedInstancesAreReused) {
    pool.preload(piece, 3);
    EXPECT_EQ(pool.created(piece), 3u);
    EXPECT_EQ(pool.waiting(piece), 3u);
    Visual* a = pool.spawn(piece, layer);
    Visual* b = pool.spawn(piece, layer);
    EXPECT_EQ(pool.waiting(piece), 1u);
    EXPECT_EQ(a->parent(), &layer);
    pool.despawn(a);
    EXPECT_EQ(layer.childCount(), 1u);
    Visual* c = pool.spawn(piece, layer);
    // Two instances are waiting here, the untouched third one and a; getting a back shows that the
    // latest returned is handed out first.
    EXPECT_EQ(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(pool.created(piece), 3u);
    // A dry pool grows.
    pool.spawn(piece, layer);
    // With b and c in use, the spawn before this took the last of the three, so this one has to
    // create the fourth.
    pool.spawn(piece, layer);
    EXPECT_EQ(pool.created(piece), 4u);
    EXPECT_EQ(pool.find("pfbBase").index, piece.index);
    EXPECT_FALSE(pool.find("nothing"));
}

// A visual taken from the pool is shown, at scale 1, unrotated, with its template's children
// as they were, and without the glow attached to it before.
TEST_F(PoolTest, SpawnedVisualComesBackReset) {
    Visual* v = pool.spawn(piece, layer);
    v->setActive(false);
    v->setScale({0, 0});
    v->setRotation(90);
    v->setAlpha(0.2f);
    v->find("plus5")->setActive(true);
    v->find("main")->setLocalPosition({1, 1, 0});
    // The glow is itself pooled and hangs under v, so despawning v must send it back to its own
    // pool instead of keeping or destroying it.
    Visual* shine = pool.spawn(glow, *v);
    shine->setName("shine");
    v->createChild("extra");
    // References are taken before the despawn because they must go false with it, although the
    // pool keeps the instance and the raw pointer stays usable.
    VisualRef oldRef = v->ref();
    VisualRef shineRef = shine->ref();
    pool.despawn(v);
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(shineRef);
    EXPECT_EQ(pool.waiting(glow), 1u);

    Visual* again = pool.spawn(piece, layer);
    ASSERT_EQ(again, v);
    EXPECT_TRUE(again->active());
    EXPECT_EQ(again->scale(), (Vec2{1, 1}));
    EXPECT_EQ(again->rotation(), 0);
    EXPECT_EQ(again->alpha(), 1);
    EXPECT_FALSE(again->find("plus5")->active());
    // The reset reaches into the children: main was moved to (1, 1, 0) and returns to where the
    // template has it.
    EXPECT_EQ(again->find("main")->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(again->findChild("shine"), nullptr);
    EXPECT_EQ(again->findChild("extra"), nullptr);
    EXPECT_NE(again->find("main/sprite"), nullptr);
    EXPECT_TRUE(again->ref());
}

TEST_F(PoolTest, DelayedDespawnRunsOnFrameTime) {
    Visual* v = pool.spawnFor(piece, layer, 0.6);
    // 35 frames of 1/60 s make about 0.583 s, still short of the delay.
    for (int i = 0; i < 35; ++i) {
        pool.update(kFixedFrameSeconds);
    }
    EXPECT_EQ(layer.childCount(), 1u);
    pool.update(kFixedFrameSeconds);  // 36 frames = 0.6 s
    EXPECT_EQ(layer.childCount(), 0u);
    EXPECT_EQ(pool.waiting(piece), 1u);
    (void)v;
}

TEST_F(PoolTest, DelayedDespawnSparesALaterSpawnOfTheSameInstance) {
    Visual* v = pool.spawn(piece, layer);
    // Due after 30 frames, and the loop below runs 60, so the stale request's time passes while
    // the instance is in use again.
    pool.despawn(v, 0.5);
    pool.despawn(v);                           // despawned early by someone else
    Visual* again = pool.spawn(piece, layer);  // and reused
    ASSERT_EQ(again, v);
    for (int i = 0; i < 60; ++i) {
        pool.update(kFixedFrameSeconds);
    }
    EXPECT_EQ(again->parent(), &layer);
    EXPECT_TRUE(again->ref());
}

TEST_F(PoolTest, DespawnEndsTheVisualsTweens) {
    Visual* v = pool.spawn(piece, layer);
    bool done = false;
    tweens.move(*v, {5, 5, 0}, 1).onComplete([&] { done = true; });
    pool.despawn(v);
    EXPECT_EQ(tweens.active(), 0u);
    // Despawning finishes the tween instead of dropping it: the callback runs, so code waiting for
    // the end of a move is not left hanging.
    EXPECT_TRUE(done);
    Visual* again = pool.spawn(piece, layer);
    // Half of the tween's one second; had it survived, the reused instance would now be off the
    // origin.
    tweens.update(0.5);
    EXPECT_EQ(again->localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(PoolTest, NotPooledVisualsAreDestroyedAndDoubleDespawnIsRefused) {
    Visual& loose = layer.createChild("coconut");
    VisualRef ref = loose.ref();
    // A visual the pool did not create has no template to go back to, so it is removed from its
    // parent and destroyed.
    pool.despawn(&loose);
    EXPECT_FALSE(ref);
    EXPECT_EQ(layer.childCount(), 0u);
    Visual* v = pool.spawn(piece, layer);
    pool.despawn(v);
    pool.despawn(v);  // already waiting: logged, nothing changes
    EXPECT_EQ(pool.waiting(piece), 1u);
    // A default-made handle names no template, and spawning from it yields null.
    EXPECT_EQ(pool.spawn(PoolTemplate{}, layer), nullptr);
}

TEST_F(PoolTest, TenThousandCyclesReuseAFewInstances) {
    pool.preload(piece, 16);
    for (int i = 0; i < 10000; ++i) {
        Visual* v = pool.spawn(piece, layer);
        pool.spawn(glow, *v)->setName("shine");
        if (i % 2 == 0) {
            pool.despawn(v);
        } else {
            // The update in this same pass counts as the first of the two frames, so an odd
            // cycle's visual is still out when the next cycle spawns its own.
            pool.despawn(v, 2 * kFixedFrameSeconds);
        }
        pool.update(kFixedFrameSeconds);
    }
    // The last cycle, 9999, is odd and leaves a despawn pending; these updates let it come due.
    for (int i = 0; i < 3; ++i) {
        pool.update(kFixedFrameSeconds);
    }
    EXPECT_EQ(layer.childCount(), 0u);
    // About two visuals overlap at a time, so the 16 preloaded ones suffice and the bound leaves
    // slack. The glow is not preloaded, hence its own small bound. A leak would push either count
    // into the thousands.
    EXPECT_LE(pool.created(piece), 18u);
    EXPECT_LE(pool.created(glow), 4u);
}

}  // namespace
}  // namespace bonbon
