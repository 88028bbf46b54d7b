// The window's input: the mouse is the first touch, positions arrive in drawable pixels of the
// game area with the origin at the bottom left, Escape is the back key, closing is a quit request.
#include "tests/platform/sdl_fixture.h"

namespace bonbon::test {
namespace {

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

struct Seen {
    std::vector<TouchEvent> events;
    FirstTouch first;
    bool back = false;
    bool quit = false;
};

class SdlInputTest : public SdlSceneTest {
  protected:
    Seen step() {
        Seen seen;
        app_->step(
            [&](const FrameTime&, Input& in) {
                seen.events = in.events();
                seen.first = in.firstTouch();
                seen.back = in.backPressed();
                seen.quit = in.quitRequested();
            },
            kFixedFrameSeconds);
        return seen;
    }
};

TEST_F(SdlInputTest, MouseIsTheFirstTouchWithTheOriginAtTheBottomLeft) {
    pushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Seen s = step();
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.events[0].phase, TouchPhase::Down);
    EXPECT_EQ(s.events[0].id, 0);
    EXPECT_EQ(s.events[0].position, (Vec2{10, 140}));
    // The scene point under it: 10 pixels a unit, origin at the centre.
    Vec2 scene = scene_->camera.screenToScene(s.events[0].position);
    EXPECT_NEAR(scene.x, -3.5f, 1e-5);
    EXPECT_NEAR(scene.y, 6.0f, 1e-5);

    pushMouse(SDL_MOUSEMOTION, 15, 30);
    s = step();
    EXPECT_TRUE(s.events.empty());
    EXPECT_EQ(s.first.delta, (Vec2{5, -10}));
    EXPECT_DOUBLE_EQ(s.first.frameTime, kFixedFrameSeconds);

    pushMouse(SDL_MOUSEBUTTONUP, 15, 30);
    s = step();
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.events[0].phase, TouchPhase::Up);
    EXPECT_FALSE(s.first.down);
}

TEST_F(SdlInputTest, LeavingTheGameAreaIsALeave) {
    SDL_SetWindowSize(app_->window(), 200, 150);  // game area x 44..156
    step();
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 75);
    Seen s = step();
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.events[0].position, (Vec2{56, 75}));
    pushMouse(SDL_MOUSEMOTION, 20, 75);  // into the bar
    s = step();
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.events[0].phase, TouchPhase::Leave);
    pushMouse(SDL_MOUSEBUTTONDOWN, 10, 75);  // a press on the bar is nobody's
    s = step();
    EXPECT_TRUE(s.events.empty());
}

TEST_F(SdlInputTest, EscapeIsTheBackKeyAndClosingAsksToQuit) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    Seen s = step();
    EXPECT_TRUE(s.back);
    EXPECT_FALSE(step().back);
    key.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&key);
    EXPECT_TRUE(step().back);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    s = step();
    EXPECT_TRUE(s.quit);
    EXPECT_FALSE(step().quit);
}

}  // namespace
}  // namespace bonbon::test
