// The game's way from the map into a level and back, in the window (software renderer,
// 540 × 960, offscreen): the map, a level node, the entry dialog, Play and the loading cover,
// a swap, the pause dialog, Quit and the cover back to the map, three times over, driven by a
// scenario script. Every frame's whole cost (input, game, drawing) is measured as processor time
// and as wall time. Goal: no frame over 33 ms. Prints one JSON line. Arguments: [--rounds N].
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/log.h"
#include "bench/bench_common.h"
#include "bench/bench_window.h"
#include "platform/headless/file_asset_loader.h"
#include "platform/sdl/sdl_app.h"
#include "shell/scenario.h"

using namespace bonbon;

int main(int argc, char** argv) {
    int rounds = 3;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    log::setQuiet(true);
    namespace fs = std::filesystem;
    const fs::path profile =
        fs::temp_directory_path() / ("bonbon-bench-flow-" + std::to_string(::getpid()));
    std::unique_ptr<SdlApp> window = bench::openWindow("game_flow");
    if (!window) {
        return 1;
    }
    SdlApp& app = *window;
    Scene scene;
    const RectI area = app.display().gameArea();
    scene.fitScreen(area.w, area.h);
    FileAssetLoader loader(BONBON_SOURCE_DATA_DIR);
    AssetPackages packages(BONBON_SOURCE_DATA_DIR);
    GameWindowArgs args;
    args.seed = 1;
    args.profile = profile.string();
    args.ads = AdKind::None;
    // As a player's run: the map's parts load in the background.
    args.game.scripted = false;
    auto session = GameSession::create(
        scene, SessionBackend{app.display(), loader, packages, app.links(), app, nullptr, true},
        args);
    if (!session) {
        std::fprintf(stderr, "game_flow: %s\n", session.error().c_str());
        return 1;
    }
    app.setScene(&scene);
    std::vector<std::string> script{"idle"};
    for (int r = 0; r < rounds; ++r) {
        for (const char* line :
             {"tap Map.level[1]", "idle", "tap UIEnterLevel.btnPlay", "idle", "swap 3,3>4,3",
              "idle", "tap UILevel.btnExit", "idle", "tap UIPause.btnQuit", "idle"}) {
            script.emplace_back(line);
        }
    }
    int errors = 0;
    ScenarioDriver driver(*session.value(), script, [&](const std::string& line) {
        errors += line.find("\"event\":\"error\"") != std::string::npos ? 1 : 0;
    });
    // The boot step first (not measured): the map placed and its parts drawn.
    // Each frame's processor time (what the frame costs, whatever else the machine runs) and
    // its wall time.
    bool measuring = false;
    std::vector<double> ms, wallMs;
    while (!driver.done()) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = bench::cpuSeconds();
        app.step([&](const FrameTime& t, Input&) { driver.frame(t); }, kFixedFrameSeconds);
        const double cpu = (bench::cpuSeconds() - c0) * 1e3;
        const double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        if (measuring) {
            ms.push_back(cpu);
            wallMs.push_back(wall);
        }
        measuring = measuring || session.value()->boot().done();
    }
    fs::remove_all(profile);
    if (errors > 0 || ms.empty()) {
        std::fprintf(stderr, "game_flow: the script did not run (%d errors)\n", errors);
        return 1;
    }
    const bench::Stats s = bench::stats(ms), w = bench::stats(wallMs);
    int over = 0, wallOver = 0;
    double worst = 0, wallWorst = 0;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        over += ms[i] > 33.0 ? 1 : 0;
        wallOver += wallMs[i] > 33.0 ? 1 : 0;
        worst = std::max(worst, ms[i]);
        wallWorst = std::max(wallWorst, wallMs[i]);
    }
    std::printf(
        "{\"bench\":\"game_flow\",\"rounds\":%d,\"frames\":%zu,\"cpu_median_ms\":%.2f,"
        "\"cpu_p99_ms\":%.2f,\"cpu_max_ms\":%.2f,\"cpu_frames_over_33ms\":%d,"
        "\"wall_median_ms\":%.2f,\"wall_p99_ms\":%.2f,\"wall_max_ms\":%.2f,"
        "\"wall_frames_over_33ms\":%d}\n",
        rounds, ms.size(), s.median, s.p99, worst, over, w.median, w.p99, wallWorst, wallOver);
    return 0;
}
