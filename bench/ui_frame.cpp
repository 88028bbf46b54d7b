// The interface's frame cost beside a bare SDL2 program: the level screen of `bonbon --ui`
// (background, a 9 × 9 board of tiles and pieces, the HUD with its bar climbing and its score
// changing, the money bar) with the pause dialog fading in and out over it and the coin fly-in
// coming back, drawn by the window at 540 × 960 with the software renderer; against
// bench_bare_sdl drawing as many sprites (its 57-pixel discs), and drawing them at the places
// and sizes of our draw list (the same pixels to fill), in the same run, taking turns. Goal:
// our 99th percentile at most 1.2 × the bare program's. Prints one JSON line. Arguments:
// [--frames N]; others are ignored.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "art/sprite_sheet.h"
#include "base/log.h"
#include "bench/bench_child.h"
#include "bench/bench_common.h"
#include "bench/bench_window.h"
#include "platform/headless/file_asset_loader.h"
#include "platform/localization.h"
#include "platform/sdl/sdl_app.h"
#include "ui/ui_showcase.h"

namespace {

using namespace bonbon;

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::max(3, std::atoi(argv[i + 1]));
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    log::setQuiet(true);
    namespace fs = std::filesystem;
    fs::path binDir = fs::read_symlink("/proc/self/exe").parent_path();
    fs::path cache = fs::temp_directory_path() / "bonbon-bench-ui";

    std::unique_ptr<SdlApp> window = bench::openWindow("ui_frame");
    if (!window) {
        return 1;
    }
    SdlApp& app = *window;
    Scene scene;
    RectI area = app.display().gameArea();
    scene.fitScreen(area.w, area.h);
    auto sheet = SpriteSheet::load(cache, artDensity(scene.camera), app.display());
    if (!sheet) {
        std::fprintf(stderr, "ui_frame: %s\n", sheet.error().c_str());
        return 1;
    }
    FileAssetLoader loader(BONBON_SOURCE_DATA_DIR);
    Localization loc;
    if (!loc.reload(loader)) {
        return 1;
    }
    loc.attach(scene.root);
    UiScene ui(scene, sheet.value()->atlas(), loc, "hud-order");
    app.setScene(&scene);
    auto frame = [&](const FrameTime& t, Input& input) {
        ui.churn(t.dt);
        ui.frame(t.dt, input);
    };
    for (int i = 0; i < 60; ++i) {
        app.step(frame, kFixedFrameSeconds);  // warm the text cache and the dialog's pictures
    }
    // The bare program draws what our last frame drew: one disc per sprite, per text and per
    // coloured quad or line, at its place and size.
    fs::path rects =
        fs::temp_directory_path() / ("bonbon-bench-ui-rects-" + std::to_string(getpid()));
    std::size_t drawnItems = 0;
    {
        std::ofstream out(rects);
        const DrawList& drawn = app.display().lastDrawList();
        const std::vector<DrawVertex>& vertices = drawn.vertices();
        for (const DrawItem& item : drawn.items()) {
            // Window pixels, top-left origin, as the display draws them.
            float w = item.w, h = item.h, x = item.x - item.px, y = item.y - item.py;
            if (item.kind == DrawKind::Text && item.text != nullptr) {
                h = item.pixelSize * 1.2f;
                w = item.pixelSize * 0.6f * static_cast<float>(item.text->text.size());
                x = item.x - w / 2;
                y = item.y - h / 2;
            }
            if (item.kind == DrawKind::Geometry) {
                // A coloured quad or a line: the box of its triangles.
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (std::uint32_t i = 0; i < item.vertexCount; ++i) {
                    const DrawVertex& v = vertices[item.firstVertex + i];
                    x0 = std::min(x0, v.x);
                    y0 = std::min(y0, v.y);
                    x1 = std::max(x1, v.x);
                    y1 = std::max(y1, v.y);
                }
                x = x0;
                y = y0;
                w = x1 - x0;
                h = y1 - y0;
            }
            if (w <= 0 || h <= 0) {
                continue;
            }
            out << x << ' ' << y << ' ' << w << ' ' << h << '\n';
            ++drawnItems;
        }
    }
    // Ours, the bare program drawing as many sprites (57-pixel discs), and the bare program
    // drawing our rectangles take turns, a third of the frames each time.
    constexpr int kRounds = 3;
    std::vector<double> us, bareCount, bareRects;
    int n = frames / kRounds;
    for (int round = 0; round < kRounds; ++round) {
        for (int f = 0; f < n; ++f) {
            double t0 = bench::cpuSeconds();
            app.step(frame, kFixedFrameSeconds);
            us.push_back((bench::cpuSeconds() - t0) * 1e6);
        }
        std::vector<double> a = bench::bareSamples(binDir, n, static_cast<int>(drawnItems));
        std::vector<double> b = bench::bareSamples(binDir, n, 0, rects.string());
        if (a.empty() || b.empty()) {
            std::fprintf(stderr, "ui_frame: bench_bare_sdl gave no samples\n");
            return 1;
        }
        bareCount.insert(bareCount.end(), a.begin(), a.end());
        bareRects.insert(bareRects.end(), b.begin(), b.end());
    }
    fs::remove(rects);
    bench::Stats ours = bench::stats(us), count = bench::stats(bareCount),
                 same = bench::stats(bareRects);
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    std::printf(
        "{\"bench\":\"ui_frame\",\"items\":%zu,\"frames\":%d,\"ours_median_us\":%.1f,"
        "\"ours_p99_us\":%.1f,\"bare_count_median_us\":%.1f,\"bare_count_p99_us\":%.1f,"
        "\"bare_rects_median_us\":%.1f,\"bare_rects_p99_us\":%.1f,\"ratio_p99_count\":%.3f,"
        "\"ratio_p99_rects\":%.3f}\n",
        drawnItems, frames, ours.median, ours.p99, count.median, count.p99, same.median, same.p99,
        ratio(ours.p99, count.p99), ratio(ours.p99, same.p99));
    return 0;
}
