// The window comes back where it was and as big, on a display that exists; F11 and Alt+Enter
// switch full screen, and the switch is kept too.
#include "platform/window_placement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/platform/sdl_fixture.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

// Clamping is a plain function of the placement and the list of displays, so a table of both
// covers it without opening a window.
TEST(WindowPlacement, ClampedOntoADisplayThatExists) {
    const std::vector<DisplayArea> one{{0, 0, 1920, 1080}};
    const std::vector<DisplayArea> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowPlacement in;
        std::vector<DisplayArea> displays;
        WindowPlacement out;
    };
    // The numbers show the rule: the size is fitted first, then the position. With the second
    // screen gone, x becomes 1920 - 540 = 1380 while y stays, since 20 + 960 fits in 1080. The
    // 2000 high window is cut to 1080, which leaves only y = 0. The window at 1800 has 120 pixels
    // on the first screen and 420 on the second, so it moves to the second's left edge at 1920.
    const Case cases[] = {
        {"fits: unchanged", {100, 50, 540, 960, false}, one, {100, 50, 540, 960, false}},
        {"on a second screen that is gone: back on the first",
         {2100, 20, 540, 960, true},
         one,
         {1380, 20, 540, 960, true}},
        {"taller than the display: shrunk to it",
         {10, 10, 600, 2000, false},
         one,
         {10, 0, 600, 1080, false}},
        {"mostly on the second screen: kept there",
         {1800, 40, 540, 900, false},
         two,
         {1920, 40, 540, 900, false}},
        {"too small to play: grown", {0, 0, 20, 30, false}, one, {0, 0, 200, 200, false}},
        {"no display known: unchanged",
         {-5000, 7, 540, 960, false},
         {},
         {-5000, 7, 540, 960, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clampToDisplays(c.in, c.displays), c.out) << c.what;
    }
}

TEST(WindowPlacement, KeptInTheProfileAndReadBack) {
    test::TempDir dir;
    const auto file = windowPlacementFile(dir.path() / "profile");
    // Nothing has been saved yet. A missing file is a success holding no placement, which keeps a
    // first start apart from a damaged file.
    auto none = loadWindowPlacement(file);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none.value().has_value());

    const WindowPlacement p{12, 34, 600, 900, true};
    ASSERT_TRUE(saveWindowPlacement(file, p));
    auto back = loadWindowPlacement(file);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), p);

    // In turn: fields missing, an array instead of an object, no JSON, and a width of the wrong
    // type.
    for (const char* bad :
         {"{\"x\": 1}", "[1, 2, 3]", "not json",
          "{\"x\":1,\"y\":2,\"width\":\"wide\",\"height\":4,\"fullscreen\":false}"}) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the load.
        std::ofstream(file) << bad;
        auto read = loadWindowPlacement(file);
        ASSERT_FALSE(read) << bad;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the file's path.
        EXPECT_EQ(read.error().rfind(file.string() + ": not a window placement", 0), 0u)
            << read.error();
    }
}

TEST(WindowPlacement, TheWindowSwitchesFullScreenAndIsPutBack) {
    test::useOffscreenDrivers();
    test::TempDir dir;
    // Set before the app is created, so that it keeps its placement in the temporary folder.
    setenv("BONBON_PROFILE", dir.path().c_str(), 1);
    SdlOptions o;
    o.audio = false;
    o.rememberPlacement = true;
    // The key only joins SDL's event queue; it takes effect in the next step.
    auto key = [](SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    };
    auto noFrame = [](const FrameTime&, const Input&) {};
    {
        // The inner scope destroys this app before the file is read and a second one starts.
        auto app = SdlApp::create(o);
        ASSERT_TRUE(app) << app.error();
        EXPECT_FALSE(app.value()->placement().fullscreen);
        key(SDLK_F11, KMOD_NONE);
        app.value()->step(noFrame, 1.0 / 60);
        EXPECT_TRUE(app.value()->placement().fullscreen) << "F11";
        key(SDLK_RETURN, KMOD_LALT);
        app.value()->step(noFrame, 1.0 / 60);
        EXPECT_FALSE(app.value()->placement().fullscreen) << "Alt+Enter";
        key(SDLK_RETURN, KMOD_NONE);
        app.value()->step(noFrame, 1.0 / 60);
        EXPECT_FALSE(app.value()->placement().fullscreen) << "Enter alone switches nothing";
        key(SDLK_KP_ENTER, KMOD_RALT);
        app.value()->step(noFrame, 1.0 / 60);
        EXPECT_TRUE(app.value()->placement().fullscreen) << "Alt+Enter on the keypad";
    }
    auto kept = loadWindowPlacement(windowPlacementFile(dir.path()));
    ASSERT_TRUE(kept && kept.value().has_value());
    EXPECT_TRUE(kept.value()->fullscreen);
    // The app closed in full screen, yet the width kept is the one asked for at creation, so
    // leaving full screen later has a size to go back to.
    EXPECT_EQ(kept.value()->width, o.width) << "the windowed size is what is kept";

    auto again = SdlApp::create(o);
    ASSERT_TRUE(again) << again.error();
    EXPECT_TRUE(again.value()->placement().fullscreen) << "the next start is full screen again";
    unsetenv("BONBON_PROFILE");
}

}  // namespace
}  // namespace bonbon
