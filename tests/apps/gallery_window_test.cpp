// `bonbon --gallery` as people run it, and the gallery's layout and scrolling in-process.
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "apps/bonbon/gallery_scene.h"
#include "art/sprite_catalogue.h"
#include "art/sprite_sheet.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_display.h"
#include "sound/sound_bank.h"
#include "tests/support/png_shot.h"
#include "tests/support/run_lab.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

using test::readPng;
using test::Shot;

// The share of pixels that differ from the most common colour (the gallery's background).
double shareOffBackground(const Shot& shot) {
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t p : shot.rgb) {
        ++counts[p];
    }
    int most = 0;
    for (auto [colour, n] : counts) {
        most = std::max(most, n);
    }
    return 1.0 - static_cast<double>(most) / static_cast<double>(shot.rgb.size());
}

// Pixels that differ between two shots of the same size inside the rectangle.
int changedPixels(const Shot& a, const Shot& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            n += a.at(x, y) != b.at(x, y) ? 1 : 0;
        }
    }
    return n;
}

class GalleryWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("BONBON_CACHE", (dir.path() / "cache").c_str(), 1);
    }
    // Runs `bonbon --gallery` for `frames` frames and reads its screenshot.
    Shot shoot(const std::string& name, int frames, std::vector<std::string> extra = {}) {
        std::filesystem::path png = dir / (name + ".png");
        std::vector<std::string> args{"--gallery", "--screenshot", png.string(), "--frames",
                                      std::to_string(frames)};
        if (!withAudio) {
            args.push_back("--no-audio");
        }
        args.insert(args.end(), extra.begin(), extra.end());
        test::RunResult run = test::runBuilt("bonbon", args, dir.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return readPng(png);
    }
    test::TempDir dir;
    bool withAudio = false;
};

TEST_F(GalleryWindow, ShowsTheArtAndPlaysTheAnimations) {
    Shot early = shoot("early", 12);
    ASSERT_EQ(early.width, 540);
    ASSERT_EQ(early.height, 960);
    // The first start drew the atlas and left it in the cache for the next one.
    EXPECT_TRUE(std::filesystem::exists(dir / "cache/sprites-d100.index"));
    EXPECT_TRUE(std::filesystem::exists(dir / "cache/sprites-d100.png"));
    EXPECT_GT(shareOffBackground(early), 0.5) << "cards and stages cover most of the view";

    Shot late = shoot("late", 40);
    ASSERT_EQ(late.width, early.width);
    // The animated stages are the top 340 pixels; the cards of the grid below hold still.
    EXPECT_GT(changedPixels(early, late, 0, 0, 540, 340), 2000);
    EXPECT_EQ(changedPixels(early, late, 0, 620, 540, 960), 0);
}

TEST_F(GalleryWindow, ScrollsToTheEndAndNoFurther) {
    Shot end = shoot("end", 2, {"--scroll", "100000"});
    ASSERT_EQ(end.width, 540);
    EXPECT_GT(shareOffBackground(end), 0.2) << "the last cards stay in view";
    Shot top = shoot("top", 2);
    EXPECT_GT(changedPixels(top, end, 0, 0, 540, 960), 100000);
}

// With sound (the dummy driver) the sheet ends in the sounds section; the sounds went to the cache.
TEST_F(GalleryWindow, EndsWithTheSoundsWhenThereIsSound) {
    Shot silent = shoot("silent", 2, {"--scroll", "100000"});
    withAudio = true;
    Shot sounding = shoot("sounding", 2, {"--scroll", "100000"});
    ASSERT_EQ(sounding.width, silent.width);
    EXPECT_GT(changedPixels(silent, sounding, 0, 0, 540, 960), 100000);
    EXPECT_TRUE(std::filesystem::exists(dir / "cache/sounds/clips.manifest"));
    EXPECT_TRUE(std::filesystem::exists(dir / "cache/sounds/music.manifest"));
}

TEST_F(GalleryWindow, RefusesBadArguments) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--scroll", "3"},
                                          {"--gallery", "--scroll", "far"},
                                          {"--gallery", "--scroll"},
                                          {"--gallery", "--bogus"}}) {
        test::RunResult run = test::runBuilt("bonbon", args, dir.path());
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_NE(run.err.find("bonbon: "), std::string::npos) << run.err;
    }
}

// In-process: the gallery laid out on the headless display's scene.
class GalleryLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.fitScreen(540, 960);
        auto loaded = SpriteSheet::load(cache.path(), 1.0, display);
        ASSERT_TRUE(loaded) << loaded.error();
        sheet = std::move(loaded.value());
        gallery = std::make_unique<GalleryScene>(scene, sheet->atlas(), nullptr, "");
    }
    float visible() const { return scene.camera.visibleHeight(); }
    // Cards are named after their sprites, slashes and all.
    Visual* card(const std::string& name) {
        Visual* sheetRoot = scene.root.findChild("gallery");
        return sheetRoot != nullptr ? sheetRoot->findChild(name) : nullptr;
    }

    test::TempDir cache;
    HeadlessDisplay display;
    Scene scene;
    std::unique_ptr<SpriteSheet> sheet;
    std::unique_ptr<GalleryScene> gallery;
};

