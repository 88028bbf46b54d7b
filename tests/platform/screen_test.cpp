// Screen fitting and touch positions: 9 units across tall screens, 16 up wide ones, a 3:4 area
// at most, and the first touch's movement per frame.
#include <gtest/gtest.h>

#include "base/log.h"
#include "platform/input.h"
#include "platform/screen_adapter.h"
#include "platform/visual.h"

namespace bonbon {
namespace {

// Screens at 9:16 or narrower keep 9 units across and gain height: 9 * 2340 / 1080 = 19.5. Wider
// ones keep 16 units up and gain width: 16 * 1536 / 2048 = 12. The canvas matches the side that
// was held fixed.
TEST(ScreenAdapter, FitsTheCameraToTheScreenShape) {
    struct Case {
        int w, h;
        float cameraWidth, cameraHeight;
        CanvasMatch match;
    } cases[] = {
        {1080, 1920, 9, 16, CanvasMatch::Width},     // exactly 9:16
        {1080, 2340, 9, 19.5f, CanvasMatch::Width},  // a tall phone
        {1536, 2048, 12, 16, CanvasMatch::Height},   // 3:4, a portrait tablet
        {540, 960, 9, 16, CanvasMatch::Width},
    };
    for (const auto& c : cases) {
        ScreenAdapter adapter;
        Camera camera;
        Visual canvasNode;
        LayoutCanvas canvas{&canvasNode};
        // Has to exist before adaptScreen runs, since the test reads the lines logged during that
        // call.
        log::Capture logs;
        EXPECT_TRUE(adapter.adaptScreen(c.w, c.h, camera, &canvas));
        EXPECT_FLOAT_EQ(adapter.cameraWidth, c.cameraWidth) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(adapter.cameraHeight, c.cameraHeight) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(camera.visibleHeight(), c.cameraHeight);
        EXPECT_NEAR(camera.visibleWidth(), c.cameraWidth, 1e-4);
        // Scene units covered by one pixel, for example 9 / 1080 at the first size.
        EXPECT_FLOAT_EQ(adapter.unitPerPixel, c.cameraWidth / c.w);
        EXPECT_EQ(canvas.match, c.match);
        EXPECT_TRUE(logs.has("adapt camera"));
        EXPECT_TRUE(logs.has(fmt::format("screen width:{0}  height:{1}", c.w, c.h)));
        EXPECT_TRUE(logs.has(fmt::format("camera size {0}, {1}", c.cameraWidth, c.cameraHeight)));
        // The canvas's reference width (or height) fills the view.
        float s = canvasNode.scale().x;
        // Only the matched side is checked, because the canvas has one scale for both and the
        // other side need not fill the view exactly.
        if (c.match == CanvasMatch::Width) {
            EXPECT_NEAR(canvas.referenceWidth * s, c.cameraWidth, 1e-4);
        } else {
            EXPECT_NEAR(canvas.referenceHeight * s, c.cameraHeight, 1e-4);
        }
    }
}

TEST(ScreenAdapter, SameSizeTwiceOnlyRefitsTheCanvas) {
    ScreenAdapter adapter;
    Camera camera;
    adapter.adaptScreen(1080, 2340, camera, nullptr);
    // A marker value: fitting this size again would set half of 19.5, so a 3 that survives proves
    // the camera was left alone.
    camera.halfHeight = 3;  // someone zoomed
    log::Capture logs;
    EXPECT_FALSE(adapter.adaptScreen(1080, 2340, camera, nullptr));
    EXPECT_EQ(camera.halfHeight, 3);
    EXPECT_FALSE(logs.has("camera size 9, 19.5"));
    // update compares the size with the last one fitted and does nothing while they agree; the
    // next call brings a new size and refits at once.
    EXPECT_FALSE(adapter.update(1080, 2340, camera, nullptr));
    EXPECT_TRUE(adapter.update(1536, 2048, camera, nullptr));
    EXPECT_TRUE(logs.has("screen size change"));
    EXPECT_FLOAT_EQ(adapter.cameraWidth, 12);
}

// The expected scales take the background as 10.1 by 16 units. At 9 by 19.5 the width already
// covers, so x stays 1 and is not shrunk to 9 / 10.1, while y grows to 19.5 / 16. At 12 by 16 it
// is x that grows.
TEST(ScreenAdapter, BackgroundCoversTheView) {
    ScreenAdapter adapter;
    Camera camera;
    adapter.adaptScreen(1080, 2340, camera, nullptr);
    EXPECT_FLOAT_EQ(adapter.fitBg().x, 1);
    EXPECT_FLOAT_EQ(adapter.fitBg().y, 19.5f / 16);
    adapter.adaptScreen(1536, 2048, camera, nullptr);
    EXPECT_FLOAT_EQ(adapter.fitBg().x, 12 / 10.1f);
    EXPECT_FLOAT_EQ(adapter.fitBg().y, 1);
}

TEST(ScreenAdapter, WindowsWiderThanThreeByFourGetACentredArea) {
    EXPECT_EQ(ScreenAdapter::gameArea(540, 960), (RectI{0, 0, 540, 960}));
    EXPECT_EQ(ScreenAdapter::gameArea(768, 1024), (RectI{0, 0, 768, 1024}));
    // The full height is kept and the width cut to 1080 * 3 / 4 = 810, which leaves (1920 - 810) /
    // 2 = 555 pixels on either side.
    EXPECT_EQ(ScreenAdapter::gameArea(1920, 1080), (RectI{555, 0, 810, 1080}));
}

TEST(Camera, ScreenAndScenePositionsConvert) {
    Camera camera;
    camera.position = {1, 2};
    EXPECT_EQ(camera.screenToScene({270, 480}), (Vec2{1, 2}));
    // Screen positions start at the bottom left, so (0, 0) lies half a view, 4.5 and 8 units, left
    // of and below the camera's position.
    EXPECT_EQ(camera.screenToScene({0, 0}), (Vec2{1 - 4.5f, 2 - 8}));
    Vec2 back = camera.sceneToScreen(camera.screenToScene({100, 700}));
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 700, 1e-3);
}

TEST(Input, FirstTouchReportsItsMovementOncePerFrame) {
    Input input;
    input.press(0, {100, 200});
    input.press(5, {300, 300});  // a second finger is not the first touch
    // Closes the frame: the first touch's movement is worked out here, so firstTouch is read after
    // it, and beginFrame then clears the events for the next frame.
    input.endFrame(1 / 60.0);
    ASSERT_EQ(input.events().size(), 2u);
    EXPECT_EQ(input.events()[0].phase, TouchPhase::Down);
    EXPECT_TRUE(input.firstTouch().down);
    // A press sets the starting point and is not itself a movement.
    EXPECT_FALSE(input.firstTouch().moved());
    input.beginFrame();
    EXPECT_TRUE(input.events().empty());

    input.move(0, {110, 230});
    input.move(5, {0, 0});
    input.move(0, {120, 240});
    input.endFrame(0.02);
    // Both moves of finger 0 add up, from (100, 200) to (120, 240), and finger 5's jump to (0, 0)
    // has no part in it.
    EXPECT_EQ(input.firstTouch().delta, (Vec2{20, 40}));
    EXPECT_DOUBLE_EQ(input.firstTouch().frameTime, 0.02);
    EXPECT_TRUE(input.firstTouch().moved());
    input.beginFrame();
    input.endFrame(0.02);
    // A frame without a move has no movement, so the earlier delta is not reported twice.
    EXPECT_FALSE(input.firstTouch().moved());

    input.beginFrame();
    input.leave(0, {130, 250});
    input.endFrame(0.02);
    ASSERT_EQ(input.events().size(), 1u);
    EXPECT_EQ(input.events()[0].phase, TouchPhase::Leave);
    // Finger 5 is still held, yet it does not take over when the first touch leaves.
    EXPECT_FALSE(input.firstTouch().down);
    // The second finger becomes the first only with its next press.
    input.beginFrame();
    // The back key can be read at once, without endFrame, and lasts until the next beginFrame.
    input.pressBack();
    EXPECT_TRUE(input.backPressed());
    input.beginFrame();
    EXPECT_FALSE(input.backPressed());
}

}  // namespace
}  // namespace bonbon
