// bonbon: the game window. Until the game screens exist it shows a demo scene of the platform
// layer: a background, candies on tiles, texts in both languages, tweens and a spark burst.
#include <fmt/format.h>

#include "apps/bonbon/demo_art.h"
#include "base/log.h"
#include "platform/hit_test.h"
#include "platform/localization.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_asset_loader.h"
#include "platform/sprite_atlas.h"

namespace {

using namespace bonbon;

constexpr int kColumns = 6;
constexpr float kCell = 0.97499996f;

void buildScene(Scene& scene, const SpriteAtlas& atlas, Localization& loc) {
    scene.clearColor = Color::rgba8(30, 30, 50);
    Visual& bg = scene.root.createChild("bg");
    bg.setSprite(atlas.find("bg"));
    bg.setLocalPosition({0, 0, 10});
    scene.screen.fitBg(bg);

    Visual& board = scene.root.createChild("board");
    board.setLocalPosition({-kCell * kColumns / 2, -2.5f, 0});
    for (int col = 0; col < kColumns; ++col) {
        for (int row = 0; row < 3; ++row) {
            Vec3 centre{(col + 0.5f) * kCell, (row + 0.5f) * kCell, 0};
            Visual& tile = board.createChild(fmt::format("tile_{0}_{1}", col, row));
            tile.setSprite(atlas.find("tile"));
            tile.setLocalPosition({centre.x, centre.y, 0.5f});
            tile.setScale({kCell, kCell});
            Visual& candy = board.createChild(fmt::format("candy_{0}_{1}", col, row));
            candy.setSprite(atlas.find("candy" + std::to_string((col + row * 2) % 6)));
            candy.setLocalPosition({centre.x, centre.y, -0.01f});
            candy.setTouchable(true);
            if (row == 2) {
                // Breathing candies on the top row, a quarter cycle apart.
                scene.tweens.scale(candy, {1.15f, 1.15f}, 0.6f)
                    .delay(0.15f * col)
                    .ease(Ease::InOutSine)
                    .loops(-1);
            }
        }
    }

    Visual& title = scene.root.createChild("title");
    title.setLocalPosition({0, 4.5f, -1});
    title.setText("Bonbon Trail", TextStyle{0.9f, Color::rgba8(120, 30, 90), TextAlign::Center});
    Visual& quit = scene.root.createChild("quit");
    quit.setLocalPosition({0, 3.4f, -1});
    loc.setTerm(quit, "Sure to quit game");
    quit.text()->style = TextStyle{0.45f, Color::white(), TextAlign::Center};
    Visual& chinese = scene.root.createChild("chinese");
    chinese.setLocalPosition({0, 2.6f, -1});
    chinese.setText("糖果小径 第1关",
                    TextStyle{0.5f, Color::rgba8(40, 40, 110), TextAlign::Center});

    Visual& mover = scene.root.createChild("mover");
    mover.setSprite(atlas.find("candy4"));
    mover.setLocalPosition({-3.5f, -4.5f, -0.5f});
    scene.tweens.move(mover, {3.5f, -4.5f, -0.5f}, 2.0f).ease(Ease::InOutSine).loops(-1);
    Trail trail;
    trail.startWidth = 0.5f;
    trail.time = 0.4f;
    trail.color = Color::rgba8(255, 255, 255, 160);
    mover.setTrail(trail);

    ParticleSettings sparks;
    sparks.sprite = atlas.find("spark");
    sparks.count = 24;
    sparks.startLifetime = 1.2f;
    Visual& burst = scene.root.createChild("burst");
    burst.setLocalPosition({0, 0.5f, -2});
    burst.setParticles(sparks, 7).play();
}

}  // namespace

int main(int argc, char** argv) {
    auto options = SdlOptions::parse(argc, argv, nullptr);
    if (!options) {
        fmt::print(stderr, "bonbon: {}\n", options.error());
        return 2;
    }
    auto created = SdlApp::create(options.value());
    if (!created) {
        fmt::print(stderr, "bonbon: {}\n", created.error());
        return 1;
    }
    SdlApp& app = *created.value();
    SdlAssetLoader loader(paths::dataDir(options.value().dataDir));
    Localization loc;
    if (Status s = loc.reload(loader); !s) {
        log::error("{0}", s.error());
    }
    loc.select(Localization::kEnglish);

    SpriteAtlas atlas;
    demo::drawDemoArt(atlas);
    if (Status s = atlas.build(app.display()); !s) {
        fmt::print(stderr, "bonbon: {}\n", s.error());
        return 1;
    }
    Scene scene;
    loc.attach(scene.root);
    RectI area = app.display().gameArea();
    scene.fitScreen(area.w, area.h);
    buildScene(scene, atlas, loc);
    app.setScene(&scene);

    return app.run([&](const FrameTime&, Input& input) {
        // The background covers the view at every size.
        if (Visual* bg = scene.root.findChild("bg"); bg != nullptr && scene.resized) {
            scene.screen.fitBg(*bg);
        }
        for (const TouchEvent& e : input.events()) {
            if (e.phase != TouchPhase::Down) {
                continue;
            }
            if (Visual* hit = hitTest(scene.root, scene.camera.screenToScene(e.position))) {
                log::info("click {0}", hit->name());
                scene.tweens.shakeRotation(*hit, 0.4f, {0, 0, 20}, 20, 90, true);
            }
        }
        if (input.backPressed()) {
            // Switch the language on the back key in the demo; close the window to quit.
            loc.select(loc.selected() == Localization::kEnglish ? Localization::kChinese
                                                                : Localization::kEnglish);
        }
        if (input.quitRequested()) {
            app.quit();
        }
    });
}
