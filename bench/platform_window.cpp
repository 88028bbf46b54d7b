// The window's costs, side by side with a bare SDL2 program (bench/bare_sdl.cpp, started as a
// child process with the same frame count):
// - frame CPU time with 150 sprites, 20 texts and 10 running tweens at 540 × 960 with the
//   software renderer (goal: at most 1.2 × the bare program);
// - idle: nothing moves, the loop runs capped at 60 frames a second (goal: no new frame drawn,
//   at most 2 % of a core);
// - start-up of the game window (`bonbon`, which shows the drawn art): window mapped, first
//   frame, resident memory, with the sprite atlas and the sounds in the cache (goals: 150 ms,
//   300 ms, 50 MB) and on a first start that draws and synthesises them (goal: first frame in
//   600 ms); then, once every sound has arrived (the music on its worker), when that was and
//   the resident memory with the sounds loaded and the map's music decoded.
// Arguments: [--frames N] [--idle-seconds S]; others (Google Benchmark's) are ignored.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/log.h"
#include "bench/bench_child.h"
#include "bench/bench_common.h"
#include "bench/bench_window.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sprite_atlas.h"

namespace {

using namespace bonbon;

constexpr int kTexts = 20;
constexpr int kTweens = 10;
constexpr int kStartupRuns = 5;

double field(const std::string& json, const std::string& name) {
    auto at = json.find("\"" + name + "\":");
    return at == std::string::npos ? -1 : std::atof(json.c_str() + at + name.size() + 3);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    double idleSeconds = 3;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--idle-seconds") == 0) {
            idleSeconds = std::max(0.5, std::atof(argv[i + 1]));
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    log::setQuiet(true);
    std::filesystem::path binDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();

    // ---- frame time, ours
    std::unique_ptr<SdlApp> window = bench::openWindow("platform_window");
    if (!window) {
        return 1;
    }
    SdlApp& app = *window;
    SpriteAtlas atlas;
    auto px = bench::discPixels();
    Image disc(bench::kSpritePixels, bench::kSpritePixels);
    disc.rgba = px;
    // 96 pixels drawn 57 pixels wide at 60 pixels a unit.
    atlas.add("disc", disc, bench::kSpritePixels * 60 / bench::kSpriteOnScreen);
    if (!atlas.build(app.display())) {
        return 1;
    }
    Scene scene;
    scene.clearColor = Color::rgba8(30, 30, 50);
    app.setScene(&scene);
    RectI area = app.display().gameArea();
    scene.fitScreen(area.w, area.h);
    Visual& board = scene.root.createChild("board");
    for (int i = 0; i < bench::kSprites; ++i) {
        Visual& v = board.createChild("piece");
        v.setSprite(atlas.find("disc"));
        Vec2 screen{5 + static_cast<float>(i % bench::kColumns) * 53 + 28.5f,
                    static_cast<float>(bench::kWindowHeight) -
                        (60 + static_cast<float>(i / bench::kColumns) * 57 + 28.5f)};
        Vec2 at = scene.camera.screenToScene(screen);
        v.setLocalPosition({at.x, at.y, 0});
        if (i < kTweens) {
            scene.tweens.move(v, {at.x + 1.6f, at.y, 0}, 0.55f).loops(-1);
        }
    }
    Visual& texts = scene.root.createChild("texts");
    for (int i = 0; i < kTexts; ++i) {
        Visual& t = texts.createChild("txt");
        t.setLocalPosition({-3.0f + static_cast<float>(i % 4) * 2,
                            7.2f - static_cast<float>(i / 4) * 0.35f - (i >= 4 ? 13 : 0), -1});
        t.setText(i % 2 ? "步数 " + std::to_string(i) : "Score " + std::to_string(1000 + i),
                  TextStyle{0.3f, Color::white(), TextAlign::Center});
    }
    auto nothing = [](const FrameTime&, Input&) {};
    for (int i = 0; i < 30; ++i) {
        app.step(nothing, kFixedFrameSeconds);  // warm the text cache
    }
    // Ours and the bare program take turns, a third of the frames each time, so that the
    // machine's other load falls on both alike.
    constexpr int kRounds = 3;
    std::vector<double> us, bareUs;
    std::uint64_t drawnBefore = app.display().framesDrawn();
    for (int round = 0; round < kRounds; ++round) {
        for (int f = 0; f < frames / kRounds; ++f) {
            double t0 = bench::cpuSeconds();
            app.step(nothing, kFixedFrameSeconds);
            us.push_back((bench::cpuSeconds() - t0) * 1e6);
        }
        std::vector<double> bare = bench::bareSamples(binDir, frames / kRounds);
        if (bare.empty()) {
            std::fprintf(stderr, "platform_window: bench_bare_sdl gave no samples\n");
            return 1;
        }
        bareUs.insert(bareUs.end(), bare.begin(), bare.end());
    }
    bench::Stats ours = bench::stats(us);
    bench::Stats bareStats = bench::stats(bareUs);
    double bareMedian = bareStats.median;
    double bareP99 = bareStats.p99;
    std::uint64_t drawn = app.display().framesDrawn() - drawnBefore;

    std::printf(
        "{\"bench\":\"frame\",\"sprites\":%d,\"texts\":%d,\"tweens\":%d,\"frames\":%d,"
        "\"drawn\":%llu,\"ours_median_us\":%.1f,\"ours_p99_us\":%.1f,\"bare_median_us\":%.1f,"
        "\"bare_p99_us\":%.1f,\"ratio_median\":%.3f,\"ratio_p99\":%.3f}\n",
        bench::kSprites, kTexts, kTweens, frames, static_cast<unsigned long long>(drawn),
        ours.median, ours.p99, bareMedian, bareP99, bareMedian > 0 ? ours.median / bareMedian : 0,
        bareP99 > 0 ? ours.p99 / bareP99 : 0);
    std::fflush(stdout);

    // ---- the same frames with the pieces under a board mask of 9 × 12 cells (98 texels each)
    {
        constexpr float kCell = 0.97499996f;
        constexpr int kBlock = 98;
        Visual& maskLayer = scene.root.createChild("maskLayer");
        maskLayer.setLocalPosition({-kCell * 9 / 2, -kCell * 12 / 2, 0});
        AlphaImage mask(kBlock * 9, kBlock * 12, 255);
        mask.fill(kBlock * 4, kBlock * 11, kBlock, kBlock, 0);
        maskLayer.setMask(std::move(mask), {kCell * 9, kCell * 12});
        board.setParent(maskLayer, true);
        std::vector<double> masked;
        for (int f = 0; f < frames; ++f) {
            double t0 = bench::cpuSeconds();
            app.step(nothing, kFixedFrameSeconds);
            masked.push_back((bench::cpuSeconds() - t0) * 1e6);
        }
        bench::Stats m = bench::stats(masked);
        std::printf(
            "{\"bench\":\"frame_masked\",\"frames\":%d,\"median_us\":%.1f,\"p99_us\":%.1f}\n",
            frames, m.median, m.p99);
        std::fflush(stdout);
    }

    // ---- idle: stop everything, run the capped loop
    scene.tweens.killAll();
    app.step(nothing, kFixedFrameSeconds);
    std::uint64_t idleDrawn = app.display().framesDrawn();
    auto start = std::chrono::steady_clock::now();
    double cpu0 = bench::cpuSeconds();
    std::uint64_t idleFrames = 0;
    app.run([&](const FrameTime&, Input&) {
        ++idleFrames;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >=
            idleSeconds) {
            app.quit();
        }
    });
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = bench::cpuSeconds() - cpu0;
    std::printf(
        "{\"bench\":\"idle\",\"seconds\":%.2f,\"frames\":%llu,\"fps\":%.1f,\"new_frames_drawn\":%"
        "llu,"
        "\"cpu_percent\":%.2f}\n",
        wall, static_cast<unsigned long long>(idleFrames), static_cast<double>(idleFrames) / wall,
        static_cast<unsigned long long>(app.display().framesDrawn() - idleDrawn),
        100.0 * cpu / wall);
    std::fflush(stdout);

