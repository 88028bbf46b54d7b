// The level map in the window (offscreen, software renderer, 540 × 960, 60 frames a second):
// - flicking from level 1 up to level 1010 and back down, with the parts streaming in and out
//   (their pictures taken from a warm cache on the worker): the main thread's CPU time per
//   frame beside the bare SDL program (bench/bare_sdl.cpp) drawing as many sprites as our
//   frames drew on average, run in between (goal: p99 at most 1.2 × the bare program's); the
//   longest frame in which a part was built (goal: under 16.7 ms); the worker's CPU time;
// - the resident memory after the round trip (goal: 60 MB at most);
// - the idle map: no input, the loop capped at 60 frames a second (goal: no new frame drawn,
//   at most 1 % of a core).
// Arguments: [--idle-seconds S]; others (Google Benchmark's) are ignored.
#include <fmt/format.h>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>

#include "art/map_parts.h"
#include "art/sprite_sheet.h"
#include "base/log.h"
#include "bench/bench_child.h"
#include "bench/bench_common.h"
#include "bench/bench_window.h"
#include "levelmap/map.h"
#include "platform/sdl/sdl_app.h"

namespace {

using namespace bonbon;

constexpr int kLevelMax = 1010;
// A flick: the finger moves this many pixels a frame for two frames (faster than the glide's
// cap of 50 units a second) and lets go; the next flick comes once the glide has slowed to
// this speed.
constexpr float kFlickPixels = 60;
constexpr float kNextFlickSpeed = 25;
constexpr double kFrameSeconds = 1.0 / 60;
// Two and a half minutes of frames: the map reaches its end well before.
constexpr int kMaxFramesEachWay = 9000;

struct BenchDelegate : MapDelegate {
    int levelStar(int index) override { return index % 4; }
    void onTouchLevel(int) override {}
    int getOpenMax() override { return kLevelMax; }
    int getAICount() override { return 20; }
    int getAIIcon(int i) override { return i % 11; }
    int getAILevel(int i) override { return 1 + i * 50; }
    int getMyAvatar() override { return 3; }
};

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    // The game's own malloc settings (apps/bonbon/main.cpp).
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    double idleSeconds = 3;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--idle-seconds") == 0) {
            idleSeconds = std::max(0.5, std::atof(argv[i + 1]));
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    log::setQuiet(true);
    std::filesystem::path binDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::filesystem::path cache =
        std::filesystem::temp_directory_path() / fmt::format("bonbon-bench-map-{0}", getpid());
    std::filesystem::create_directories(cache);

    std::unique_ptr<SdlApp> window = bench::openWindow("map");
    if (!window) {
        return 1;
    }
    SdlApp& app = *window;
    Scene scene;
    RectI area = app.display().gameArea();
    scene.fitScreen(area.w, area.h);
    double density = artDensity(scene.camera);
    auto sheet = SpriteSheet::load(cache, density, app.display());
    if (!sheet) {
        std::fprintf(stderr, "map: %s\n", sheet.error().c_str());
        return 1;
    }
    // A warm cache, as on every start after the first.
    for (int part = 0; part < MapLayout::PartCount; ++part) {
        int fab = part == 0 ? 0 : (part - 1) % 21 + 1;
        art::loadOrBuildMapPart(cache, part, fab, density).finishCacheWrite();
    }
    app.setScene(&scene);
    Scheduler scheduler;
    StdPlatformRandom random(5);
    BenchDelegate del;
    auto map = std::make_unique<Map>(
        MapServices{scene, scheduler, app.packages(), sheet.value()->atlas(), random,
                    PartPictures{&app.display(), cache, density}, nullptr});
    map->del = &del;
    map->levelMax = kLevelMax;
    map->showAI = true;
    map->init(1);

