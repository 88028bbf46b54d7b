// The drawn atlas in the platform's sprite atlas: every catalogue name is there, with pixels,
// straight alpha, its size in scene units and its pivot from the bottom left; a second start
// loads the cache the first one wrote.
#include "art/sprite_sheet.h"

#include <gtest/gtest.h>

#include <map>

#include "art/atlas_builder.h"
#include "art/sprite_catalogue.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

// A texture store that keeps the uploaded pictures, so that a test can look at the texels a
// sprite's region covers.
class KeepingStore : public TextureStore {
  public:
    TextureId createTexture(const Image& image) override {
        pages[next] = image;
        return next++;
    }
    void updateTexture(TextureId id, const Image& image) override { pages[id] = image; }
    void releaseTexture(TextureId id) override { pages.erase(id); }

    std::map<TextureId, Image> pages;
    TextureId next = 1;
};

// Alpha from which a texel clearly shows.
constexpr int kClearlyShown = 128;

// The most opaque texel of a sprite's region.
int maxAlpha(const KeepingStore& store, const Sprite& s) {
    const Image& page = store.pages.at(s.texture);
    int best = 0;
    for (int y = s.region.y; y < s.region.y + s.region.h; ++y) {
        for (int x = s.region.x; x < s.region.x + s.region.w; ++x) {
            best = std::max(best, static_cast<int>(page.texel(x, y)[3]));
        }
    }
    return best;
}

TEST(SpriteSheet, EveryCatalogueSpriteIsRegisteredWithPixelsAndItsSceneSize) {
    test::TempDir cache;
    for (double density : {1.0, 1.5}) {
        SCOPED_TRACE(density);
        KeepingStore store;
        auto sheet = SpriteSheet::load(cache.path(), density, store);
        ASSERT_TRUE(sheet) << sheet.error();
        const SpriteAtlas& atlas = sheet.value()->atlas();
        EXPECT_EQ(atlas.size(), art::spriteCatalogue().size() + 1) << "the catalogue and white";
        for (const art::SpriteSpec& spec : art::spriteCatalogue()) {
            SCOPED_TRACE(spec.name);
            const Sprite* s = atlas.find(spec.name);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->region.w, art::pixelsAt(spec.width, density));
            EXPECT_EQ(s->region.h, art::pixelsAt(spec.height, density));
            // 60 art pixels of density 1 make a scene unit, whatever the density.
            EXPECT_NEAR(s->sizeInUnits().x, spec.width / kArtPixelsPerUnit, 0.02);
            EXPECT_NEAR(s->sizeInUnits().y, spec.height / kArtPixelsPerUnit, 0.02);
            EXPECT_FLOAT_EQ(s->pivot.x, static_cast<float>(spec.pivotX));
            EXPECT_FLOAT_EQ(s->pivot.y, static_cast<float>(1.0 - spec.pivotY));
            // Tiles, glows and shards are translucent by design, but every sprite has texels
            // that clearly show, save the veils translucent all over.
            if (!art::translucentByDesign(spec.name)) {
                EXPECT_GE(maxAlpha(store, *s), kClearlyShown) << "the sprite's region is empty";
            } else {
                EXPECT_GT(maxAlpha(store, *s), 0) << "the sprite's region is empty";
            }
        }
    }
}

