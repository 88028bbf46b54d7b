// All the screens together, fitted to screens of every shape: the HUD's bars hang on the
// screen's top and stand on its bottom edge, and the covers reach every corner.
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/screen_adapter.h"
#include "ui/ui_screens.h"
#include "ui_harness.h"

namespace bonbon::test {
namespace {

TEST(UiScreensLayout, TheBarsSitOnTheEdgesAndTheCoversReachTheCornersOfEveryShape) {
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{540, 960}, Case{540, 1170}, Case{768, 1024}, Case{1080, 1920}}) {
        Visual scene("scene");
        Tweens tweens;
        Scheduler game, level;
        UiScreens ui(scene, tweens, game, level, UiKit{&testAtlas(), nullptr});
        Camera camera;
        ScreenAdapter adapter;
        adapter.adaptScreen(c.width, c.height, camera, nullptr);
        ui.layout(camera);
        float top = camera.position.y + camera.visibleHeight() / 2;
        float bottom = camera.position.y - camera.visibleHeight() / 2;
        float left = camera.position.x - camera.visibleWidth() / 2;
        EXPECT_NEAR(ui.hud.top->position().y, top, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(ui.hud.bottom->position().y, bottom, 1e-3) << c.width << "x" << c.height;
        // The blocker takes a touch in the screen's corners.
        ui.dm.enableTouch(false);
        for (Vec2 corner : {Vec2{left + 0.01f, top - 0.01f}, Vec2{-left - 0.01f, bottom + 0.01f}}) {
            EXPECT_EQ(ui.chain.dispatch(TouchStep::Down, corner), &ui.dm);
            ui.chain.dispatch(TouchStep::Up, corner);
        }
        ui.dm.enableTouch(true);
        // The money bar's button answers where it is drawn.
        int adds = 0;
        ui.money.btnAdd->onClick = [&](ClickAble&) { ++adds; };
        Vec2 at = ui.money.btnAdd->visual->position().xy();
        EXPECT_EQ(ui.chain.dispatch(TouchStep::Down, at), &ui.money);
        ui.chain.dispatch(TouchStep::Up, at);
        EXPECT_EQ(adds, 1);
    }
}

}  // namespace
}  // namespace bonbon::test
