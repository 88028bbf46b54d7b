// A map in a headless scene: the real asset packages of the data folder (or a copy the test
// changed), a tiny atlas with every sprite name the map asks for, no part pictures, and a
// delegate that records taps. step() runs one 1/60 s frame as the game loop would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "base/log.h"
#include "levelmap/map.h"
#include "platform/frame_clock.h"
#include "platform/headless/headless_display.h"

namespace bonbon::test {

inline const std::filesystem::path kDataDir = BONBON_SOURCE_DATA_DIR;

struct RecordingDelegate : MapDelegate {
    int openMax = 1;
    std::vector<int> taps;
    std::vector<int> rivalLevels;
    std::vector<int> rivalIcons;
    int myAvatar = 0;

    int levelStar(int index) override { return index % 4; }
    void onTouchLevel(int level) override { taps.push_back(level); }
    int getOpenMax() override { return openMax; }
    int getAICount() override { return static_cast<int>(rivalLevels.size()); }
    int getAIIcon(int i) override { return rivalIcons.empty() ? 0 : rivalIcons[i]; }
    int getAILevel(int i) override { return rivalLevels[i]; }
    int getMyAvatar() override { return myAvatar; }
};

class MapFixture {
  public:
    explicit MapFixture(std::filesystem::path dataDir = kDataDir, PartPictures pictures = {})
        : packages(dataDir) {
        scene.fitScreen(540, 960);
        std::vector<std::string> names = {"map/node/passed", "map/node/next", "map/node/closed",
                                          "map/avatar/pin",  "map/avatar/me", "map/coming",
                                          "map/open_fx",     "ui/star/open"};
        for (int d = 0; d < 10; ++d) {
            names.push_back("font/level/" + std::to_string(d));
        }
        for (int i = 0; i < 11; ++i) {
            names.push_back("ui/avatar/" + std::to_string(i));
        }
        for (const auto& n : names) {
            atlas.add(n, Image(12, 16), 60);
        }
        EXPECT_TRUE(atlas.build(display));
        map = std::make_unique<Map>(MapServices{scene, scheduler, packages, atlas, random, pictures,
                                                [this] { ++openSounds; }});
        map->del = &del;
        map->levelMax = 1010;
    }
    ~MapFixture() {
        map.reset();
        scheduler.clear();
    }

    // One frame: the screen's fitting, input, the map, the routines, the scene, the display.
    void step() {
        scene.fitScreen(width, height);  // as the window does every frame
        input.endFrame(kFixedFrameSeconds);
        map->frame(kFixedFrameSeconds, input);
        scheduler.advance(kFixedFrameSeconds);
        scene.update(kFixedFrameSeconds);
        display.render(scene);
        input.beginFrame();
        ++frames;
    }
    // Frames until `done` holds, giving the worker threads time; false after `maxFrames`.
    template <typename Done>
    bool runUntil(Done done, int maxFrames = 20000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            step();
            if (map->loadingCount() > 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        return done();
    }
    bool settle() {
        return runUntil([this] { return map->initDone && map->loadingCount() == 0; });
    }
    // The screen position of the node of `level` (it must be built).
    Vec2 screenOf(int level) {
        Teleport* t = map->findTeleport(level);
        EXPECT_NE(t, nullptr) << "level " << level;
        return t ? scene.camera.sceneToScreen(t->node->position().xy()) : Vec2{};
    }

    Scene scene;
    Scheduler scheduler;
    AssetPackages packages;
    HeadlessDisplay display;
    SpriteAtlas atlas;
    StdPlatformRandom random{3};
    RecordingDelegate del;
    Input input;
    std::unique_ptr<Map> map;
    int openSounds = 0;
    int frames = 0;
    int width = 540, height = 960;
};

}  // namespace bonbon::test
