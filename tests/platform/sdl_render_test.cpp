// What the player sees: pixels of small scenes drawn by the window's software renderer.
#include <SDL_image.h>

#include <filesystem>

#include "platform/sdl/sdl_text.h"
#include "platform/visual_pool.h"
#include "tests/platform/sdl_fixture.h"

namespace bonbon::test {
namespace {

constexpr Rgb kBlack{0, 0, 0};

TEST_F(SdlSceneTest, ScreenshotShowsSpritesWhereTheCameraPutsThem) {
    Visual& root = scene_->root;
    add(root, "red", "red", {0, 0, 0});
    add(root, "blue", "blue", {2, 3, 0});
    // Nearer (negative z) covers farther whatever the order in the tree.
    add(root, "greenFront", "green", {-3, -3, -1});
    add(root, "redBehind", "red", {-3, -3, 0});
    Visual& tinted = add(root, "tinted", "white", {3, -5, 0});
    tinted.setColor({0, 0, 1, 0.5f});
    Visual& scaled = add(root, "scaled", "white", {-2, 5, 0});
    scaled.setScale({3, 1});
    Visual& hidden = add(root, "hidden", "white", {2, -2, 0});
    hidden.setActive(false);

    Image img = frame();
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    EXPECT_EQ(probe(img, 0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(probe(img, 2, 3), (Rgb{0, 0, 255}));
    EXPECT_EQ(probe(img, -3, -3), (Rgb{0, 255, 0}));
    EXPECT_EQ(probe(img, 3, -5), (Rgb{0, 0, 128}));
    EXPECT_EQ(probe(img, -3.3f, 5), (Rgb{255, 255, 255}));  // inside the stretched sprite
    EXPECT_EQ(probe(img, -4, 5), kBlack);                   // past its end
    EXPECT_EQ(probe(img, 2, -2), kBlack);
    EXPECT_EQ(probe(img, 0.8f, 0), kBlack);  // just beside the red square

    // The PNG file holds the same pixels.
    auto path = std::filesystem::temp_directory_path() / "bonbon_platform_shot.png";
    ASSERT_TRUE(app_->display().screenshot(path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    auto [px, py] = pixelOf(2, 3);
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + py * rgba->pitch;
    EXPECT_EQ((Rgb{row[px * 4], row[px * 4 + 1], row[px * 4 + 2]}), (Rgb{0, 0, 255}));
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);
}

// Sprites that meet at a half pixel (as board tiles 58.5 pixels wide do) leave no gap
// between them: a row of 9.5-pixel squares covers every pixel from its first to its last.
TEST_F(SdlSceneTest, SpritesMeetingAtAHalfPixelLeaveNoGap) {
    Visual& root = scene_->root;
    constexpr int kCount = 6;
    constexpr float kSide = 0.95f;
    for (int i = 0; i < kCount; ++i) {
        Visual& v = add(root, "tile", "white", {-3 + kSide * static_cast<float>(i), 0, 0});
        v.setScale({kSide, kSide});
    }
    const Image img = frame();
    const auto [left, row] = pixelOf(-3 - kSide / 2 + 0.05f, 0);
    const auto [right, unused] = pixelOf(-3 + kSide * (kCount - 1) + kSide / 2 - 0.05f, 0);
    for (int x = left; x <= right; ++x) {
        EXPECT_EQ(at(img, x, row), (Rgb{255, 255, 255})) << "pixel column " << x;
    }
}

TEST_F(SdlSceneTest, SortingLayersDrawAboveNearerVisualsOfLowerLayers) {
    Visual& low = scene_->root.createChild("low");
    Visual& high = scene_->root.createChild("high");
    high.setSortingLayer(1);
    add(high, "green", "green", {0, 0, 5});  // far, but in the higher layer
    add(low, "red", "red", {0, 0, -5});
    EXPECT_EQ(probe(frame(), 0, 0), (Rgb{0, 255, 0}));
}

// The board's mask: cleared blocks hide what moves under the masked layer, and nothing under
// it shows outside the mask's area; visuals outside the layer are not masked.
TEST_F(SdlSceneTest, MaskedLayerHidesWhatTheMaskSays) {
    Visual& maskLayer = scene_->root.createChild("maskLayer");
    maskLayer.setLocalPosition({-2, -1, 0});
    // 4 × 2 cells of 2 × 2 texels, addressed from the bottom-left; clear cell (1, 0) and (2, 1).
    AlphaImage image(8, 4, 255);
    image.fill(2, 0, 2, 2, 0);
    image.fill(4, 2, 2, 2, 0);
    maskLayer.setMask(image, {4, 2});
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 2; ++row) {
            add(maskLayer, "piece", "white", {col + 0.5f, row + 0.5f, 0});
        }
    }
    add(maskLayer, "above", "white", {0.5f, 3.5f, 0});  // outside the mask's area
    add(scene_->root, "free", "red", {3, 3, 0});        // not masked

    Image img = frame();
    // Scene x = -2 + col + 0.5, y = -1 + row + 0.5.
    EXPECT_EQ(probe(img, -1.5f, -0.5f), (Rgb{255, 255, 255}));  // (0, 0)
    EXPECT_EQ(probe(img, -0.5f, -0.5f), kBlack);                // (1, 0) cleared
    EXPECT_EQ(probe(img, 0.5f, -0.5f), (Rgb{255, 255, 255}));   // (2, 0)
    EXPECT_EQ(probe(img, 0.5f, 0.5f), kBlack);                  // (2, 1) cleared
    EXPECT_EQ(probe(img, 1.5f, 0.5f), (Rgb{255, 255, 255}));    // (3, 1)
    EXPECT_EQ(probe(img, -1.5f, 2.5f), kBlack);                 // above the mask's area
    EXPECT_EQ(probe(img, 3, 3), (Rgb{255, 0, 0}));
}

// Half-transparent pieces under a mask blend as they would unmasked (no dark fringes), and a
// half-transparent mask texel halves them again.
TEST_F(SdlSceneTest, MaskedTranslucentPiecesBlendLikeUnmaskedOnes) {
    scene_->clearColor = {0, 0, 1, 1};
    Visual& maskLayer = scene_->root.createChild("maskLayer");
    maskLayer.setLocalPosition({-2, -1, 0});
    AlphaImage image(2, 1, 255);
    image.at(1, 0) = 128;
    maskLayer.setMask(image, {4, 2});
    add(maskLayer, "masked", "red", {1, 1, 0}).setAlpha(0.5f);
    add(maskLayer, "halfMasked", "red", {3, 1, 0}).setAlpha(0.5f);
    add(scene_->root, "unmasked", "red", {2, 4, 0}).setAlpha(0.5f);
    Image img = frame();
    Rgb unmasked = probe(img, 2, 4);
    EXPECT_NEAR(unmasked.r, 128, 1);
    EXPECT_NEAR(unmasked.b, 127, 1);
    Rgb masked = probe(img, -1, 0);
    EXPECT_NEAR(masked.r, unmasked.r, 1);
    EXPECT_NEAR(masked.b, unmasked.b, 1);
    Rgb half = probe(img, 1, 0);
    EXPECT_NEAR(half.r, 64, 2);
    EXPECT_NEAR(half.b, 191, 2);
}

TEST_F(SdlSceneTest, TextRendersInBothLanguages) {
    auto inkIn = [](const Image& img, int y0, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < img.width; ++x) {
                Rgb c = at(img, x, y);
                ink += (c.r + c.g + c.b) > 200 ? 1 : 0;
            }
        }
        return ink;
    };
    Visual& english = scene_->root.createChild("english");
    english.setLocalPosition({0, 4, 0});
    english.setText("Moves", TextStyle{1.5f, Color::white(), TextAlign::Center});
    Visual& chinese = scene_->root.createChild("chinese");
    chinese.setLocalPosition({0, -4, 0});
    chinese.setText("步数", TextStyle{1.5f, Color::white(), TextAlign::Center});
    Image img = frame();
    int ey = pixelOf(0, 4).second;
    int cy = pixelOf(0, -4).second;
    int englishInk = inkIn(img, ey - 8, ey + 8);
    int chineseInk = inkIn(img, cy - 8, cy + 8);
    EXPECT_GT(englishInk, 40);
    EXPECT_GT(chineseInk, 40);
    EXPECT_EQ(inkIn(img, 0, 20), 0);

