// Sprites drawn again at another size than their picture's come from copies kept stretched at
// that size and blended by our own code: the picture is the same pixel for pixel as SDL's own
// stretch and blend at every draw, tinted and faded or not; a changed texture is copied anew,
// and copies no longer drawn go.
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

class SpriteCopiesTest : public SdlSceneTest {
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
    // The picture at a first sight (from the scratch picture), once the copies are made (a copy
    // is kept the second time a sprite is drawn), and the same scene drawn without copies.
    struct Pictures {
        Image once, kept, plain;
    };
    Pictures withAndWithout() {
        Image once = frame();
        redrawn();
        Image kept = redrawn();
        EXPECT_GT(app_->display().spriteCopies().count(), 0U);
        app_->display().keepSpriteCopies(false);
        Image plain = redrawn();
        EXPECT_EQ(app_->display().spriteCopies().count(), 0U);
        app_->display().keepSpriteCopies(true);
        return {std::move(once), std::move(kept), std::move(plain)};
    }
    static int worstDifference(const Image& a, const Image& b) {
        EXPECT_EQ(a.rgba.size(), b.rgba.size());
        int worst = 0;
        for (std::size_t i = 0; i < std::min(a.rgba.size(), b.rgba.size()); ++i) {
            worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
        }
        return worst;
    }

    static constexpr int kDisc = 20;
    Image page_;
    std::unique_ptr<SpriteAtlas> soft_;
};

TEST_F(SpriteCopiesTest, StretchedCopiesDrawTheSamePixelsAsSdlsOwnStretch) {
    disc("shrunk", {-3, 5, 0}, 0.93f);  // 18.6 pixels: the board's 60 → 58.5 kind
    disc("grown", {2, 5, 0}, 1.7f);
    disc("large", {0, -2, 0}, 4.3f);   // 86 pixels: blended band by band
    disc("cut", {4.2f, -6, 0}, 3.1f);  // past the window's edge
    disc("unscaled", {-3, -6, 0}, 1);
    const auto [once, kept, plain] = withAndWithout();
    EXPECT_EQ(worstDifference(once, plain), 0);
    EXPECT_EQ(worstDifference(kept, plain), 0);
    // And the discs are there at all: the large one's centre is its own colour, not the ground.
    EXPECT_NE(probe(kept, 0, -2), probe(kept, 0, -7.5f));
}

TEST_F(SpriteCopiesTest, TintedAndFadedCopiesDrawTheSamePixelsAsSdlsOwnBlend) {
    disc("faded", {-2, 4, 0}, 1.3f).setAlpha(0.45f);
    disc("fadedUnscaled", {2, 4, 0}, 1).setAlpha(0.7f);
    disc("fadedLarge", {0, -3, 0}, 4.5f).setAlpha(0.3f);
    disc("tinted", {2.5f, 1, 0}, 2.2f).setColor({1, 0.4f, 0.2f, 0.8f});
    const auto [once, kept, plain] = withAndWithout();
    EXPECT_EQ(worstDifference(once, plain), 0);
    EXPECT_EQ(worstDifference(kept, plain), 0);
    EXPECT_NE(probe(kept, 2, 4), probe(kept, 2, 6));
}

TEST_F(SpriteCopiesTest, AChangedTextureIsCopiedAnew) {
    Visual& v = disc("grown", {0, 0, 0}, 2.5f);
    frame();
    const Rgb before = probe(redrawn(), 0, 0);
    ASSERT_GT(app_->display().spriteCopies().count(), 0U);
    app_->display().updateTexture(v.sprite()->texture, softDisc(kDisc, 250));
    const Rgb after = probe(frame(), 0, 0);
    EXPECT_NE(before.b, after.b);
    EXPECT_EQ(probe(redrawn(), 0, 0), after);
}

// A frame makes one copy for each size a picture is drawn at (alike sprites share it), and a
// copy goes once it is not drawn.
TEST_F(SpriteCopiesTest, AlikeSpritesShareACopyThatGoesWhenNotDrawn) {
    const SdlSpriteCopies& copies = app_->display().spriteCopies();
    frame();
    // The stretched ground: one copy for each of its two pictures.
    const std::size_t ground = copies.count();
    EXPECT_EQ(ground, 2U);
    Visual& growing = disc("growing", {-2, 3, 0}, 1.5f);
    frame();
    EXPECT_EQ(copies.count(), ground + 1);
    std::uint64_t made = copies.made();
    disc("a", {2, 3, 0}, 2.5f);
    disc("b", {2, -1, 0}, 2.5f);
    growing.setScale({1.6f, 1.6f});
    frame();
    EXPECT_EQ(copies.made(), made + 2);  // the grown size, and one for both alike
    made = copies.made();
    redrawn();
    EXPECT_EQ(copies.made(), made);  // nothing new drawn: nothing made
    growing.setActive(false);
    scene_->root.findChild("a")->setActive(false);
    scene_->root.findChild("b")->setActive(false);
    frame();
    redrawn();
    EXPECT_EQ(copies.count(), ground);
}

}  // namespace
}  // namespace bonbon::test
