// The game window as reviewers run it: `bonbon --screenshot PATH --frames N` under the
// offscreen driver renders N frames, writes a PNG of what a player sees and exits.
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "tests/platform/sdl_fixture.h"

extern char** environ;

namespace bonbon::test {
namespace {

int runProgram(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BonbonScreenshot, WritesWhatThePlayerSeesAndExits) {
    useOffscreenDrivers();
    const char* bin = std::getenv("BONBON_BIN_DIR");
    ASSERT_NE(bin, nullptr) << "run through ctest, which names the binary folder";
    std::string exe = std::string(bin) + "/bonbon";
    ASSERT_TRUE(std::filesystem::exists(exe)) << exe;
    auto path = std::filesystem::temp_directory_path() /
                ("bonbon_app_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(runProgram({exe, "--screenshot", path.string(), "--frames", "3", "--size", "270x480",
                          "--no-audio"}),
              0);
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 270);
    EXPECT_EQ(rgba->h, 480);
    // The top of the background is light pink, its bottom light blue.
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Rgb{p[0], p[1], p[2]};
    };
    Rgb top = pixel(5, 2);
    Rgb bottom = pixel(5, 477);
    EXPECT_GT(top.r, 230);
    EXPECT_GT(top.r, top.b);
    EXPECT_GT(bottom.b, 230);
    EXPECT_GT(bottom.b, bottom.r);
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);

    EXPECT_EQ(runProgram({exe, "--frames", "3"}), 2) << "--frames without --screenshot";
}

}  // namespace
}  // namespace bonbon::test
