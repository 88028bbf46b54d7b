#include "shell/game_window.h"

#include <fmt/format.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "base/log.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_asset_loader.h"
#include "shell/scenario.h"
#include "sound/sound_bank.h"

namespace bonbon {

namespace {

// A screenshot run waits this long at most for the map's parts on a frame.
constexpr int kScreenshotPollMs = 2;
constexpr int kScreenshotWaitMs = 30000;

}  // namespace

int runGameWindow(SdlApp& app, GameWindowArgs args) {
    const SdlOptions& o = app.options();
    Scene scene;
    scene.clearColor = Color::rgba8(58, 28, 68);
    SdlAssetLoader loader(paths::dataDir(o.dataDir));
    RectI area = app.display().gameArea();
    scene.fitScreen(area.w, area.h);
    std::unique_ptr<SoundBank> sounds;
    if (o.audio) {
        sounds = std::make_unique<SoundBank>(app.audio(), paths::cacheDir(),
                                             SoundBank::ClipLoading::Background);
    }
    std::optional<std::vector<std::string>> script;
    if (args.script) {
        auto lines = readScenarioScript(*args.script);
        if (!lines) {
            fmt::print(stderr, "bonbon: {}\n", lines.error());
            return 2;
        }
        script = std::move(lines.value());
        args.game.scripted = true;
    }
    // The map's packages, pumped by the map alone (as headless).
    AssetPackages packages(paths::dataDir(o.dataDir));
    auto created = GameSession::create(
        scene,
        SessionBackend{app.display(), loader, packages, app.links(), app, sounds.get(), true},
        std::move(args));
    if (!created) {
        fmt::print(stderr, "bonbon: {}\n", created.error());
        return 1;
    }
    GameSession& session = *created.value();
    app.setScene(&scene);

    if (script) {
        // The scenario at fixed frames, its finger instead of the mouse.
        ScenarioDriver driver(session, *script, [](const std::string& line) {
            std::fputs(line.c_str(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        });
        driver.screenshot = [&app](const std::string& path) {
            return app.display().screenshot(path);
        };
        while (!driver.done()) {
            app.step(
                [&](const FrameTime& t, Input&) {
                    if (sounds) {
                        sounds->poll();
                    }
                    driver.frame(t);
                },
                kFixedFrameSeconds);
        }
        return driver.exitCode();
    }

    const bool screenshot = !o.screenshot.empty();
    bool reported = false;
    bool booted = false;
    app.setFrameCap(false);
    int rc = app.run([&](const FrameTime& t, Input& input) {
        if (sounds) {
            sounds->poll();
        }
        Game* game = session.game();
        // Screenshot frames run faster than real time: the frame waits for the map's parts
        // under way, so the picture shows the map as a player sees it once loaded.
        if (screenshot && game != nullptr && game->screen() == Game::Screen::Map) {
            Input idle;
            for (int waited = 0; game->map().loadingCount() > 0 && waited < kScreenshotWaitMs;
                 waited += kScreenshotPollMs) {
                std::this_thread::sleep_for(std::chrono::milliseconds(kScreenshotPollMs));
                game->frame(0, idle);
            }
        }
        session.frame(t, input);
        // Behind the loading screen the frames run as fast as they go; then at 60 a second.
        if (session.boot().done() && !booted) {
            booted = true;
            app.setFrameCap(true);
            // What start-up freed (decoded pictures, the level files read) goes back.
            malloc_trim(0);
        }
        if (session.game() == nullptr && input.quitRequested()) {
            app.quit();
        }
        if (o.startupReport && session.boot().done() && !reported) {
            reported = true;
            std::printf("{\"map_ready_ns\":%lld,\"map_rss_kb\":%ld}\n",
                        static_cast<long long>(monotonicNs()), residentKb());
            std::fflush(stdout);
            app.quit();
        }
    });
    if (o.startupReport && sounds) {
        sounds->finishLoading();
        std::printf("{\"sounds_ready_ns\":%lld,\"sounds_rss_kb\":%ld}\n",
                    static_cast<long long>(monotonicNs()), residentKb());
        std::fflush(stdout);
    }
    return rc;
}

}  // namespace bonbon
