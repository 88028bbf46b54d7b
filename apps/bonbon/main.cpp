// bonbon: the game window. Until the game screens exist it shows a small scene of the drawn
// art (a board of real pieces, the title in both languages); `bonbon --gallery` shows every
// sprite with the animated states playing, and every sound on a card that plays it.
// `bonbon --level N` (a catalogue level, as the game hands it out) or `bonbon --file PATH`
// opens one level straight away to be played with the mouse; `--seed S` seeds it, and
// `--moves LIST` plays the moves of `bonbon-lab play` through the same touch handlers, prints
// the same lines (the state hash included) and exits. The sounds
// are synthesised (or taken from the cache) while the window already runs: the demo's music
// starts once its track is ready, and a tap plays the button click. `--no-audio` leaves the
// sounds out altogether.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "apps/bonbon/demo_scene.h"
#include "apps/bonbon/gallery_scene.h"
#include "apps/bonbon/level_run.h"
#include "apps/bonbon/map_scene.h"
#include "art/sprite_sheet.h"
#include "base/log.h"
#include "base/platform_random.h"
#include "bonbon_version.h"
#include "game/level_launch.h"
#include "level/play_move.h"
#include "platform/headless/file_asset_loader.h"
#include "platform/hit_test.h"
#include "platform/localization.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_asset_loader.h"
#include "sound/sound_bank.h"
#include "ui/ui_showcase.h"

// Fontconfig keeps its font cache (filled when sprites draw their text) for the life of the
// process on purpose; the leak checker of the sanitizer build would report it at exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

using namespace bonbon;

// `bonbon --help`: every option, one line each.
constexpr const char* kHelp =
    "usage: bonbon [OPTIONS]\n"
    "  --level N           open catalogue level N (1-1010) as the game hands it out\n"
    "  --file PATH         open the level file PATH (manual or cc1 dialect)\n"
    "  --seed S            seed the level's rules (with --level or --file)\n"
    "  --moves LIST        play these moves (c,r>c,r;hammer@c,r;...), print the lines, exit\n"
    "  --map               show the level map, at level N with --level N\n"
    "  --date YYYY-MM-DD   with --map: the local date the rivals move by\n"
    "  --open              with --map: play the opening of level N\n"
    "  --no-rivals         with --map: show no rivals\n"
    "  --chinese           with --map: the Chinese texts\n"
    "  --ui NAME           show one interface screen (a dialog or the HUD) by name\n"
    "  --lang NAME         with --ui: the text table, English or Chinese\n"
    "  --gallery           show every sprite and sound by name\n"
    "  --scroll UNITS      with --gallery: start that far down\n"
    "  --screenshot PATH   render --frames frames at 1/60 s, write a PNG, exit\n"
    "  --frames N          with --screenshot: the frames to render first\n"
    "  --size WxH          the window's size in pixels (default 540x960)\n"
    "  --data DIR          the data folder (default: the installed one)\n"
    "  --no-audio          run without sound\n"
    "  --startup-report    print the start-up times and memory as one JSON line\n"
    "  --help              this list\n"
    "  --version           the version and the commit this program was built from\n"
    "F11 or Alt+Enter switches full screen; Escape is the back key.\n";

// The map part the gallery shows panning by.
constexpr int kGalleryMapPart = 3;
constexpr std::string_view kDemoMusic = "bgmMap";
constexpr std::string_view kTapSound = "defaultButtonClickSound";
// One malloc arena for all threads: with one per thread, the sound workers of a first start
// leave about 20 MB of freed memory resident in their own arenas.
constexpr int kMallocArenas = 1;
// Buffers from this size up are always mapped (the threshold does not grow), so the map's part
// pictures, which come and go as it streams, give their memory back when they are freed.
constexpr int kMallocMapThreshold = 256 * 1024;

struct AppArgs {
    bool gallery = false;
    float scroll = 0;  // units the gallery starts scrolled down
    std::optional<int> level;
    std::optional<std::string> file;
    std::optional<std::uint32_t> seed;
    std::optional<std::vector<PlayMove>> moves;
    std::string ui;  // --ui NAME: one interface screen (ui/ui_showcase.h)
    std::string lang{Localization::kEnglish};
};

std::optional<long> wholeNumber(const std::string& v) {
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0') {
        return std::nullopt;
    }
    return n;
}

