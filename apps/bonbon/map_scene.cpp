/*
 * Shows the level map alone in a window, with a throwaway player state around it. The leftover
 * arguments are parsed first, then the scene, texts, sprites and optional sounds are built, and a
 * MapScreen is driven once per frame until the app quits. The MapScreen owns the record, clock,
 * random source and scheduler that the map works with, fills them before the map is created, and
 * acts as the map's delegate.
 */
#include "apps/bonbon/map_scene.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <thread>

#include "art/sprite_sheet.h"
#include "base/log.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_asset_loader.h"
#include "sound/sound_bank.h"

namespace bonbon {
namespace {

constexpr int kLevelMax = 1010;
// The rivals' first start lies this many days before the date shown.
constexpr double kDaysAway = 21;
constexpr std::string_view kOpenSound = "openSound";
constexpr std::string_view kMapMusic = "bgmMap";
constexpr int kScreenshotPollMs = 2;
constexpr int kScreenshotWaitMs = 30000;

}  // namespace

// Matches the switch at any position, so one --map hands the whole list to parseMapScreenArgs,
// which rejects options it does not know.
bool wantsMapScreen(const std::vector<std::string>& rest) {
    return std::find(rest.begin(), rest.end(), "--map") != rest.end();
}

Result<MapScreenArgs> parseMapScreenArgs(const std::vector<std::string>& rest) {
    MapScreenArgs args;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        // Empty when the option is the last argument; the number and date checks then report it
        // like any bad value.
        const std::string next = i + 1 < rest.size() ? rest[i + 1] : "";
        if (a == "--map") {
            continue;
        } else if (a == "--level") {
            int v = 0;
            auto [end, ec] = std::from_chars(next.data(), next.data() + next.size(), v);
            // The whole text must be a number: "12x" parses as 12 but stops before the end, so it
            // is refused, as are 0 and 1011.
            if (ec != std::errc() || end != next.data() + next.size() || v < 1 || v > kLevelMax) {
                return Error{
                    fmt::format("--level needs a level from 1 to {0}, got '{1}'", kLevelMax, next)};
            }
            args.level = v;
            ++i;
        } else if (a == "--date") {
            // Used only to check the text; the constructor can then set the date without testing
            // the result.
            LocalClock probe;
            if (!probe.setDate(next)) {
                return Error{fmt::format("--date needs a date YYYY-MM-DD, got '{0}'", next)};
            }
            args.date = next;
            ++i;
        } else if (a == "--open") {
            args.open = true;
        } else if (a == "--no-rivals") {
            args.rivals = false;
        } else if (a == "--chinese") {
            args.chinese = true;
        } else {
            return Error{fmt::format("unknown argument '{0}' for --map", a)};
        }
    }
    return args;
}

MapScreen::MapScreen(Scene& scene, AssetPackages& packages, const SpriteAtlas& atlas,
                     PartPictures pictures, std::function<void()> openSound,
                     Localization* localization, const MapScreenArgs& args)
    : args_(args) {
    record_.init();
    // A level shown as the next to play opens everything below it.
    record_.setOpenMax(args.level);
    if (args.date) {
        clock_.setDate(*args.date);
    }
    // The rivals are started twice on one record: first with the clock 21 days back, then after
    // advancing it 21 * 86400 = 1814400 seconds to the date shown, so the second call sees three
    // weeks gone by.
    clock_.set(LocalTime{clock_.now().ticks - static_cast<std::int64_t>(kDaysAway * kTicksPerDay),
                         clock_.now().offsetMinutes});
    startRivals(record_, clock_, random_, rules_);
    clock_.advance(kDaysAway * 86400);
    startRivals(record_, clock_, random_, rules_);
    map_ =
        std::make_unique<Map>(MapServices{scene, scheduler_, packages, atlas, random_,
                                          std::move(pictures), std::move(openSound), localization});
    // These fields are set before init so that they already hold when it runs.
    map_->del = this;
    map_->levelMax = kLevelMax;
    map_->showAI = args.rivals;
    map_->init(args.level);
}

