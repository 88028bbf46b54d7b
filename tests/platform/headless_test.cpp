// The headless backend runs the same scene code without drawing: fixed 1/60 s frames, draw
// lists built (so idle frames are seen as idle), sizes instead of textures, no screenshots.
#include <gtest/gtest.h>

#include "platform/headless/headless_display.h"
#include "platform/headless/headless_loop.h"
#include "platform/scene.h"
#include "platform/sprite_atlas.h"
#include "tests/platform/sdl_fixture.h"

namespace bonbon {
namespace {

TEST(Headless, LoopDisplayAndSceneRunWithoutAWindow) {
    HeadlessDisplay display(1080, 2340);
    SpriteAtlas atlas;
    atlas.add("piece", test::solid(96, 255, 0, 0));
    ASSERT_TRUE(atlas.build(display));
    Scene scene;
    Visual& piece = scene.root.createChild("piece");
    piece.setSprite(atlas.find("piece"));
    bool landed = false;
    scene.tweens.move(piece, {1, 0, 0}, 0.25f).onComplete([&] { landed = true; });

    HeadlessLoop loop(60);
    int frames = 0;
    int landedAt = 0;
    double time = 0;
    int code = loop.run([&](const FrameTime& t, Input&) {
        ++frames;
        time = t.time;
        RectI area = display.gameArea();
        scene.fitScreen(area.w, area.h);
        scene.update(t.dt);
        display.render(scene);
        if (landed && landedAt == 0) {
            landedAt = frames;
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(frames, 60);
    EXPECT_NEAR(time, 1.0, 1e-9);
    EXPECT_EQ(landedAt, 15);
    EXPECT_FLOAT_EQ(scene.screen.cameraHeight, 19.5f);
    // Moving for 15 frames, still afterwards: 15 pictures in all.
    EXPECT_EQ(display.framesDrawn(), 15u);
    ASSERT_EQ(display.lastDrawList().items().size(), 1u);
    EXPECT_FALSE(display.screenshot("/tmp/never.png"));

    HeadlessLoop endless;
    int n = 0;
    endless.run([&](const FrameTime&, Input&) {
        if (++n == 5) {
            endless.quit();
        }
    });
    EXPECT_EQ(n, 5);
}

}  // namespace
}  // namespace bonbon
