// bonbon: the game. Without options it starts on the map (the boot step's loading screen
// first); the developer tools are switches: `--level N` / `--file PATH` start the shell on one
// level (Return and Next end the program), `--level-list` opens the level list on the map,
// `--fake-win [STARS]` and `--fake-lose` put buttons on the HUD that end the level so,
// `--rich` starts the record with a million coins, `--ads instant|local|none` chooses the
// advert adapter, `--profile DIR`, `--edition NAME` and `--date YYYY-MM-DD` choose the record,
// the edition and the rivals' date. `--level N --moves LIST` plays the moves of `bonbon-lab
// play` through the same touch handlers on the level screen alone, prints the same lines and
// exits. `--gallery` shows every sprite and sound, `--ui NAME` one interface screen, `--map`
// the map alone.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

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
#include "shell/game_args.h"
#include "shell/game_window.h"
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
    "  --level N           start on catalogue level N (1-1010); Return and Next end the game\n"
    "  --file PATH         start on the level file PATH (manual or cc1 dialect)\n"
    "  --level-list        open the level list on the map\n"
    "  --fake-win [STARS]  a HUD button that wins the level with STARS stars (default 3)\n"
    "  --fake-lose         a HUD button that loses the level (moves or time run out)\n"
    "  --rich              start the record with a million coins\n"
    "  --ads KIND          the adverts: local (the default), instant or none\n"
    "  --profile DIR       the folder of the player's record\n"
    "  --edition NAME      the edition: 'Play Store' (default), 'App Store', 'Ying Yong Bao',\n"
    "                      'Develop'\n"
    "  --date YYYY-MM-DD   the local date the rivals move by\n"
    "  --seed S            seed the rules (every level start draws its seed from it)\n"
    "  --script FILE       run a scenario script in the window (- reads standard input)\n"
    "  --moves LIST        with --level or --file: the level screen alone plays these moves\n"
    "                      (c,r>c,r;hammer@c,r;...), prints the lines and exits\n"
    "  --map               show the level map alone, at level N with --level N\n"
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
    std::optional<std::vector<PlayMove>> moves;
    std::string ui;  // --ui NAME: one interface screen (ui/ui_showcase.h)
    std::string lang{Localization::kEnglish};
    GameWindowArgs game;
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
        auto game = parseGameArg(rest, i, args.game);
        if (!game) {
            return Error{game.error()};
        }
        if (game.value()) {
            continue;
        }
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
        } else if (rest[i] == "--level-list") {
            args.game.game.levelList = true;
        } else if (rest[i] == "--fake-win") {
            int stars = 3;
            if (i + 1 < rest.size() && !rest[i + 1].starts_with("--")) {
                const auto n = wholeNumber(rest[i + 1]);
                if (!n || *n < 0 || *n > 3) {
                    return Error{
                        fmt::format("--fake-win takes 0 to 3 stars, got '{0}'", rest[i + 1])};
                }
                stars = static_cast<int>(*n);
                ++i;
            }
            args.game.game.fakeWin = stars;
        } else if (rest[i] == "--fake-lose") {
            args.game.game.fakeLose = true;
        } else if (rest[i] == "--script") {
            const auto v = value();
            if (!v) {
                return Error{"--script needs a script file (or - for standard input)"};
            }
            args.game.script = *v;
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
    if (!level && args.moves) {
        return Error{"--moves is used with --level N or --file PATH"};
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
        if (args.value().moves) {
            StdPlatformRandom unseeded;
            levelRun = LevelRun{std::move(launched.value()),
                                args.value().game.seed.value_or(
                                    static_cast<std::uint32_t>(unseeded.range(0, 0x7FFFFFFF))),
                                args.value().moves};
            log::info("level seed {0}", levelRun->seed);
        } else {
            args.value().game.game.singleLevel = std::move(launched.value());
            args.value().game.game.singleFile = args.value().file.has_value();
        }
    }
    if (args.value().game.script) {
        // A script runs in a window of the given (or the default) size, as headless.
        options.value().rememberPlacement = false;
    }
    auto created = SdlApp::create(options.value());
    if (!created) {
        fmt::print(stderr, "bonbon: {}\n", created.error());
        return 1;
    }
    SdlApp& app = *created.value();
    if (!levelRun && args.value().ui.empty() && !args.value().gallery) {
        return runGameWindow(app, std::move(args.value().game));
    }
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