MapScreen::~MapScreen() {
    // The map was given the scheduler, so it goes first; an opening still under way is then
    // dropped.
    map_.reset();
    scheduler_.clear();
}

// A few passed levels are shown with fewer stars, so the three counts can be seen.
int MapScreen::levelStar(int index) {
    // For an index from 0 up the result stays within 1 to 3: index 3 gives 1 + 22 % 3 = 2, index 4
    // gives 1 + 29 % 3 = 3, index 5 gives 1 + 36 % 3 = 1.
    return 1 + (index * 7 + index / 3) % 3;
}

void MapScreen::onTouchLevel(int level) {
    log::info("map screen: level {0} tapped", level);
}

void MapScreen::frame(double dt, const Input& input) {
    map_->frame(dt, input);
    scheduler_.advance(dt);
    // Waits until the map reports itself initialised, and opened_ keeps the opening from starting
    // again on later frames.
    if (args_.open && !opened_ && map_->initDone) {
        opened_ = true;
        // The level turns from closed to next: show it closed first, as after a win.
        record_.setOpenMax(args_.level - 1);
        map_->refreshLevel(args_.level);
        record_.setOpenMax(args_.level);
        scheduler_.start(map_->openLevel(args_.level));
    }
}

int runMapScreen(SdlApp& app, const std::vector<std::string>& rest) {
    auto args = parseMapScreenArgs(rest);
    if (!args) {
        fmt::print(stderr, "bonbon: {}\n", args.error());
        return 2;
    }
    Scene scene;
    scene.clearColor = Color::rgba8(120, 190, 110);
    SdlAssetLoader loader(paths::dataDir(app.options().dataDir));
    Localization loc;
    if (Status s = loc.reload(loader); !s) {
        log::error("{0}", s.error());
    }
    loc.select(args.value().chinese ? Localization::kChinese : Localization::kEnglish);
    loc.attach(scene.root);
    RectI area = app.display().gameArea();
    scene.fitScreen(area.w, area.h);
    // Read after fitScreen has set up the camera; the sheet and the map's part pictures share this
    // density.
    double density = artDensity(scene.camera);
    auto sheet = SpriteSheet::load(paths::cacheDir(), density, app.display());
    if (!sheet) {
        fmt::print(stderr, "bonbon: {}\n", sheet.error());
        return 1;
    }
    std::unique_ptr<SoundBank> sounds;
    if (app.options().audio) {
        sounds = std::make_unique<SoundBank>(app.audio(), paths::cacheDir(),
                                             SoundBank::ClipLoading::Background);
        sounds->playMusic(kMapMusic);
    }
    // Declared after everything it borrows, so it is destroyed before the sounds, sheet, texts and
    // scene.
    MapScreen screen(
        scene, app.packages(), sheet.value()->atlas(),
        PartPictures{&app.display(), paths::cacheDir(), density},
        [&sounds] {
            if (sounds) {
                sounds->play(kOpenSound);
            }
        },
        &loc, args.value());
    app.setScene(&scene);
    bool screenshot = !app.options().screenshot.empty();
    return app.run([&](const FrameTime& t, Input& input) {
        if (sounds) {
            sounds->poll();
        }
        // Screenshot frames run faster than real time: while parts are under way the frame
        // waits for them (stepping the map without time passing), so that the picture shows
        // the map as a player sees it once it has loaded.
        if (screenshot) {
            Input idle;
            // Only the sleeps are counted, so the limit is 15000 rounds and the real wait can be
            // longer; after that the frame goes on with parts still loading. The idle input leaves
            // the real one to the call below.
            for (int waited = 0; screen.map().loadingCount() > 0 && waited < kScreenshotWaitMs;
                 waited += kScreenshotPollMs) {
                std::this_thread::sleep_for(std::chrono::milliseconds(kScreenshotPollMs));
                screen.frame(0, idle);
            }
        }
        screen.frame(t.dt, input);
        if (input.quitRequested()) {
            app.quit();
        }
    });
}

}  // namespace bonbon
