// Sprites drawn at another size than their picture's are kept stretched at that size: the
// picture is the same pixel for pixel as SDL's own stretch at every draw, a changed texture is
// stretched anew, and copies no longer drawn go.
#include <cmath>

#include "tests/platform/sdl_fixture.h"

namespace bonbon::test {
namespace {

// A soft disc `pixels` wide: colours that change across it (so that filtering shows) and an
// alpha falling off to nothing at its rim, the corners wholly transparent.
Image softDisc(int pixels, std::uint8_t blue) {
    Image img(pixels, pixels);
    const float c = static_cast<float>(pixels) / 2;
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) / c;
            std::uint8_t* t = img.texel(x, y);
            t[0] = static_cast<std::uint8_t>(255 * x / pixels);
            t[1] = static_cast<std::uint8_t>(255 * y / pixels);
            t[2] = blue;
            t[3] = static_cast<std::uint8_t>(255 * std::clamp(1.2f - d * 1.2f, 0.0f, 1.0f));
        }
    }
    return img;
}

class ScaledCopiesTest : public SdlSceneTest {
  protected:
    void SetUp() override {
        SdlSceneTest::SetUp();
        page_ = softDisc(kDisc, 90);
        Sprite disc;
        disc.name = "disc";
        disc.region = {0, 0, kDisc, kDisc};
        disc.pixelsPerUnit = kPixelsPerUnit;
        soft_ = std::make_unique<SpriteAtlas>();
        ASSERT_TRUE(soft_->addPage(app_->display(), page_, {disc}));
        // Something under the sprites to blend onto.
        for (int i = 0; i < 4; ++i) {
            Visual& v = add(scene_->root, "ground", i % 2 ? "blue" : "green",
                            {-3.0f + 2 * static_cast<float>(i), 0, 1});
            v.setScale({2, 16});
        }
    }
    void TearDown() override {
        scene_.reset();
        soft_.reset();
        SdlSceneTest::TearDown();
    }
    Visual& disc(const char* name, Vec3 at, float scale) {
        Visual& v = scene_->root.createChild(name);
        v.setSprite(soft_->find("disc"));
        v.setLocalPosition(at);
        v.setScale({scale, scale});
        return v;
    }
    Image redrawn() {
        app_->display().invalidate();
        return frame();
    }

    static constexpr int kDisc = 20;
    Image page_;
    std::unique_ptr<SpriteAtlas> soft_;
};

TEST_F(ScaledCopiesTest, DrawTheSamePixelsAsSdlsOwnStretch) {
    disc("shrunk", {-3, 5, 0}, 0.93f);  // 18.6 pixels: the board's 60 → 58.5 kind
    disc("grown", {2, 5, 0}, 1.7f);
    disc("large", {0, -2, 0}, 4.3f);  // 86 pixels: blended band by band
    disc("faded", {-2, 2, 0}, 1.3f).setAlpha(0.45f);
    disc("tinted", {2.5f, 1, 0}, 2.2f).setColor({1, 0.4f, 0.2f, 0.8f});
    disc("cut", {4.2f, -6, 0}, 3.1f);  // past the window's edge
    disc("unscaled", {-3, -6, 0}, 1);
    const Image kept = frame();
    EXPECT_GE(app_->display().scaledCopies().count(), 5U);

    app_->display().keepScaledCopies(false);
    const Image stretched = redrawn();
    EXPECT_EQ(app_->display().scaledCopies().count(), 0U);
    ASSERT_EQ(kept.rgba.size(), stretched.rgba.size());
    int differing = 0;
    for (std::size_t i = 0; i < kept.rgba.size(); ++i) {
        differing += kept.rgba[i] != stretched.rgba[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    // And the discs are there at all: the large one's centre is its own colour, not the ground.
    EXPECT_NE(probe(kept, 0, -2), probe(kept, 0, -7.5f));
}

TEST_F(ScaledCopiesTest, AChangedTextureIsStretchedAnew) {
    Visual& v = disc("grown", {0, 0, 0}, 2.5f);
    const Rgb before = probe(frame(), 0, 0);
    app_->display().updateTexture(v.sprite()->texture, softDisc(kDisc, 250));
    const Rgb after = probe(frame(), 0, 0);
    EXPECT_NE(before.b, after.b);
    app_->display().keepScaledCopies(false);
    EXPECT_EQ(probe(redrawn(), 0, 0), after);
}

TEST_F(ScaledCopiesTest, CopiesNoLongerDrawnGo) {
    frame();
    // The stretched ground: one copy for each of its two pictures.
    const std::size_t ground = app_->display().scaledCopies().count();
    const std::size_t groundBytes = app_->display().scaledCopies().bytes();
    EXPECT_EQ(ground, 2U);
    Visual& a = disc("a", {-2, 3, 0}, 1.5f);
    Visual& b = disc("b", {2, 3, 0}, 2.5f);
    Visual& moving = disc("moving", {0, -4, 0}, 1);
    frame();
    const std::size_t both = app_->display().scaledCopies().count();
    EXPECT_EQ(both, ground + 2);
    // Two discs of one size share a copy.
    disc("twin", {2, -1, 0}, 2.5f);
    frame();
    EXPECT_EQ(app_->display().scaledCopies().count(), both);
    a.setActive(false);
    b.setActive(false);
    scene_->root.findChild("twin")->setActive(false);
    for (int i = 0; i < 6; ++i) {
        moving.setLocalPosition({0.1f * static_cast<float>(i), -4, 0});
        frame();
    }
    EXPECT_EQ(app_->display().scaledCopies().count(), ground);
    EXPECT_EQ(app_->display().scaledCopies().bytes(), groundBytes);
}

}  // namespace
}  // namespace bonbon::test
