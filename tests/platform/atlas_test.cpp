// The sprite atlas and Cairo pictures: premultiplied pixels arrive with straight alpha, and
// named regions keep their pictures when packed.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/cairo_image.h"
#include "platform/headless/headless_display.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sprite_atlas.h"
#include "tests/platform/sdl_fixture.h"

namespace bonbon {
namespace {

// Checks how pictures get from drawing code to textures, and how the window's command line is
// read. Cairo surfaces are converted to images with straight alpha; the atlas packs added images
// into pages on build, uploads them to a headless display, and hands out sprites by name. The
// atlas tests compare the page count with the display's live textures, so a leaked or missing
// upload shows up as a wrong count. Sprites can be looked up only after a build or an added page
// has succeeded.
TEST(CairoImage, PremultipliedPixelsBecomeStraightAlpha) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 2);
    cairo_t* cr = cairo_create(s);
    // SOURCE writes colour and alpha straight into the surface instead of blending them with what
    // is there.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 1.0, 0.5, 0.0, 0.5);  // half-transparent orange
    cairo_rectangle(cr, 0, 0, 2, 2);
    cairo_fill(cr);
    cairo_destroy(cr);
    Image img = imageFromCairo(s);
    // The surface goes before any pixel is read, so the image must hold its own copy.
    cairo_surface_destroy(s);
    ASSERT_EQ(img.width, 4);
    // Cairo stores this orange premultiplied, as about red 128, green 64, alpha 128. Dividing by
    // alpha gives red 128 × 255 / 128 = 255 and green about 127.5, hence the tolerance of 1.
    // Channels come out in the order red, green, blue, alpha.
    const std::uint8_t* t = img.texel(0, 0);
    EXPECT_EQ(t[0], 255);
    EXPECT_NEAR(t[1], 128, 1);
    EXPECT_EQ(t[2], 0);
    EXPECT_NEAR(t[3], 128, 1);
    // This texel lies outside the 2 × 2 rectangle, so its alpha is 0 and the conversion has
    // nothing to divide by.
    const std::uint8_t* empty = img.texel(3, 1);
    EXPECT_EQ(empty[3], 0);
    EXPECT_EQ(imageFromCairo(nullptr).width, 0);
}

