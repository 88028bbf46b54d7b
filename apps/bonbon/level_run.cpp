#include "apps/bonbon/level_run.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "base/log.h"
#include "base/platform_random.h"
#include "shell/level_screen_window.h"
#include "shell/scripted_play.h"
#include "view/sound_manager.h"

namespace bonbon {

namespace {

// The cosmetic source is seeded apart from the rules' one, so that nothing the view draws
// changes what the rules draw.
constexpr std::uint32_t kCosmeticSalt = 0x5eed0f17u;
// Frames a scripted run may take in all before it gives up (an hour of play).
constexpr long kScriptFrameCap = 60L * 3600;

}  // namespace

int runLevel(SdlApp& app, Scene& scene, const SpriteAtlas& atlas, SoundBank* sounds,
             const LevelRun& run) {
    scene.clearColor = Color::rgba8(40, 30, 60);
    if (const Sprite* bgSprite = atlas.find("ui/background")) {
        Visual& bg = scene.root.createChild("bg");
        bg.setSprite(bgSprite);
        bg.setLocalPosition({0, 0, 10});
        const Vec2 size = bgSprite->sizeInUnits();
        const float k =
            std::max(scene.camera.visibleWidth() / size.x, scene.camera.visibleHeight() / size.y);
        bg.setScale({k, k});
    }
    StdPlatformRandom cosmetic(run.seed ^ kCosmeticSalt);
    SoundManager sm(sounds, cosmetic);
    sm.init();
    WindowLevelScreen screen(scene, atlas, sm, run.seed, cosmetic);
    if (Status s = screen.start(run.level); !s) {
        fmt::print(stderr, "bonbon: level {0}: the board cannot be built: {1}\n", run.level.number,
                   s.error());
        return 2;
    }
    app.setScene(&scene);
    auto pollSounds = [&] {
        if (sounds != nullptr) {
            sounds->poll();
        }
    };
    if (!run.moves) {
        return app.run([&](const FrameTime& t, Input& input) {
            pollSounds();
            screen.frame(static_cast<float>(t.dt), input);
            if (input.quitRequested()) {
                app.quit();
            }
        });
    }
    // Scripted: fixed frames, the finger's touches instead of the mouse's; a screenshot, when
    // asked for, at its frame (or once the run is over).
    ScriptedPlay play(screen, *run.moves, [](const std::string& line) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    const SdlOptions& o = app.options();
    bool shot = o.screenshot.empty();
    long frames = 0;
    while ((!play.done() || !shot) && frames < kScriptFrameCap) {
        app.step(
            [&](const FrameTime& t, Input&) {
                pollSounds();
                const float dt = static_cast<float>(t.dt);
                screen.frame(dt, play.beforeFrame(dt));
                play.afterFrame();
            },
            kFixedFrameSeconds);
        ++frames;
        if (!shot && frames >= o.frames) {
            if (Status s = app.display().screenshot(o.screenshot); !s) {
                log::error("{0}", s.error());
                return 1;
            }
            log::info("screenshot {0} after {1} frames", o.screenshot, frames);
            shot = true;
        }
    }
    // What the game holds playing a level with its music (once every sound has arrived).
    if (sounds != nullptr) {
        sounds->finishLoading();
        sounds->poll();
    }
    log::info("resident memory {0} kB", residentKb());
    return play.done() ? 0 : 1;
}

}  // namespace bonbon