// The platform atlas holds straight alpha: each texel is the atlas's premultiplied one
// divided by its alpha (within rounding), and fully transparent texels stay transparent.
TEST(SpriteSheet, TexelsAreTheAtlasPixelsInStraightAlpha) {
    test::TempDir cache;
    art::AtlasImage drawn = art::loadOrBuild(cache.path(), 1.0).atlas;
    KeepingStore store;
    auto sheet = SpriteSheet::load(cache.path(), 1.0, store);
    ASSERT_TRUE(sheet) << sheet.error();
    EXPECT_FALSE(sheet.value()->drawn()) << "the second start loads the cache";
    int halfTransparent = 0;
    for (const char* name : {"fx/wrap_glow", "board/hint_glow", "piece/base/3", "blocker/ice/1"}) {
        SCOPED_TRACE(name);
        const art::SpriteRect* r = drawn.find(name);
        const Sprite* s = sheet.value()->atlas().find(name);
        ASSERT_NE(r, nullptr);
        ASSERT_NE(s, nullptr);
        const Image& page = store.pages.at(s->texture);
        for (int y = 0; y < r->h; ++y) {
            for (int x = 0; x < r->w; ++x) {
                std::uint32_t p = drawn.spritePixel(*r, x, y);
                int a = static_cast<int>(p >> 24);
                const std::uint8_t* t = page.texel(s->region.x + x, s->region.y + y);
                ASSERT_EQ(t[3], a);
                if (a == 0) {
                    continue;
                }
                if (a < 200) {
                    ++halfTransparent;
                }
                int premultiplied[3] = {static_cast<int>((p >> 16) & 0xFF),
                                        static_cast<int>((p >> 8) & 0xFF),
                                        static_cast<int>(p & 0xFF)};
                for (int c = 0; c < 3; ++c) {
                    ASSERT_NEAR(t[c] * a / 255.0, premultiplied[c], 1.0)
                        << "channel " << c << " at " << x << "," << y;
                }
            }
        }
    }
    EXPECT_GT(halfTransparent, 100) << "the glows must exercise the conversion";
}

// An atlas of several pages becomes one texture a page: every sprite is found by its name on
// the texture of its own page, with that page's texels.
TEST(SpriteSheet, EverySpriteOfAManyPageAtlasLiesOnItsPagesTexture) {
    const art::AtlasImage image = art::buildAtlas(art::spriteCatalogue(), 1.0, 1024);
    ASSERT_GE(image.pages.size(), 2u);
    KeepingStore store;
    SpriteAtlas atlas;
    ASSERT_TRUE(addAtlasSprites(image, atlas, store));
    EXPECT_EQ(atlas.pageCount(), image.pages.size());
    EXPECT_EQ(store.pages.size(), image.pages.size());
    std::map<int, TextureId> textureOfPage;
    for (const art::SpriteSpec& spec : art::spriteCatalogue()) {
        SCOPED_TRACE(spec.name);
        const art::SpriteRect* r = image.find(spec.name);
        const Sprite* s = atlas.find(spec.name);
        ASSERT_NE(r, nullptr);
        ASSERT_NE(s, nullptr);
        auto [known, fresh] = textureOfPage.emplace(r->page, s->texture);
        EXPECT_EQ(known->second, s->texture) << "sprites of one page on two textures";
        const Image& page = store.pages.at(s->texture);
        const art::AtlasPage& drawn = image.pages[static_cast<size_t>(r->page)];
        ASSERT_EQ(page.width, drawn.width);
        ASSERT_EQ(page.height, drawn.height);
        EXPECT_EQ((RectI{r->x, r->y, r->w, r->h}), s->region);
        int differ = 0;
        for (int y = 0; y < r->h; ++y) {
            for (int x = 0; x < r->w; ++x) {
                differ += page.texel(s->region.x + x, s->region.y + y)[3] !=
                          image.spritePixel(*r, x, y) >> 24;
            }
        }
        EXPECT_EQ(differ, 0) << "texels of another picture";
    }
    EXPECT_EQ(textureOfPage.size(), image.pages.size()) << "pages share a texture";
}

TEST(SpriteSheet, DensityFollowsTheCameraInQuarterSteps) {
    struct Case {
        int width, height;
        double density;
    };
    for (Case c : {Case{540, 960, 1.0}, Case{270, 480, 0.5}, Case{1080, 1920, 2.0},
                   Case{720, 1280, 1.25}, Case{100, 180, 0.5}, Case{6000, 10000, 4.0}}) {
        Camera cam;
        cam.viewportWidth = c.width;
        cam.viewportHeight = c.height;
        // A tall screen shows 9 units across.
        cam.halfHeight = 9.0f * c.height / c.width / 2;
        EXPECT_DOUBLE_EQ(artDensity(cam), c.density) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace bonbon