// A picture packed elsewhere (the drawn art) becomes one page shared by its sprites; regions
// outside it are refused whole, and building again replaces the added page.
TEST(SpriteAtlas, AddedPageIsSharedByItsSprites) {
    HeadlessDisplay display;
    SpriteAtlas atlas;
    // With no picture added, build still makes one page, which holds kWhite. The counts below
    // start from that one.
    ASSERT_TRUE(atlas.build(display));
    Image page(64, 32);
    std::vector<Sprite> sprites = {
        Sprite{"left", 0, RectI{0, 0, 32, 32}, 50, {0.5f, 0.25f}},
        Sprite{"right", 0, RectI{32, 0, 32, 32}, 50, {0.5f, 0.5f}},
    };
    // The region ends at x = 40 + 32 = 72 and y = 10 + 32 = 42, beyond the 64 × 32 page on both
    // sides.
    Status outside =
        atlas.addPage(display, page, {Sprite{"late", 0, RectI{40, 10, 32, 32}, 50, {0.5f, 0.5f}}});
    ASSERT_FALSE(outside);
    EXPECT_NE(outside.error().find("'late'"), std::string::npos) << outside.error();
    EXPECT_EQ(display.liveTextures(), 1u) << "nothing uploaded for a refused page";

    ASSERT_TRUE(atlas.addPage(display, page, sprites));
    const Sprite* left = atlas.find("left");
    const Sprite* right = atlas.find("right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The upload supplies the texture id, so both sprites carry the same one, different from that
    // of the page with kWhite.
    EXPECT_NE(left->texture, 0u);
    EXPECT_EQ(left->texture, right->texture);
    EXPECT_NE(left->texture, atlas.find(SpriteAtlas::kWhite)->texture);
    EXPECT_EQ(left->region, (RectI{0, 0, 32, 32}));
    EXPECT_FLOAT_EQ(left->pivot.y, 0.25f);
    EXPECT_EQ(atlas.pageCount(), 2u);
    EXPECT_EQ(display.liveTextures(), 2u);

    // left and right are not used past this point, since the rebuild drops their page.
    ASSERT_TRUE(atlas.build(display));
    EXPECT_EQ(atlas.pageCount(), 1u);
    EXPECT_EQ(display.liveTextures(), 1u);
}

TEST(SpriteAtlas, PacksNamedRegionsWithoutOverlap) {
    HeadlessDisplay display;
    SpriteAtlas atlas;
    for (int i = 0; i < 40; ++i) {
        // Widths run from 20 to 20 + 39 × 3 = 137, each below the page size of 256, but together
        // too much for one page.
        atlas.add(fmt::format("s{}", i), test::solid(20 + i * 3, 1, 2, 3));
    }
    ASSERT_TRUE(atlas.build(display, 256));
    EXPECT_GT(atlas.pageCount(), 1u);
    EXPECT_EQ(display.liveTextures(), atlas.pageCount());
    std::vector<const Sprite*> all;
    for (int i = 0; i < 40; ++i) {
        const Sprite* s = atlas.find(fmt::format("s{}", i));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->region.w, 20 + i * 3);
        EXPECT_LE(s->region.x + s->region.w, 256);
        all.push_back(s);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const RectI& a = all[i]->region;
            const RectI& b = all[j]->region;
            // Two regions are apart if they are on different textures or if one ends at or before
            // the other's start on either axis. Touching edges are allowed: x 0 with width 20 and
            // x 20 do not overlap.
            bool apart = all[i]->texture != all[j]->texture || a.x + a.w <= b.x ||
                         b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    EXPECT_NE(atlas.find(SpriteAtlas::kWhite), nullptr);
    EXPECT_EQ(atlas.find("missing"), nullptr);
    // 300 is wider than a 256 page, so no number of pages can help; build fails and its error
    // names the picture.
    atlas.add("huge", test::solid(300, 0, 0, 0));
    Status s = atlas.build(display, 256);
    ASSERT_FALSE(s);
    EXPECT_NE(s.error().find("huge"), std::string::npos);
}

TEST(SdlOptions, ReadsTheScreenshotArguments) {
    std::vector<std::string> rest;
    const char* argv[] = {"bonbon", "--screenshot", "/tmp/x.png", "--frames", "30",
                          "--size", "300x400",      "--level",    "3"};
    auto o = SdlOptions::parse(9, const_cast<char**>(argv), &rest);
    ASSERT_TRUE(o) << o.error();
    EXPECT_EQ(o.value().screenshot, "/tmp/x.png");
    EXPECT_EQ(o.value().frames, 30);
    EXPECT_EQ(o.value().width, 300);
    EXPECT_EQ(o.value().height, 400);
    // Arguments that parse does not know are passed on in order, without the program name, when a
    // rest list is given. With nullptr instead, as below, an unknown argument is an error.
    EXPECT_EQ(rest, (std::vector<std::string>{"--level", "3"}));

    struct Bad {
        std::vector<const char*> args;
        const char* message;
    } bad[] = {
        {{"x", "--frames", "0", "--screenshot", "a.png"},
         "--frames needs a positive number, got '0'"},
        {{"x", "--frames", "5"}, "--frames is only used with --screenshot"},
        {{"x", "--size", "10x10"}, "--size needs WIDTHxHEIGHT (64 to 16384), got '10x10'"},
        {{"x", "--screenshot"}, "--screenshot needs a file name"},
        {{"x", "--what"}, "unknown argument '--what'"},
    };
    for (auto& b : bad) {
        // These arrays have no closing null pointer, unlike the argv of main, so parse has to go
        // by the count.
        auto r = SdlOptions::parse(static_cast<int>(b.args.size()),
                                   const_cast<char**>(b.args.data()), nullptr);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), b.message);
    }
    const char* one[] = {"x", "--screenshot", "a.png"};
    // Without --frames, a screenshot is taken after one frame.
    EXPECT_EQ(SdlOptions::parse(3, const_cast<char**>(one), nullptr).value().frames, 1);
}

}  // namespace
}  // namespace bonbon