    int builtNow = 0;
    auto frame = [&](const FrameTime& t, Input& input) {
        map->frame(t.dt, input);
        scheduler.advance(t.dt);
    };
    auto countBuilt = [&] {
        int n = 0;
        for (int j = 0; j < MapLayout::PartCount; ++j) {
            n += map->partBuilt(j);
        }
        return n;
    };
    auto countHeld = [&] {
        int n = 0;
        for (int j = 0; j < MapLayout::PartCount; ++j) {
            n += map->partsObj[j] != nullptr;
        }
        return n;
    };
    // One paced frame: its main-thread CPU time, whether a part was built in it.
    std::vector<double> us;
    double worstBuildUs = 0, worstReleaseUs = 0, worstOtherUs = 0;
    int buildFrames = 0;
    int heldNow = 0;
    std::size_t items = 0;
    auto paced = [&] {
        auto wake = std::chrono::steady_clock::now() + std::chrono::duration<double>(kFrameSeconds);
        int before = builtNow;
        int heldBefore = heldNow;
        double t0 = threadCpuSeconds();
        app.step(frame, kFrameSeconds);
        double spent = (threadCpuSeconds() - t0) * 1e6;
        builtNow = countBuilt();
        heldNow = countHeld();
        us.push_back(spent);
        items += app.display().lastDrawList().items().size();
        if (builtNow > before) {
            worstBuildUs = std::max(worstBuildUs, spent);
            ++buildFrames;
        } else if (heldNow < heldBefore) {
            worstReleaseUs = std::max(worstReleaseUs, spent);
        } else {
            worstOtherUs = std::max(worstOtherUs, spent);
        }
        std::this_thread::sleep_until(wake);
    };
    while (!map->initDone) {
        paced();
    }
    us.clear();
    items = 0;
    long readyRssKb = residentKb();
    // The finger is the mouse, through SDL's own event queue as in the game (window points,
    // y down).
    auto mouse = [](Uint32 type, Vec2 game) {
        SDL_Event e{};
        e.type = type;
        int x = static_cast<int>(game.x), y = bench::kWindowHeight - static_cast<int>(game.y);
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
    };
    // Flicks towards `up` (the map moving down under the finger) until the map shows `level`
    // (0: the end).
    auto flickTo = [&](bool up, int level) {
        float dir = up ? -1.0f : 1.0f;
        Vec2 at{270, up ? 700.0f : 260.0f};
        float target = 0;
        if (level > 0) {
            MapIndex where = mapIndexOfLevel(map->layout, level);
            target = -map->layout.partsPositions[where.part] * map->contentScale;
        }
        for (int guard = 0; guard < kMaxFramesEachWay; ++guard) {
            float y = map->contentOffset();
            bool there = level > 0 ? (up ? y <= target : y >= target)
                                   : (up ? y <= map->yMin + 0.01f : y >= map->yMax - 0.01f);
            if (there) {
                return true;
            }
            if (std::fabs(map->autoSpeed) > kNextFlickSpeed) {
                paced();
                continue;
            }
            mouse(SDL_MOUSEBUTTONDOWN, at);
            paced();
            mouse(SDL_MOUSEMOTION, {at.x, at.y + dir * kFlickPixels});
            paced();
            mouse(SDL_MOUSEMOTION, {at.x, at.y + dir * 2 * kFlickPixels});
            paced();
            mouse(SDL_MOUSEBUTTONUP, {at.x, at.y + dir * 2 * kFlickPixels});
            paced();
        }
        return false;
    };
    // The journey in six legs; after each the bare program draws as many frames of as many
    // sprites, so that the machine's other load falls on both alike.
    struct Leg {
        bool up;
        int level;
    };
    const Leg legs[] = {{true, 340},  {true, 680},  {true, 0},
                        {false, 680}, {false, 340}, {false, 0}};
    double cpu0 = bench::cpuSeconds();
    double main0 = threadCpuSeconds();
    double bareCpu = 0;
    std::vector<double> bare;
    std::size_t allItems = 0;
    for (const Leg& leg : legs) {
        std::size_t first = us.size();
        items = 0;
        if (!flickTo(leg.up, leg.level)) {
            std::fprintf(stderr, "map: the flicks never reached level %d\n", leg.level);
            return 1;
        }
        std::size_t frames = us.size() - first;
        allItems += items;
        int sprites = static_cast<int>(items / std::max<std::size_t>(1, frames));
        double b0 = bench::cpuSeconds();
        std::vector<double> legBare = bench::bareSamples(binDir, static_cast<int>(frames), sprites);
        bareCpu += bench::cpuSeconds() - b0;
        bare.insert(bare.end(), legBare.begin(), legBare.end());
    }
    int sprites = static_cast<int>(allItems / std::max<std::size_t>(1, us.size()));
    while (map->loadingCount() > 0) {
        paced();
    }
    double workerCpu = (bench::cpuSeconds() - cpu0) - bareCpu - (threadCpuSeconds() - main0);
    long rssKb = residentKb();
    if (bare.empty()) {
        std::fprintf(stderr, "map: bench_bare_sdl gave no samples\n");
        return 1;
    }
    bench::Stats ours = bench::stats(us);
    bench::Stats bareStats = bench::stats(bare);
    std::printf(
        "{\"bench\":\"map_flick\",\"frames\":%zu,\"sprites_per_frame\":%d,\"ours_median_us\":%.1f,"
        "\"ours_p99_us\":%.1f,\"bare_median_us\":%.1f,\"bare_p99_us\":%.1f,\"ratio_median\":%.3f,"
        "\"ratio_p99\":%.3f,\"part_build_frames\":%d,\"worst_part_build_frame_us\":%.1f,"
        "\"worst_part_release_frame_us\":%.1f,\"worst_other_frame_us\":%.1f,\"worker_cpu_s\":%.2f}"
        "\n",
        us.size(), sprites, ours.median, ours.p99, bareStats.median, bareStats.p99,
        ours.median / bareStats.median, ours.p99 / bareStats.p99, buildFrames, worstBuildUs,
        worstReleaseUs, worstOtherUs, workerCpu);
    std::printf(
        "{\"bench\":\"map_memory\",\"rss_kb_ready_at_1\":%ld,\"rss_kb_after_1_to_1010_and_back\":%"
        "ld}\n",
        readyRssKb, rssKb);
    std::fflush(stdout);

    // ---- idle: the map at rest, the loop capped at 60 frames a second
    for (int i = 0; i < 10; ++i) {
        paced();
    }
    std::uint64_t drawn = app.display().framesDrawn();
    auto start = std::chrono::steady_clock::now();
    double idleCpu0 = bench::cpuSeconds();
    std::uint64_t idleFrames = 0;
    app.run([&](const FrameTime& t, Input& in) {
        frame(t, in);
        ++idleFrames;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >=
            idleSeconds) {
            app.quit();
        }
    });
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double idleCpu = bench::cpuSeconds() - idleCpu0;
    std::printf(
        "{\"bench\":\"map_idle\",\"seconds\":%.2f,\"frames\":%llu,\"new_frames_drawn\":%llu,"
        "\"cpu_percent\":%.2f}\n",
        wall, static_cast<unsigned long long>(idleFrames),
        static_cast<unsigned long long>(app.display().framesDrawn() - drawn),
        100.0 * idleCpu / wall);
    std::fflush(stdout);
    map.reset();
    scheduler.clear();
    std::error_code ec;
    std::filesystem::remove_all(cache, ec);
    return 0;
}
