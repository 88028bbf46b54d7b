#include "shell/game_window.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "art/sprite_sheet.h"
#include "base/log.h"
#include "game/user_trace_file.h"
#include "platform/curl_http.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_asset_loader.h"
#include "platform/sqlite_store.h"
#include "shell/boot.h"
#include "sound/sound_bank.h"
#include "ui/ui_ad_card.h"

namespace bonbon {

namespace {

// The cosmetic source is seeded apart from the rules' one.
constexpr std::uint32_t kCosmeticSalt = 0x5eed0f17u;
// A screenshot run waits this long at most for the map's parts on a frame.
constexpr int kScreenshotPollMs = 2;
constexpr int kScreenshotWaitMs = 30000;

std::string desktopLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = std::getenv(name); v != nullptr && *v != '\0') {
            return v;
        }
    }
    return {};
}

}  // namespace

int runGameWindow(SdlApp& app, GameWindowArgs args) {
    const SdlOptions& o = app.options();
    Scene scene;
    scene.clearColor = Color::rgba8(58, 28, 68);
    SdlAssetLoader loader(paths::dataDir(o.dataDir));
    AssetPackages packages(paths::dataDir(o.dataDir));
    Localization loc;
    if (Status s = loc.reload(loader); !s) {
        log::error("{0}", s.error());
    }
    loc.attach(scene.root);
    RectI area = app.display().gameArea();
    scene.fitScreen(area.w, area.h);
    const double density = artDensity(scene.camera);
    auto sheet = SpriteSheet::load(paths::cacheDir(), density, app.display());
    if (!sheet) {
        fmt::print(stderr, "bonbon: {}\n", sheet.error());
        return 1;
    }
    const SpriteAtlas& atlas = sheet.value()->atlas();
    Boot boot(scene, atlas, loc);
    app.setScene(&scene);

    std::unique_ptr<SoundBank> sounds;
    if (o.audio) {
        sounds = std::make_unique<SoundBank>(app.audio(), paths::cacheDir(),
                                             SoundBank::ClipLoading::Background);
    }
    const std::filesystem::path profile =
        args.profile ? std::filesystem::path(*args.profile) : paths::profileDir();
    auto store = SqliteStore::open(profile / kRecordFileName);
    CurlHttp http;
    LocalClock clock;
    if (args.date) {
        clock.setDate(*args.date);
    }
    StdPlatformRandom unseeded;
    const std::uint32_t seed =
        args.seed.value_or(static_cast<std::uint32_t>(unseeded.range(0, 0x7FFFFFFF)));
    StdPlatformRandom cosmetic(seed ^ kCosmeticSalt);
    args.game.seed = seed;
    args.game.desktopLanguage = desktopLocale();
    const AdKind adKind = args.ads.value_or(loadEditionSettings(loader).ads);
    log::info("seed {0}, adverts {1}, profile {2}", seed, adKindName(adKind), profile.string());

    std::unique_ptr<Game> game;
    auto build = [&] {
        GameServices services{
            scene,    atlas,        loc,
            loader,   packages,     PartPictures{&app.display(), paths::cacheDir(), density},
            *store,   sounds.get(), app.links(),
            http,     app,          clock,
            cosmetic, nullptr,      std::make_unique<UserTrace>(profile)};
        services.createAd = [&scene, adKind](Visual& uiRoot, Tweens&, Scheduler&,
                                             const UiKit& kit) {
            return makeAd(adKind, uiRoot, kit, scene.camera);
        };
        game = std::make_unique<Game>(std::move(services), std::move(args.game));
        game->start();
    };

    const bool screenshot = !o.screenshot.empty();
    bool reported = false;
    int rc = app.run([&](const FrameTime& t, Input& input) {
        if (sounds) {
            sounds->poll();
        }
        if (!game) {
            // The loading screen is on screen from the first frame; the game is built on the
            // next.
            if (t.frame > 0) {
                build();
            }
        } else {
            // Screenshot frames run faster than real time: the frame waits for the map's
            // parts under way, so the picture shows the map as a player sees it once loaded.
            if (screenshot && game->screen() == Game::Screen::Map) {
                Input idle;
                for (int waited = 0; game->map().loadingCount() > 0 && waited < kScreenshotWaitMs;
                     waited += kScreenshotPollMs) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(kScreenshotPollMs));
                    game->frame(0, idle);
                }
            }
            game->frame(t.dt, input);
        }
        boot.frame(game != nullptr, game && game->loadingDone());
        if (!game && input.quitRequested()) {
            app.quit();
        }
        if (o.startupReport && boot.done() && !reported) {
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
    sheet.value()->finishCacheWrite();
    return rc;
}

}  // namespace bonbon
