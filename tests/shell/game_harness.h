// The whole game in a headless scene for the tests: the real controller with its screens, the
// real data folder, a real SQLite record in a fresh folder, an atlas with every sprite of the
// art catalogue (blank pictures of the right sizes, so every widget is built and touchable),
// no sound, and a frame loop of 1/60 s. Adverts and usage tracking, outside services, are
// recorded. Taps go through the real input path at the centre of a named widget.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/sprite_catalogue.h"
#include "base/platform_random.h"
#include "game/game_context.h"
#include "platform/asset_packages.h"
#include "platform/curl_http.h"
#include "platform/headless/file_asset_loader.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_links.h"
#include "platform/headless/headless_loop.h"
#include "platform/sqlite_store.h"
#include "shell/game.h"
#include "ui/ui_kit.h"

namespace bonbon::test {

inline const std::filesystem::path kGameData = BONBON_SOURCE_DATA_DIR;

// Every sprite name of the art catalogue on a blank picture a quarter of its size.
inline const SpriteAtlas& catalogueAtlas() {
    static HeadlessDisplay display;
    static SpriteAtlas atlas;
    if (atlas.size() <= 1) {
        constexpr int kShrink = 4;
        for (const art::SpriteSpec& s : art::spriteCatalogue()) {
            atlas.add(
                s.name, Image(std::max(1, s.width / kShrink), std::max(1, s.height / kShrink)),
                60.0f / kShrink, {static_cast<float>(s.pivotX), static_cast<float>(1 - s.pivotY)});
        }
        EXPECT_TRUE(atlas.build(display));
    }
    return atlas;
}

// Adverts as a test tells them to be: available or not; a shown one completes at once,
// watched to the end unless `skip`.
struct TestAd : IAd {
    bool available = true;
    bool skip = false;
    AdChannel channel = AdChannel::AdsVideo;
    int shows = 0;
    bool showFullscreen(ShowAdDone callback) override {
        if (!available) {
            return false;
        }
        ++shows;
        callback(channel, skip);
        return true;
    }
};

struct TraceCall {
    std::string call;
    nlohmann::json args;
};

struct TestTrace : IUserTrace {
    std::vector<TraceCall> calls;
    void add(std::string call, nlohmann::json args) { calls.push_back({std::move(call), args}); }
    void init(const std::string& c, IRecord&) override { add("init", {c}); }
    void enterLevel(int l) override { add("enterLevel", {l}); }
    void completeLevel(int l) override { add("completeLevel", {l}); }
    void failLevel(int l, std::string_view r) override { add("failLevel", {l, r}); }
    void useSpec(int s, int l) override { add("useSpec", {s, l}); }
    void useProp(int p, int l) override { add("useProp", {p, l}); }
    void watchAd(std::string_view c, int coin) override { add("watchAd", {c, coin}); }
    void exit() override { add("exit", nlohmann::json::array()); }
    void continueMove(int l) override { add("continueMove", {l}); }
    void rating(int s) override { add("rating", {s}); }
    int count(std::string_view call) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const TraceCall& c) { return c.call == call; }));
    }
};

inline std::filesystem::path freshProfile() {
    static int n = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("bonbon-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class GameWorld {
  public:
    // `prepare` may fill the record's store before the game starts (an older player).
    explicit GameWorld(GameOptions options = {},
                       std::function<void(KeyValueStore&)> prepare = nullptr,
                       std::filesystem::path dataDir = kGameData)
        : profile(freshProfile()), assets(dataDir), packages(dataDir) {
        GameContext::resetDefaults();
        store = SqliteStore::open(profile / kRecordFileName);
        if (prepare) {
            prepare(*store);
            store->flush();
        }
        clock.setDate("2026-12-01");
        scene.fitScreen(540, 960);
        auto trace = std::make_unique<TestTrace>();
        this->trace = trace.get();
        GameServices services{scene,
                              catalogueAtlas(),
                              loc,
                              assets,
                              packages,
                              PartPictures{},
                              *store,
                              nullptr,
                              links,
                              http,
                              loop,
                              clock,
                              cosmetic,
                              nullptr,
                              std::move(trace)};
        services.createAd = [this](Visual&, Tweens&, Scheduler&, const UiKit&) {
            auto a = std::make_unique<TestAd>();
            ad = a.get();
            return std::unique_ptr<IAd>(std::move(a));
        };
        game = std::make_unique<Game>(std::move(services), std::move(options));
        game->start();
    }
    ~GameWorld() {
        game.reset();
        GameContext::resetDefaults();
        std::filesystem::remove_all(profile);
    }

    // One frame: the fitting, the game, the scene's animation.
    void frame() {
        const RectI area = ScreenAdapter::gameArea(width, height);
        scene.fitScreen(area.w, area.h);
        input.endFrame(kFixedFrameSeconds);
        game->frame(kFixedFrameSeconds, input);
        scene.update(kFixedFrameSeconds);
        input.beginFrame();
        ++frames;
    }
    void wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            frame();
        }
    }
    // Frames until `done`, at most `seconds` of them; false when it never held.
    bool runUntil(const std::function<bool()>& done, double seconds = 30) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }
    // Until the map is placed and nothing runs.
    void settle() {
        ASSERT_TRUE(runUntil([&] { return game->loadingDone() && game->settled(); }));
    }

    // A finger's tap (down, then up on the next frame) at the centre of widget `name`; false
    // when it is not on screen.
    bool tap(std::string_view name) {
        Visual* v = findShownWidget(scene.root, name);
        if (v == nullptr) {
            return false;
        }
        const Vec2 at = scene.camera.sceneToScreen(v->position().xy());
        input.press(0, at);
        frame();
        input.release(0, at);
        frame();
        return true;
    }
    // Two taps on widget `name`, one frame apart (a player's double tap).
    void doubleTap(std::string_view name) {
        Visual* v = findShownWidget(scene.root, name);
        ASSERT_NE(v, nullptr) << name;
        const Vec2 at = scene.camera.sceneToScreen(v->position().xy());
        for (int i = 0; i < 2; ++i) {
            input.press(0, at);
            frame();
            input.release(0, at);
            frame();
        }
    }
    bool dialogOpen(const UIDialog& d) const { return game->ui().dm.isOpen(d); }
    int coins() const { return game->record().getMoney(); }

    std::filesystem::path profile;
    Scene scene;
    Localization loc;
    FileAssetLoader assets;
    AssetPackages packages;
    std::unique_ptr<SqliteStore> store;
    HeadlessLinks links;
    CurlHttp http;
    HeadlessLoop loop;
    LocalClock clock;
    StdPlatformRandom cosmetic{5};
    TestTrace* trace = nullptr;
    TestAd* ad = nullptr;
    std::unique_ptr<Game> game;
    Input input;
    int frames = 0;
    int width = 540;
    int height = 960;
};

}  // namespace bonbon::test
