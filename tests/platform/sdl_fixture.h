// A small window under SDL's offscreen video driver and dummy audio driver, with an atlas of
// solid squares, for tests that look at pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/scene.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sprite_atlas.h"

namespace bonbon::test {

// Tests never need a display or a sound card.
inline void useOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A square picture of one colour, `pixels` wide.
inline Image solid(int pixels, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                   std::uint8_t a = 255) {
    Image img(pixels, pixels);
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            std::uint8_t* t = img.texel(x, y);
            t[0] = r;
            t[1] = g;
            t[2] = b;
            t[3] = a;
        }
    }
    return img;
}

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Rgb& c) {
        return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

inline Rgb at(const Image& img, int x, int y) {
    const std::uint8_t* t = img.texel(x, y);
    return {t[0], t[1], t[2]};
}

// 90 × 160 pixels: the camera is 9 × 16 units, 10 pixels a unit, the scene origin at pixel
// (45, 80) from the top-left corner. Sprites "red", "green", "blue", "white" are one unit.
class SdlSceneTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;
    static constexpr float kPixelsPerUnit = 10;

    void SetUp() override {
        useOffscreenDrivers();
        SdlOptions o;
        o.width = kWidth;
        o.height = kHeight;
        auto app = SdlApp::create(o);
        ASSERT_TRUE(app) << app.error();
        app_ = std::move(app.value());
        atlas_ = std::make_unique<SpriteAtlas>();
        atlas_->add("red", solid(10, 255, 0, 0), kPixelsPerUnit);
        atlas_->add("green", solid(10, 0, 255, 0), kPixelsPerUnit);
        atlas_->add("blue", solid(10, 0, 0, 255), kPixelsPerUnit);
        atlas_->add("white", solid(10, 255, 255, 255), kPixelsPerUnit);
        ASSERT_TRUE(atlas_->build(app_->display()));
        scene_ = std::make_unique<Scene>();
        app_->setScene(scene_.get());
    }
    void TearDown() override {
        scene_.reset();
        atlas_.reset();
        app_.reset();
    }

    const Sprite* sprite(const char* name) { return atlas_->find(name); }
    Visual& add(Visual& parent, const char* name, const char* spriteName, Vec3 at) {
        Visual& v = parent.createChild(name);
        v.setSprite(sprite(spriteName));
        v.setLocalPosition(at);
        return v;
    }
    // Runs one frame (fit, update, draw) and reads the screen.
    Image frame() {
        app_->step([](const FrameTime&, Input&) {}, kFixedFrameSeconds);
        auto img = app_->display().capture();
        EXPECT_TRUE(img) << img.error();
        return img ? std::move(img.value()) : Image();
    }
    // The raster pixel of a scene point.
    static std::pair<int, int> pixelOf(float x, float y) {
        return {static_cast<int>(kWidth / 2 + x * kPixelsPerUnit),
                static_cast<int>(kHeight / 2 - y * kPixelsPerUnit)};
    }
    Rgb probe(const Image& img, float x, float y) {
        auto [px, py] = pixelOf(x, y);
        return at(img, px, py);
    }

    std::unique_ptr<SdlApp> app_;
    std::unique_ptr<SpriteAtlas> atlas_;
    std::unique_ptr<Scene> scene_;
};

}  // namespace bonbon::test
