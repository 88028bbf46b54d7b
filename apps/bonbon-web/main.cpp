// bonbon in the browser: the whole game (boot screen, map, levels, dialogs) on the web backend:
// the shipped start-up atlas and map parts (web-art/), sounds synthesised on the page's
// workers, the record in localStorage, links in a new tab, HTTP through fetch. The page's
// address may carry ?lang=zh|en (the text table; else the browser's language) and ?seed=N
// (seeds the rules, for tests) and ?file=NAME (a level file beside the page, played on its
// own as the desktop's --file plays it).
//
// The page's tests read the game through the exported bonbon_* functions below: the state as
// one JSON line, where a named widget or a board cell is on the canvas, the swap the hint
// would show.
#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "art/sprite_sheet.h"
#include "base/log.h"
#include "base/platform_random.h"
#include "game/ad_adapters.h"
#include "game/level_launch.h"
#include "game/user_trace_file.h"
#include "platform/asset_packages.h"
#include "platform/headless/file_asset_loader.h"
#include "platform/local_clock.h"
#include "platform/localization.h"
#include "platform/web/web_app.h"
#include "platform/web/web_store.h"
#include "shell/boot.h"
#include "shell/game.h"
#include "sound/sound_bank.h"
#include "tools/bot/board_view.h"
#include "ui/ui_ad_card.h"
#include "ui/ui_kit.h"

