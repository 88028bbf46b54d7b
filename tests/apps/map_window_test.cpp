// `bonbon --map` as people run it: its arguments, and the map it shows in the window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "apps/bonbon/map_scene.h"
#include "tests/support/png_shot.h"
#include "tests/support/run_lab.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

// Checks the map screen twice: its argument parser in-process, and the built game run offscreen
// for three frames. The parser returns either the settings or one message, and the exact text of
// that message is compared, quoted value included. The second test reads only what the finished
// process left behind: exit code, screenshot and error output. Its environment variables have to
// be set before the run, as the started game takes its drivers and cache folder from them.
TEST(MapScreen, ArgumentsAreReadOrRefusedWithTheirFault) {
    auto ok = parseMapScreenArgs(
        {"--map", "--level", "35", "--date", "2026-12-25", "--open", "--no-rivals", "--chinese"});
    ASSERT_TRUE(ok) << ok.error();
    EXPECT_EQ(ok.value().level, 35);
    EXPECT_EQ(ok.value().date, "2026-12-25");
    EXPECT_TRUE(ok.value().open);
    EXPECT_FALSE(ok.value().rivals);
    EXPECT_TRUE(ok.value().chinese);
    struct Case {
        std::vector<std::string> args;
        const char* fault;
    };
    // The first element names Case so that the list's type can be deduced; the rest may then be
    // plain braces. 0 and 1011 lie just outside the two ends of the range, and a missing value is
    // reported as an empty one.
    for (const Case& c :
         {Case{{"--map", "--level", "0"}, "--level needs a level from 1 to 1010, got '0'"},
          {{"--map", "--level", "1011"}, "--level needs a level from 1 to 1010, got '1011'"},
          {{"--map", "--level"}, "--level needs a level from 1 to 1010, got ''"},
          {{"--map", "--level", "3x"}, "--level needs a level from 1 to 1010, got '3x'"},
          {{"--map", "--date", "2026-02-30"}, "--date needs a date YYYY-MM-DD, got '2026-02-30'"},
          {{"--map", "--gallery"}, "unknown argument '--gallery' for --map"}}) {
        auto r = parseMapScreenArgs(c.args);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), c.fault);
    }
    // The flag counts wherever it stands among the arguments, not just in first place.
    EXPECT_TRUE(wantsMapScreen({"--size", "540x960", "--map"}));
    EXPECT_FALSE(wantsMapScreen({"--gallery"}));
}

// The window shows the drawn parts (no frame of the clear colour) with level 35's gold pad
// at the screen centre.
TEST(MapScreen, TheWindowShowsTheMapAtTheLevel) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::TempDir dir;
    setenv("BONBON_CACHE", (dir.path() / "cache").c_str(), 1);
    auto shotPath = dir.path() / "map.png";
    test::RunResult run = test::runBuilt("bonbon",
                                         {"--map", "--level", "35", "--no-audio", "--screenshot",
                                          shotPath.string(), "--frames", "3", "--size", "540x960"},
                                         dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    test::Shot shot = test::readPng(shotPath);
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    constexpr std::uint32_t kClear = 0x78BE6E;  // the map screen's clear colour
    int clear = 0, gold = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            std::uint32_t p = shot.at(x, y);
            clear += p == kClear;
            // A pixel is 0xRRGGBB with nothing above the red, so red needs no mask. The clear
            // colour splits into 120, 190, 110, which the gold test below rejects on red.
            int r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
            bool centre = std::abs(x - 270) < 200 && std::abs(y - 480) < 40;
            gold += centre && r > 230 && g > 170 && g < 220 && b < 80;
        }
    }
    EXPECT_EQ(clear, 0);
    EXPECT_GT(gold, 200);
    EXPECT_NE(run.err.find("load part done 3"), std::string::npos);
}

}  // namespace
}  // namespace bonbon
