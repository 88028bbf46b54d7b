// Animation players (states, triggers, cross-fades), particle bursts and trails.
#include <gtest/gtest.h>

#include "base/log.h"
#include "platform/draw_list.h"
#include "platform/visual.h"
#include "platform/visual_pool.h"

namespace bonbon {
namespace {

constexpr float kFrame = 1.0f / 60;

// "idle" holds scale 1; "click" pulses main/sprite to 1.2 in 0.2 s and returns to "idle";
// "bomb" fades out; the trigger "out" plays "click" from any state.
std::shared_ptr<AnimatorController> pieceAnimations() {
    auto c = std::make_shared<AnimatorController>();
    c->defaultState = "idle";
    c->clips.push_back(
        {"idle", 1, true, "", {{"sprite", AnimChannel::ScaleX, {{0, 1}, {1, 1}}, {}}}});
    c->clips.push_back({"click",
                        0.2f,
                        false,
                        "idle",
                        {{"sprite", AnimChannel::ScaleX, {{0, 1}, {0.1f, 1.2f}, {0.2f, 1}}, {}}}});
    c->clips.push_back(
        {"bomb", 0.5f, false, "", {{"", AnimChannel::Alpha, {{0, 1}, {0.5f, 0}}, {}}}});
    c->transitions.push_back({"out", "", "click", 0});
    return c;
}

TEST(Animator, StatesPlayTheirClipsAndMoveOn) {
    Visual main("main");
    Visual& sprite = main.createChild("sprite");
    Animator& anim = main.setAnimator(pieceAnimations());
    EXPECT_EQ(anim.state(), "idle");
    anim.crossFade("click", 0);
    for (int i = 0; i < 6; ++i) {
        main.animate(kFrame);
    }
    EXPECT_NEAR(sprite.scale().x, 1.2f, 1e-4);
    for (int i = 0; i < 7; ++i) {
        main.animate(kFrame);
    }
    EXPECT_EQ(anim.state(), "idle");  // "click" ended and went back to "idle"
    anim.setTrigger("out");
    EXPECT_EQ(anim.state(), "click");
    anim.setTrigger("nothing");
    EXPECT_EQ(anim.state(), "click");

    // Forcing the running animation to its end state (the swap's end).
    anim.play("bomb");
    main.animate(kFrame);
    anim.finish(main);
    EXPECT_EQ(main.alpha(), 0);
    EXPECT_FALSE(anim.playing());

    log::Capture logs;
    EXPECT_FLOAT_EQ(anim.clipLength("bomb", "main"), 0.5f);
    EXPECT_EQ(anim.clipLength("Close", "main"), 0);
    EXPECT_TRUE(logs.has("no find clip Close in animator main"));
}

TEST(Animator, CrossFadeBlendsFromTheOldPose) {
    Visual main("main");
    Visual& sprite = main.createChild("sprite");
    Animator& anim = main.setAnimator(pieceAnimations());
    anim.play("click", 0.5f);  // at the top of the pulse
    main.animate(0);
    EXPECT_NEAR(sprite.scale().x, 1.2f, 1e-4);
    anim.crossFade("idle", 0.2f);
    main.animate(0.05f);  // a quarter of the way from "click" (now 1.1) to "idle" (1)
    EXPECT_NEAR(sprite.scale().x, 1.075f, 1e-4);
    main.animate(0.15f);
    EXPECT_FLOAT_EQ(sprite.scale().x, 1.0f);
}

TEST(Animator, StartsAtAPointOfItsClip) {
    Visual main("main");
    main.createChild("sprite");
    Animator& anim = main.setAnimator(pieceAnimations());
    anim.play("idle", 0.75f);
    EXPECT_FLOAT_EQ(anim.time(), 0.75f);
    anim.play("nothing");
    EXPECT_EQ(anim.state(), "idle");
}

TEST(Particles, BurstFliesAndDiesWithinItsLifetime) {
    Sprite spark{"spark", 1, RectI{0, 0, 10, 10}, 100};
    ParticleSettings s;
    s.sprite = &spark;
    s.count = 12;
    s.startLifetime = 0.5f;
    s.gravity = 5;
    auto proto = std::make_unique<Visual>("pfbNibBomb");
    proto->setParticles(s, 3);
    VisualPool pool;
    Visual layer;
    PoolTemplate t = pool.registerTemplate("pfbNibBomb", std::move(proto));
    Visual* burst = pool.spawn(t, layer);  // plays on spawn
    ASSERT_EQ(burst->particles()->particles().size(), 12u);
    Camera cam;
    DrawList list;
    list.build(layer, cam);
    EXPECT_EQ(list.items().size(), 12u);
    for (int i = 0; i < 15; ++i) {
        layer.animate(kFrame);
    }
    for (const Particle& p : burst->particles()->particles()) {
        EXPECT_GT(p.position.length(), 0);
        EXPECT_LT(burst->particles()->colorOf(p).a, 1);
    }
    for (int i = 0; i < 15; ++i) {
        layer.animate(kFrame);
    }
    EXPECT_FALSE(burst->particles()->alive());
    list.build(layer, cam);
    EXPECT_TRUE(list.items().empty());
}

// A streak's trail follows it; taken from the pool again, it starts without the old trail.
TEST(Trail, FollowsTheVisualAndIsClearedOnSpawn) {
    auto proto = std::make_unique<Visual>("pfbSlashRow");
    Trail trail;
    trail.time = 0.2f;
    proto->setTrail(trail);
    VisualPool pool;
    Visual layer;
    PoolTemplate t = pool.registerTemplate("pfbSlashRow", std::move(proto));
    Visual* streak = pool.spawn(t, layer);
    for (int i = 0; i < 10; ++i) {
        streak->setLocalPosition({i * 0.5f, 0, 0});
        layer.animate(kFrame);
    }
    EXPECT_GE(streak->trail()->points().size(), 10u);
    Camera cam;
    DrawList list;
    list.build(layer, cam);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].kind, DrawKind::Geometry);
    EXPECT_GT(list.items()[0].vertexCount, 0u);
    for (int i = 0; i < 20; ++i) {
        layer.animate(kFrame);  // standing still: the tail dies away
    }
    EXPECT_EQ(streak->trail()->points().size(), 1u);
    streak->setLocalPosition({9, 9, 0});
    layer.animate(kFrame);
    pool.despawn(streak);
    Visual* again = pool.spawn(t, layer);
    ASSERT_EQ(again, streak);
    EXPECT_TRUE(again->trail()->points().empty());
}

TEST(LineStrip, TiledTextureSplitsAtEachRepeat) {
    Sprite beam{"beam", 1, RectI{0, 0, 64, 16}, 100};
    Visual v;
    LineStrip line;
    line.points = {{-4, -2}, {4, -2}};
    line.sprite = &beam;
    line.textureLengthScale = 3;  // 8 units: repeats at 3 and 6
    v.setLine(line);
    Camera cam;
    DrawList list;
    list.build(v, cam);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].vertexCount, 3u * 6u);
    v.animate(0.1f);  // scrolls back by 0.4 of a repeat: the first piece is 0.6 of one long
    list.build(v, cam);
    EXPECT_EQ(list.items()[0].vertexCount, 4u * 6u);
}

}  // namespace
}  // namespace bonbon