namespace {

using namespace bonbon;

// Where the page's virtual file system keeps the data, the shipped art and the rest.
constexpr const char* kDataDir = "/data";
constexpr const char* kArtDir = "/web-art";
constexpr const char* kSoundCacheDir = "/cache";
constexpr const char* kProfileDir = "/profile";
// The cosmetic source is seeded apart from the rules' one.
constexpr std::uint32_t kCosmeticSalt = 0x5eed0f17u;

// Everything the frames use: it lives as long as the page.
struct WebGame {
    WebApp app;
    Scene scene;
    FileAssetLoader loader{kDataDir};
    AssetPackages packages{kDataDir};
    Localization loc;
    WebStore store;
    LocalClock clock;
    StdPlatformRandom unseeded;
    std::unique_ptr<StdPlatformRandom> cosmetic;
    std::unique_ptr<SpriteSheet> sheet;
    std::unique_ptr<Boot> boot;
    std::unique_ptr<SoundBank> sounds;
    std::unique_ptr<Game> game;
    GameOptions options;
    double density = 1;
    double mapReadyMs = 0;
};

WebGame* g = nullptr;

// The page's address parameter `name` ("" when absent), malloc'd.
EM_JS(char*, bonbon_page_parameter, (const char* name), {
    var v = new URLSearchParams(window.location.search).get(UTF8ToString(name)) || "";
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
// The browser's language ("en-GB", "zh-CN"), malloc'd.
EM_JS(char*, bonbon_browser_language, (), {
    var v = navigator.language || "";
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
// The density of the atlas the page fetched before the start (chosen for the screen).
EM_JS(double, bonbon_shipped_density, (), { return Module.bonbonDensity || 1; });
// Device pixels per CSS pixel of the canvas.
EM_JS(double, bonbon_canvas_scale, (),
      { return Module.canvas.width / Math.max(1, Module.canvas.clientWidth); });

std::string takeString(char* v) {
    std::string out(v);
    std::free(v);
    return out;
}

std::string pageParameter(const char* name) {
    return takeString(bonbon_page_parameter(name));
}

// The density of the atlas the page fetched before the start (the page's script chose it
// for the screen; see shell.html).
double shippedDensity() {
    return bonbon_shipped_density();
}

void buildGame() {
    WebGame& w = *g;
    GameServices services{w.scene,
                          w.sheet->atlas(),
                          w.loc,
                          w.loader,
                          w.packages,
                          PartPictures{&w.app.display(), kArtDir, w.density},
                          w.store,
                          w.sounds.get(),
                          w.app.links(),
                          w.app.http(),
                          w.app,
                          w.clock,
                          *w.cosmetic,
                          nullptr,
                          std::make_unique<UserTrace>(kProfileDir)};
    const AdKind adKind = loadEditionSettings(w.loader).ads;
    Scene& scene = w.scene;
    services.createAd = [&scene, adKind](Visual& uiRoot, Tweens&, Scheduler&, const UiKit& kit) {
        return makeAd(adKind, uiRoot, kit, scene.camera);
    };
    w.game = std::make_unique<Game>(std::move(services), w.options);
    w.game->start();
}

void frame(const FrameTime& t, Input& input) {
    WebGame& w = *g;
    if (w.sounds) {
        w.sounds->poll();
    }
    if (!w.game) {
        // The loading screen is on screen from the first frame; the game is built on the next.
        if (t.frame > 1) {
            buildGame();
        }
    } else {
        w.game->frame(t.dt, input);
    }
    w.boot->frame(w.game != nullptr, w.game && w.game->loadingDone());
    if (w.boot->done() && w.mapReadyMs == 0) {
        w.mapReadyMs = emscripten_get_now();
    }
}

// The state as the page's tests read it (a static buffer: read before the next call).
std::string stateJson() {
    WebGame& w = *g;
    std::string level = "null";
    std::string screen = !w.game                                 ? "loading"
                         : w.game->screen() == Game::Screen::Map ? "map"
                                                                 : "level";
    if (w.game && w.game->screen() == Game::Screen::Level) {
        const LevelContext& c = w.game->levelScreen().logic.ctx;
        level =
            fmt::format(R"({{"level":{0},"state":{1},"score":{2},"moveCount":{3}}})",
                        w.game->meta().levelIndex, static_cast<int>(c.state), c.score, c.moveCount);
    }
    std::string record = "null";
    if (w.game) {
        IRecord& r = w.game->record();
        record =
            fmt::format(R"({{"money":{0},"openMax":{1},"levelScore_1":{2},"levelStar_1":{3}}})",
                        r.getMoney(), r.getOpenMax(), r.getLevelScore(1), r.getLevelStar(1));
    }
    return fmt::format(
        R"({{"screen":"{0}","settled":{1},"mapReady":{2},"level":{3},"record":{4},)"
        R"("firstFrameMs":{5:.1f},"mapReadyMs":{6:.1f},"frameWorkMs":{7:.3f},"frames":{8},)"
        R"("framesDrawn":{9},"density":{10},"audio":"{11}","language":"{12}"}})",
        screen, w.game && w.game->settled() ? "true" : "false",
        w.game && w.game->loadingDone() && w.boot->done() ? "true" : "false", level, record,
        w.app.firstFrameMs(), w.mapReadyMs, w.app.lastFrameWorkMs(), w.app.frames(),
        w.app.display().framesDrawn(), w.density, w.app.audio().driver(), w.loc.selected());
}

// A point of the game area (drawable pixels, y up) as CSS pixels of the canvas (y down).
std::string cssPoint(Vec2 p) {
    int dw = 1, dh = 1;
    g->app.display().drawableSize(dw, dh);
    const RectI area = ScreenAdapter::gameArea(dw, dh);
    const double dpr = bonbon_canvas_scale();
    const double x = (p.x + static_cast<float>(area.x)) / dpr;
    const double y = (static_cast<float>(dh) - (p.y + static_cast<float>(area.y))) / dpr;
    return fmt::format(R"({{"hit":true,"x":{0:.1f},"y":{1:.1f}}})", x, y);
}

std::string& reply() {
    static std::string r;
    return r;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* bonbon_state() {
    reply() = g != nullptr ? stateJson() : "null";
    return reply().c_str();
}

// The centre of the shown widget `name` ("UIEnterLevel.btnPlay", "Map.level[1]").
EMSCRIPTEN_KEEPALIVE const char* bonbon_widget(const char* name) {
    Visual* v = g != nullptr ? findShownWidget(g->scene.root, name) : nullptr;
    reply() = v == nullptr ? std::string(R"({"hit":false})")
                           : cssPoint(g->scene.camera.sceneToScreen(v->position().xy()));
    return reply().c_str();
}

// The centre of board cell (col, row) on the level screen.
EMSCRIPTEN_KEEPALIVE const char* bonbon_cell(int col, int row) {
    if (g == nullptr || !g->game || g->game->screen() != Game::Screen::Level) {
        reply() = R"({"hit":false})";
        return reply().c_str();
    }
    WindowLevelScreen& s = g->game->levelScreen();
    const float w = s.logic.ctx.CellWidth;
    const Vec3 board = s.view.gridLayer->position();
    reply() =
        cssPoint(g->scene.camera.sceneToScreen({board.x + (static_cast<float>(col) + 0.5f) * w,
                                                board.y + (static_cast<float>(row) + 0.5f) * w}));
    return reply().c_str();
}

// A swap the rules take while the level waits for the player, [c1,r1,c2,r2]: the one whose
// match takes the most pieces (a quick player's choice), or null.
EMSCRIPTEN_KEEPALIVE const char* bonbon_hint() {
    reply() = "null";
    if (g == nullptr || !g->game || g->game->screen() != Game::Screen::Level) {
        return reply().c_str();
    }
    LevelLogic& logic = g->game->levelScreen().logic;
    if (logic.ctx.state != LevelStateID::Idle) {
        return reply().c_str();
    }
    std::size_t best = 0;
    bot::forEachLegalSwap(logic, [&](const PlayMove& m, const std::vector<Element*>& chain) {
        if (chain.size() > best) {
            best = chain.size();
            reply() = fmt::format("[{0},{1},{2},{3}]", m.from.x, m.from.y, m.to.x, m.to.y);
        }
    });
    return reply().c_str();
}

// The work of every frame since the last call, in milliseconds: [0.41,0.38,…].
EMSCRIPTEN_KEEPALIVE const char* bonbon_frame_times() {
    reply() = "[";
    if (g != nullptr) {
        for (float ms : g->app.takeFrameTimes()) {
            reply() += fmt::format("{0}{1:.3f}", reply().size() > 1 ? "," : "", ms);
        }
    }
    reply() += "]";
    return reply().c_str();
}

}  // extern "C"

int main() {
    g = new WebGame();
    WebGame& w = *g;
    w.scene.clearColor = Color::rgba8(58, 28, 68);
    if (Status s = w.loc.reload(w.loader); !s) {
        log::error("{0}", s.error());
    }
    w.loc.attach(w.scene.root);
    const RectI area = w.app.display().gameArea();
    w.scene.fitScreen(area.w, area.h);
    w.density = shippedDensity();
    auto sheet = SpriteSheet::load(kArtDir, w.density, w.app.display());
    if (!sheet) {
        log::error("{0}", sheet.error());
        return 1;
    }
    w.sheet = std::move(sheet.value());
    w.boot = std::make_unique<Boot>(w.scene, w.sheet->atlas(), w.loc);
    w.app.setScene(&w.scene);
    w.sounds = std::make_unique<SoundBank>(w.app.audio(), kSoundCacheDir,
                                           SoundBank::ClipLoading::Background);
    const std::string seedText = pageParameter("seed");
    const auto seed = seedText.empty()
                          ? static_cast<std::uint32_t>(w.unseeded.range(0, 0x7FFFFFFF))
                          : static_cast<std::uint32_t>(std::strtoul(seedText.c_str(), nullptr, 10));
    w.cosmetic = std::make_unique<StdPlatformRandom>(seed ^ kCosmeticSalt);
    w.options.seed = seed;
    if (const std::string file = pageParameter("file"); !file.empty()) {
        const std::string path = "/play/" + file.substr(file.find_last_of('/') + 1);
        auto launched = LevelLaunch::file(path);
        if (!launched) {
            log::error("{0}", launched.error());
        } else {
            w.options.singleLevel = std::move(launched.value());
            w.options.singleFile = true;
        }
    }
    const std::string lang = pageParameter("lang");
    w.options.desktopLanguage = lang.empty() ? takeString(bonbon_browser_language()) : lang;
    log::info("seed {0}, language {1}, art density {2}", seed, w.options.desktopLanguage,
              w.density);
    w.app.setOnHidden([] {
        if (g->game) {
            g->game->record().save();
        }
    });
    return w.app.run(frame);
}