// Reads what SdlOptions left over: --gallery and --scroll UNITS.
Result<AppArgs> parseAppArgs(const std::vector<std::string>& rest) {
    AppArgs args;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= rest.size()) {
                return std::nullopt;
            }
            return rest[++i];
        };
        if (rest[i] == "--level") {
            const auto v = value();
            const auto n = v ? wholeNumber(*v) : std::nullopt;
            if (!n || *n < 1) {
                return Error{"--level needs a level number"};
            }
            args.level = static_cast<int>(*n);
        } else if (rest[i] == "--file") {
            const auto v = value();
            if (!v) {
                return Error{"--file needs a level file"};
            }
            args.file = *v;
        } else if (rest[i] == "--seed") {
            const auto v = value();
            const auto n = v ? wholeNumber(*v) : std::nullopt;
            if (!n || *n < 0 || *n > 0xFFFFFFFFL) {
                return Error{"--seed needs a number of 0 or more"};
            }
            args.seed = static_cast<std::uint32_t>(*n);
        } else if (rest[i] == "--moves") {
            const auto v = value();
            if (!v) {
                return Error{"--moves needs a list"};
            }
            auto moves = parseMoves(*v);
            if (!moves) {
                return Error{fmt::format("--moves: {0}", moves.error())};
            }
            args.moves = std::move(moves.value());
        } else if (rest[i] == "--gallery") {
            args.gallery = true;
        } else if ((rest[i] == "--ui" || rest[i] == "--lang") && i + 1 < rest.size()) {
            (rest[i] == "--ui" ? args.ui : args.lang) = rest[i + 1];
            ++i;
        } else if (rest[i] == "--scroll") {
            char* end = nullptr;
            const char* v = i + 1 < rest.size() ? rest[++i].c_str() : "";
            double units = std::strtod(v, &end);
            if (*v == '\0' || *end != '\0' || units < 0) {
                return Error{fmt::format("--scroll needs a number of units, got '{0}'", v)};
            }
            args.scroll = static_cast<float>(units);
        } else {
            return Error{fmt::format("unknown argument '{0}'", rest[i])};
        }
    }
    if (!args.ui.empty() &&
        std::ranges::find(UiScene::names(), args.ui) == UiScene::names().end()) {
        return Error{fmt::format("--ui: unknown screen '{0}'; known: {1}", args.ui,
                                 fmt::join(UiScene::names(), " "))};
    }
    if (args.scroll > 0 && !args.gallery) {
        return Error{"--scroll is only used with --gallery"};
    }
    if (args.level && args.file) {
        return Error{"give a level file or --level N, not both"};
    }
    const bool level = args.level || args.file;
    if (!level && (args.seed || args.moves)) {
        return Error{"--seed and --moves are used with --level N or --file PATH"};
    }
    if (level && args.gallery) {
        return Error{"--gallery shows no level"};
    }
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-h" || a == "--help") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (a == "--version") {
            fmt::print("bonbon {0} (commit {1})\n", BONBON_VERSION, BONBON_COMMIT);
            return 0;
        }
    }
    mallopt(M_ARENA_MAX, kMallocArenas);
    mallopt(M_MMAP_THRESHOLD, kMallocMapThreshold);
    std::vector<std::string> rest;
    auto options = SdlOptions::parse(argc, argv, &rest);
    if (!options) {
        fmt::print(stderr, "bonbon: {}\n", options.error());
        return 2;
    }
    if (wantsMapScreen(rest)) {
        auto created = SdlApp::create(options.value());
        if (!created) {
            fmt::print(stderr, "bonbon: {}\n", created.error());
            return 1;
        }
        return runMapScreen(*created.value(), rest);
    }
    auto args = parseAppArgs(rest);
    if (!args) {
        fmt::print(stderr, "bonbon: {}\n", args.error());
        return 2;
    }
    // A level is found and read before the window opens: a bad one is a one-line error.
    std::optional<LevelRun> levelRun;
    if (args.value().level || args.value().file) {
        Result<LaunchedLevel> launched = Error{""};
        if (args.value().file) {
            launched = LevelLaunch::file(*args.value().file);
        } else {
            FileAssetLoader assets(paths::dataDir(options.value().dataDir));
            LevelLaunch launch(assets);
            launched = launch.level(*args.value().level);
        }
        if (!launched) {
            fmt::print(stderr, "bonbon: {}\n", launched.error());
            return 2;
        }
        StdPlatformRandom unseeded;
        levelRun = LevelRun{
            std::move(launched.value()),
            args.value().seed.value_or(static_cast<std::uint32_t>(unseeded.range(0, 0x7FFFFFFF))),
            args.value().moves};
        log::info("level seed {0}", levelRun->seed);
    }
    auto created = SdlApp::create(options.value());
    if (!created) {
        fmt::print(stderr, "bonbon: {}\n", created.error());
        return 1;
    }
    SdlApp& app = *created.value();
    SdlAssetLoader loader(paths::dataDir(options.value().dataDir));
    Localization loc;
    if (Status s = loc.reload(loader); !s) {
        log::error("{0}", s.error());
    }
    loc.select(args.value().lang);

    Scene scene;
    loc.attach(scene.root);
    RectI area = app.display().gameArea();
    scene.fitScreen(area.w, area.h);
    double density = artDensity(scene.camera);
    auto sheet = SpriteSheet::load(paths::cacheDir(), density, app.display());
    if (!sheet) {
        fmt::print(stderr, "bonbon: {}\n", sheet.error());
        return 1;
    }
    const SpriteAtlas& atlas = sheet.value()->atlas();

    std::unique_ptr<SoundBank> sounds;
    if (options.value().audio) {
        sounds = std::make_unique<SoundBank>(app.audio(), paths::cacheDir(),
                                             SoundBank::ClipLoading::Background);
    }

    if (levelRun) {
        return runLevel(app, scene, atlas, sounds.get(), *levelRun);
    }

    std::unique_ptr<SpriteSheet> mapSheet;
    std::unique_ptr<GalleryScene> gallery;
    std::unique_ptr<UiScene> uiScene;
    if (!args.value().ui.empty()) {
        uiScene = std::make_unique<UiScene>(scene, atlas, loc, args.value().ui);
    } else if (args.value().gallery) {
        auto part =
            SpriteSheet::loadMapPart(paths::cacheDir(), kGalleryMapPart, density, app.display());
        if (part) {
            mapSheet = std::move(part.value());
        } else {
            log::error("{0}", part.error());
        }
        gallery = std::make_unique<GalleryScene>(
            scene, atlas, mapSheet ? &mapSheet->atlas() : nullptr,
            fmt::format("map/part/{0:02}", kGalleryMapPart), sounds.get());
        gallery->scrollTo(args.value().scroll);
    } else {
        demo::buildDemoScene(scene, atlas, loc);
        if (sounds) {
            sounds->playMusic(kDemoMusic);
        }
    }
    app.setScene(&scene);

    bool soundsReported = false;
    int rc = app.run([&](const FrameTime& t, Input& input) {
        if (sounds) {
            sounds->poll();
            if (!soundsReported && sounds->clipsReady() && sounds->musicReady()) {
                soundsReported = true;
                log::info("sounds ready, resident memory {0} kB", residentKb());
            }
        }
        if (uiScene) {
            uiScene->frame(t.dt, input);
        } else if (gallery) {
            gallery->frame(t.dt, input);
        } else {
            if (scene.resized) {
                demo::fitDemoScene(scene);
            }
            for (const TouchEvent& e : input.events()) {
                if (e.phase != TouchPhase::Down) {
                    continue;
                }
                if (sounds) {
                    sounds->play(kTapSound);
                }
                if (Visual* hit = hitTest(scene.root, scene.camera.screenToScene(e.position))) {
                    log::info("click {0}", hit->name());
                    scene.tweens.shakeRotation(*hit, 0.4f, {0, 0, 20}, 20, 90, true);
                }
            }
            if (input.backPressed()) {
                // The back key switches the language in the demo; close the window to quit.
                loc.select(loc.selected() == Localization::kEnglish ? Localization::kChinese
                                                                    : Localization::kEnglish);
            }
        }
        if (input.quitRequested()) {
            app.quit();
        }
    });
    if (options.value().startupReport && sounds) {
        // Once everything has arrived: when, and the memory the window holds with all sounds.
        sounds->finishLoading();
        std::printf("{\"sounds_ready_ns\":%lld,\"sounds_rss_kb\":%ld}\n",
                    static_cast<long long>(monotonicNs()), residentKb());
        std::fflush(stdout);
    }
    return rc;
}