    // The Chinese face draws the characters; DejaVu Sans has no glyphs for them.
    EXPECT_TRUE(hasCjk("步数"));
    EXPECT_FALSE(hasCjk("Moves 12"));
    chinese.text()->style.face = FontFace::Sans;
    Image boxes = frame();
    EXPECT_NE(inkIn(boxes, cy - 8, cy + 8), chineseInk);
}

TEST_F(SdlSceneTest, AnIdleSceneDrawsNothingNew) {
    add(scene_->root, "red", "red", {0, 0, 0});
    frame();
    std::uint64_t drawn = app_->display().framesDrawn();
    frame();
    frame();
    EXPECT_EQ(app_->display().framesDrawn(), drawn);
    Visual* red = scene_->root.findChild("red");
    red->setLocalPosition({1, 0, 0});
    app_->step([](const FrameTime&, Input&) {}, kFixedFrameSeconds);
    EXPECT_GT(app_->display().framesDrawn(), drawn);
}

// A frame where a few sprites changed redraws only around them, and shows the same picture a
// whole redraw would.
TEST_F(SdlSceneTest, AFewChangedSpritesRedrawOnlyWhereTheyChanged) {
    for (int i = 0; i < 6; ++i) {
        add(scene_->root, "tile", i % 2 ? "blue" : "green", {-3.0f + i, -4, 0.1f});
    }
    Visual& moving = add(scene_->root, "red", "red", {0, 3, 0});
    moving.setScale({1.5f, 1.5f});
    frame();
    const std::uint64_t partly = app_->display().framesPartlyDrawn();
    moving.setLocalPosition({0.5f, 3.3f, 0});
    moving.setRotation(30);
    const Image part = frame();
    EXPECT_EQ(app_->display().framesPartlyDrawn(), partly + 1);
    app_->display().invalidate();
    const Image whole = frame();
    EXPECT_EQ(app_->display().framesPartlyDrawn(), partly + 1);
    ASSERT_EQ(part.rgba.size(), whole.rgba.size());
    int worst = 0;
    for (std::size_t i = 0; i < part.rgba.size(); ++i) {
        worst = std::max(worst, std::abs(part.rgba[i] - whole.rgba[i]));
    }
    EXPECT_LE(worst, 2);
    EXPECT_EQ(probe(part, 0.5f, 3.3f), (Rgb{255, 0, 0}));
    EXPECT_EQ(probe(part, 0, 2.45f), probe(whole, 0, 2.45f));
    // A new sprite changes the frame's shape: drawn whole.
    add(scene_->root, "white", "white", {2, 2, 0});
    frame();
    EXPECT_EQ(app_->display().framesPartlyDrawn(), partly + 1);
}

// The first items drawn as in the last frame (a board of tiles under what moves) are laid down
// as one kept picture, which shows what drawing each of them shows; a changed or removed tile
// is drawn anew.
TEST_F(SdlSceneTest, TheKeptGroundShowsWhatDrawingEveryItemShows) {
    std::vector<Visual*> tiles;
    for (int i = 0; i < 40; ++i) {
        Visual& t = add(scene_->root, "tile", i % 3 ? "blue" : "green",
                        {-4.0f + static_cast<float>(i % 8), -4.0f + static_cast<float>(i / 8), 1});
        t.setScale({0.95f, 0.95f});
        tiles.push_back(&t);
    }
    Visual& moving = add(scene_->root, "red", "red", {0, 3, 0});
    Visual& blinking = add(scene_->root, "white", "white", {3, 5, 0});
    SdlDisplay& display = app_->display();
    // Each frame the red square moves and the white one comes or goes (a whole redraw).
    int step = 0;
    auto next = [&] {
        ++step;
        moving.setLocalPosition({0.3f * static_cast<float>(step % 7) - 1, -2.5f, 0});
        blinking.setActive(step % 2 == 0);
        return frame();
    };
    auto same = [&](const Image& kept) {
        display.invalidate();  // drawn item by item
        const Image whole = frame();
        EXPECT_EQ(kept.rgba, whole.rgba) << "frame " << step;
    };
    next();
    next();  // the ground is kept here...
    std::uint64_t onGround = display.framesOnGround();
    next();  // ...and laid down from here on
    same(next());
    EXPECT_EQ(display.framesOnGround(), onGround + 2);
    // A tile changes: the ground no longer holds, and is kept anew from the frame after.
    next();
    tiles[5]->setColor({1, 0.5f, 0.5f, 1});
    onGround = display.framesOnGround();
    same(next());
    EXPECT_EQ(display.framesOnGround(), onGround);
    tiles[20]->setActive(false);
    next();
    next();
    same(next());
    EXPECT_EQ(display.framesOnGround(), onGround + 1);
}

// A wide window shows the game in a centred 3:4 area with black bars; the camera is refitted.
TEST_F(SdlSceneTest, ResizeRefitsTheCameraAndLetterboxesWideWindows) {
    add(scene_->root, "red", "red", {0, 0, 0});
    SDL_SetWindowSize(app_->window(), 200, 150);
    Image img = frame();
    EXPECT_TRUE(scene_->resized);
    ASSERT_EQ(img.width, 200);
    ASSERT_EQ(img.height, 150);
    RectI area = app_->display().gameArea();
    EXPECT_EQ(area.w, 112);
    EXPECT_EQ(area.x, 44);
    EXPECT_FLOAT_EQ(scene_->screen.cameraHeight, 16.0f);
    EXPECT_NEAR(scene_->screen.cameraWidth, 16.0f * 112 / 150, 1e-4);
    EXPECT_EQ(at(img, 100, 75), (Rgb{255, 0, 0}));  // the red square at the centre
    scene_->clearColor = {0, 0, 1, 1};
    img = frame();
    EXPECT_FALSE(scene_->resized);
    EXPECT_EQ(at(img, 10, 75), kBlack);            // bar
    EXPECT_EQ(at(img, 50, 10), (Rgb{0, 0, 255}));  // game area background
}

// 10,000 spawns and despawns with drawing and a resize in between: AddressSanitizer's leak
// check (this test runs in its own process) finds whatever is not given back.
TEST_F(SdlSceneTest, SpawnDespawnCyclesAndAResizeLeakNothing) {
    auto proto = std::make_unique<Visual>("piece");
    proto->setSprite(sprite("green"));
    proto->createChild("main").setText("7");
    PoolTemplate piece = scene_->pool.registerTemplate("piece", std::move(proto));
    scene_->pool.preload(piece, 20);
    Visual& layer = scene_->root.createChild("layer");
    for (int i = 0; i < 10000; ++i) {
        Visual* v = scene_->pool.spawn(piece, layer);
        v->setLocalPosition({static_cast<float>(i % 9) - 4, static_cast<float>(i % 16) - 8, 0});
        scene_->tweens.move(*v, {0, 0, 0}, 0.5f);
        layer.createChild("glow").setParent(*v);
        if (i % 3 == 0) {
            scene_->pool.despawn(v, 0.05);
        } else {
            scene_->pool.despawn(v);
        }
        scene_->update(kFixedFrameSeconds);
        if (i % 500 == 0) {
            frame();
        }
        if (i == 5000) {
            SDL_SetWindowSize(app_->window(), 120, 200);
        }
    }
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_EQ(layer.childCount(), 0u);
    // A delayed despawn comes back after 3 frames, so a few more than preloaded are made.
    EXPECT_LE(scene_->pool.created(piece), 24u);
    EXPECT_EQ(scene_->tweens.active(), 0u);
}

}  // namespace
}  // namespace bonbon::test
