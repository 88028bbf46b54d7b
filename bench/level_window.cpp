// The level screen in the window (the board view, its effects and the level's rules), side by
// side with the bare SDL2 program (bench_bare_sdl) drawing as many sprites in the same run:
// frame i of the bare program draws as many sprites as the measured frame i drew, so a frame
// of many bursts is compared with a bare frame as full:
// - frame CPU time on a full 9 × 12 board during the clear of two colour bombs swapped
//   together, and during long cascades (a board of four colours played move after move),
//   software renderer at 540 × 960 (goal: p99 at most 1.2 × the bare loop's, and 8 ms);
// - an idle level (the hint breathing only) in the capped loop (goal: at most 2 % of a core);
// - resident memory of `bonbon --level N --moves …` playing with its music (goal: 50 MB).
// Arguments: [--idle-seconds S].
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "art/sprite_sheet.h"
#include "base/log.h"
#include "bench/bench_child.h"
#include "bench/bench_common.h"
#include "game/level_launch.h"
#include "level/level_state_idle.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_app.h"
#include "shell/level_screen_window.h"
#include "shell/scripted_play.h"
#include "view/sound_manager.h"

extern char** environ;

namespace {

using namespace bonbon;

constexpr int kWidth = 9;
constexpr int kHeight = 12;

// A full board: spawners along the top, every other cell random, two colour bombs side by
// side in the middle when asked.
nlohmann::json fullBoard(int colours, bool bombs) {
    nlohmann::json grids = nlohmann::json::array();
    for (int col = 0; col < kWidth; ++col) {
        grids.push_back({{"col", col}, {"row", kHeight - 1}, {"isCannon", true}});
    }
    if (bombs) {
        grids.push_back({{"col", 4}, {"row", 5}, {"elements", {{{"type", 4}}}}});
        grids.push_back({{"col", 5}, {"row", 5}, {"elements", {{{"type", 4}}}}});
    }
    return {
        {"width", kWidth}, {"height", kHeight}, {"colorNum", colours},
        {"gameMode", 0},   {"moveLimit", 99},   {"scoreTargets", {10000000, 20000000, 30000000}},
        {"seed", 11},      {"mode", 1},         {"grids", grids},
        {"src", 0},        {"isHard", false}};
}

struct Measured {
    std::vector<double> us;
    std::vector<double> items;
};

void report(const char* name, const Measured& m, const std::vector<double>& bareUs, int sprites) {
    const bench::Stats ours = bench::stats(m.us);
    const bench::Stats b = bench::stats(bareUs);
    std::printf(
        "{\"bench\":\"%s\",\"frames\":%zu,\"sprites\":%d,\"ours_median_us\":%.1f,"
        "\"ours_p99_us\":%.1f,\"bare_median_us\":%.1f,\"bare_p99_us\":%.1f,\"ratio_median\":%.3f,"
        "\"ratio_p99\":%.3f}\n",
        name, m.us.size(), sprites, ours.median, ours.p99, b.median, b.p99,
        b.median > 0 ? ours.median / b.median : 0, b.p99 > 0 ? ours.p99 / b.p99 : 0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    double idleSeconds = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--idle-seconds") == 0 && i + 1 < argc) {
            idleSeconds = std::max(0.5, std::atof(argv[i + 1]));
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    log::setQuiet(true);
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const auto cache = std::filesystem::temp_directory_path() /
                       ("bonbon_level_bench_" + std::to_string(::getpid()));
    setenv("BONBON_CACHE", cache.c_str(), 1);

    SdlOptions options;
    options.audio = false;
    auto created = SdlApp::create(options);
    if (!created) {
        std::fprintf(stderr, "level_window: %s\n", created.error().c_str());
        return 1;
    }
    SdlApp& app = *created.value();
    Scene scene;
    RectI area = app.display().gameArea();
    scene.fitScreen(area.w, area.h);
    auto sheet = SpriteSheet::load(cache, artDensity(scene.camera), app.display());
    if (!sheet) {
        std::fprintf(stderr, "level_window: %s\n", sheet.error().c_str());
        return 1;
    }
    app.setScene(&scene);
    StdPlatformRandom cosmetic(9);
    SoundManager sound(nullptr, cosmetic);
    WindowLevelScreen screen(scene, sheet.value()->atlas(), sound, 3, cosmetic);

    // Frames until `script` is done, those of the cascade (the `Slashing` state) measured.
    auto run = [&](ScriptedPlay& script, long maxFrames, Measured& m) {
        for (long f = 0; f < maxFrames && !script.done(); ++f) {
            const bool on = screen.logic.ctx.state == LevelStateID::Slashing;
            const double t0 = bench::cpuSeconds();
            app.step(
                [&](const FrameTime& t, Input&) {
                    const float dt = static_cast<float>(t.dt);
                    screen.frame(dt, script.beforeFrame(dt));
                    script.afterFrame();
                },
                kFixedFrameSeconds);
            if (on) {
                m.us.push_back((bench::cpuSeconds() - t0) * 1e6);
                m.items.push_back(static_cast<double>(app.display().lastDrawList().items().size()));
            }
        }
    };
    auto start = [&](const nlohmann::json& doc) {
        auto level = LevelLaunch::document(doc, kFileLevelNo);
        if (!level || !screen.start(level.value())) {
            std::fprintf(stderr, "level_window: the bench board cannot be built\n");
            std::exit(1);
        }
    };
    auto swapAt = [](int col, int row) {
        PlayMove m;
        m.from = {col, row};
        m.to = {col + 1, row};
        m.text = fmt::format("{0},{1}>{2},{1}", col, row, col + 1);
        return std::vector<PlayMove>{m};
    };

    // ---- two colour bombs swapped together on a full board, three times
    Measured bombs;
    for (int round = 0; round < 3; ++round) {
        start(fullBoard(6, true));
        ScriptedPlay script(screen, swapAt(4, 5), [](const std::string&) {});
        run(script, 60L * 60, bombs);
    }
    // ---- long cascades: four colours, move after move (each the first swap along a row that
    // the board offers)
    Measured cascade;
    start(fullBoard(4, false));
    std::vector<Element*> scratch;
    for (int k = 0; k < 12; ++k) {
        const LevelContext& c = screen.logic.ctx;
        std::vector<PlayMove> one;
        for (int row = 0; row < c.height && one.empty(); ++row) {
            for (int col = 0; col + 1 < c.width && one.empty(); ++col) {
                screen.logic.m3.checkSwapAble(col, row, col + 1, row, scratch);
                if (!scratch.empty()) {
                    one = swapAt(col, row);
                }
            }
        }
        ScriptedPlay script(screen, one, [](const std::string&) {});
        run(script, 60L * 120, cascade);
    }

    for (auto [name, m] :
         {std::pair<const char*, Measured*>{"two_colour_bombs", &bombs}, {"cascade", &cascade}}) {
        const int sprites = static_cast<int>(bench::stats(m->items).median);
        report(name, *m, bench::bareSamplesMatching(self.parent_path(), m->items), sprites);
    }

    // ---- an idle level: the hint breathes, nothing else moves
    {
        start(fullBoard(6, false));
        Input none;
        for (int i = 0; i < 240; ++i) {
            app.step(
                [&](const FrameTime& t, Input&) { screen.frame(static_cast<float>(t.dt), none); },
                kFixedFrameSeconds);
        }
        const auto began = std::chrono::steady_clock::now();
        const double cpu0 = bench::cpuSeconds();
        const std::uint64_t drawn0 = app.display().framesDrawn();
        std::uint64_t n = 0;
        app.run([&](const FrameTime& t, Input& in) {
            screen.frame(static_cast<float>(t.dt), in);
            ++n;
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() >=
                idleSeconds) {
                app.quit();
            }
        });
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf(
            "{\"bench\":\"idle_level\",\"state\":\"%s\",\"seconds\":%.2f,\"frames\":%llu,"
            "\"drawn\":%llu,\"cpu_percent\":%.2f}\n",
            levelStateName(screen.logic.ctx.state).data(), wall, static_cast<unsigned long long>(n),
            static_cast<unsigned long long>(app.display().framesDrawn() - drawn0),
            100.0 * (bench::cpuSeconds() - cpu0) / wall);
        std::fflush(stdout);
    }

    // ---- resident memory of the game playing a level with its music (the second run, with the
    // sounds in the cache)
    const auto bonbon = self.parent_path() / "bonbon";
    const auto errFile = cache / "bonbon.stderr";
    for (int run = 0; run < 2; ++run) {
        bench::runChild(
            {bonbon.string(), "--level", "1", "--seed", "2", "--moves", "2,2>3,2;0,0>1,0;3,3>3,4"},
            errFile);
    }
    std::string err;
    {
        std::ifstream in(errFile);
        err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto at = err.find("resident memory ");
    std::printf("{\"bench\":\"level_memory\",\"rss_mb\":%.1f}\n",
                at == std::string::npos ? -1.0 : std::atof(err.c_str() + at + 16) / 1024);
    std::filesystem::remove_all(cache);
    return 0;
}