TEST_F(GalleryLayout, EverySpriteHasACardShowingIt) {
    for (const art::SpriteSpec& spec : art::spriteCatalogue()) {
        Visual* c = card(spec.name);
        ASSERT_NE(c, nullptr) << spec.name;
        Visual* picture = c->findChild("sprite");
        ASSERT_NE(picture, nullptr) << spec.name;
        EXPECT_EQ(picture->sprite(), sheet->atlas().find(spec.name)) << spec.name;
    }
    EXPECT_GT(gallery->contentHeight(), 5 * visible());
}

TEST_F(GalleryLayout, WheelAndDragScrollWithinTheContent) {
    Input input;
    input.beginFrame();
    input.scrollWheel(-2);  // towards the user: further down the sheet
    input.endFrame(1.0 / 60);
    gallery->frame(1.0 / 60, input);
    EXPECT_FLOAT_EQ(gallery->scroll(), 3.0f);

    // A drag upwards by 120 pixels (2 units at 60 pixels a unit) pulls the sheet up.
    input.beginFrame();
    input.press(0, {200, 300});
    input.endFrame(1.0 / 60);
    gallery->frame(1.0 / 60, input);
    input.beginFrame();
    input.move(0, {200, 420});
    input.endFrame(1.0 / 60);
    gallery->frame(1.0 / 60, input);
    EXPECT_NEAR(gallery->scroll(), 5.0f, 1e-4);

    gallery->scrollTo(1e6f);
    EXPECT_FLOAT_EQ(gallery->scroll(), gallery->contentHeight() - visible());
    gallery->scrollTo(-5);
    EXPECT_FLOAT_EQ(gallery->scroll(), 0);
}

// Only the cards near the view are shown, so a frame draws a screenful, not the whole sheet.
TEST_F(GalleryLayout, CardsOutOfViewAreHidden) {
    const std::string first = "piece/base/1";
    const std::string last = art::spriteCatalogue().back().name;
    ASSERT_NE(card(first), nullptr);
    ASSERT_NE(card(last), nullptr);
    EXPECT_TRUE(card(first)->active());
    EXPECT_FALSE(card(last)->active());
    gallery->scrollTo(1e6f);
    EXPECT_FALSE(card(first)->active());
    EXPECT_TRUE(card(last)->active());
}

// The sounds section: a card per clip and track, a tap on one plays it, a drag over it does not.
TEST(GallerySounds, TappingACardPlaysItsSound) {
    test::TempDir cache;
    HeadlessDisplay display;
    Scene scene;
    scene.fitScreen(540, 960);
    auto loaded = SpriteSheet::load(cache.path(), 1.0, display);
    ASSERT_TRUE(loaded) << loaded.error();
    HeadlessAudio audio;
    SoundBank bank(audio, cache.path());
    bank.finishLoading();
    GalleryScene gallery(scene, loaded.value()->atlas(), nullptr, "", &bank);
    Visual* sheetRoot = scene.root.findChild("gallery");
    ASSERT_NE(sheetRoot, nullptr);
    ASSERT_NE(sheetRoot->findChild("header/sounds"), nullptr);
    for (const std::string& name : SoundBank::clipNames()) {
        EXPECT_NE(sheetRoot->findChild(name), nullptr) << name;
    }
    for (const std::string& name : SoundBank::trackNames()) {
        EXPECT_NE(sheetRoot->findChild(name), nullptr) << name;
    }
    gallery.scrollTo(1e6f);

    Input input;
    auto frameWith = [&](auto&& touches) {
        input.beginFrame();
        touches();
        input.endFrame(1.0 / 60);
        gallery.frame(1.0 / 60, input);
    };
    auto screenOf = [&](const std::string& name) {
        Visual* card = sheetRoot->findChild(name);
        return scene.camera.sceneToScreen(card->worldTransform().apply({0, 0}));
    };
    auto tap = [&](Vec2 at, Vec2 releaseAt) {
        frameWith([&] { input.press(0, at); });
        frameWith([&] {
            input.move(0, releaseAt);
            input.release(0, releaseAt);
        });
    };

    Vec2 block = screenOf("clipBlock");
    tap(block, block);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].sound, bank.find("clipBlock"));

    tap(block, {block.x, block.y + 100});
    EXPECT_EQ(audio.played().size(), 1u) << "a drag is no tap";

    Vec2 track = screenOf("bgmLevel[0]");
    tap(track, track);
    EXPECT_NE(bank.find("bgmLevel[0]"), 0u);
    EXPECT_EQ(audio.music(), bank.find("bgmLevel[0]"));
}

}  // namespace
}  // namespace bonbon