    // ---- start-up of the game window with the drawn art, a few runs each: with the atlas in
    // the cache, and on a first start that draws it (the cache folder emptied before each run).
    auto cache = std::filesystem::temp_directory_path() /
                 ("bonbon_startup_cache_" + std::to_string(::getpid()));
    setenv("BONBON_CACHE", cache.c_str(), 1);
    auto profile = std::filesystem::temp_directory_path() /
                   ("bonbon_startup_profile_" + std::to_string(::getpid()));
    // The game runs in real time until its map is interactive (the loading screen gone), reports
    // and quits; the profile is a player's who has started once before.
    auto startup = [&](bool drawn) {
        std::vector<double> mapped, first, ready, rss, readyRss, soundsReady, soundsRss;
        for (int run = 0; run < kStartupRuns; ++run) {
            if (drawn) {
                std::filesystem::remove_all(cache);
            }
            std::int64_t t0 = monotonicNs();
            std::string out = bench::runChild(
                {(binDir / "bonbon").string(), "--startup-report", "--profile", profile.string()});
            double w = field(out, "window_mapped_ns");
            double f = field(out, "first_frame_ns");
            double m = field(out, "map_ready_ns");
            if (w <= 0 || f <= 0 || m <= 0) {
                std::fprintf(stderr, "platform_window: bonbon gave no start-up report: %s\n",
                             out.c_str());
                return false;
            }
            mapped.push_back((w - static_cast<double>(t0)) / 1e6);
            first.push_back((f - static_cast<double>(t0)) / 1e6);
            ready.push_back((m - static_cast<double>(t0)) / 1e6);
            rss.push_back(field(out, "rss_kb") / 1024);
            readyRss.push_back(field(out, "map_rss_kb") / 1024);
            double sounds = field(out, "sounds_ready_ns");
            if (sounds <= 0) {
                std::fprintf(stderr, "platform_window: bonbon did not report its sounds: %s\n",
                             out.c_str());
                return false;
            }
            soundsReady.push_back((sounds - static_cast<double>(t0)) / 1e6);
            soundsRss.push_back(field(out, "sounds_rss_kb") / 1024);
        }
        auto m = bench::stats(mapped), f = bench::stats(first), r = bench::stats(rss);
        auto mr = bench::stats(ready), mrss = bench::stats(readyRss);
        auto sr = bench::stats(soundsReady), sm = bench::stats(soundsRss);
        std::printf(
            "{\"bench\":\"startup\",\"atlas\":\"%s\",\"runs\":%d,\"window_mapped_ms_median\":%.1f,"
            "\"window_mapped_ms_max\":%.1f,\"first_frame_ms_median\":%.1f,\"first_frame_ms_max\":%."
            "1f,\"map_interactive_ms_median\":%.1f,\"map_interactive_ms_max\":%.1f,"
            "\"rss_mb_median\":%.1f,\"map_rss_mb_median\":%.1f,\"map_rss_mb_max\":%.1f,"
            "\"sounds_ready_ms_median\":%.1f,\"sounds_rss_mb_median\":%.1f,"
            "\"sounds_rss_mb_max\":%.1f}\n",
            drawn ? "drawn" : "cached", kStartupRuns, m.median, m.p99, f.median, f.p99, mr.median,
            mr.p99, r.median, mrss.median, mrss.p99, sr.median, sm.median, sm.p99);
        std::fflush(stdout);
        return true;
    };
    // The drawn runs leave the cache filled for the cached ones.
    bool ok = startup(true) && startup(false);
    std::filesystem::remove_all(profile);
    std::filesystem::remove_all(cache);
    if (!ok) {
        return 1;
    }
    return 0;
}
