// A small interface world for the tests: a root in design pixels under a scene root that
// scales and moves it as the window's camera fitting does, tweens, the game-wide scheduler,
// the dialog stack, the HUD and a touch chain (stack, then HUD), stepped at 1/60 s frames;
// taps go through the chain as a finger's, at scene points.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/routine.h"
#include "platform/headless/file_asset_loader.h"
#include "platform/headless/headless_display.h"
#include "platform/localization.h"
#include "platform/sprite_atlas.h"
#include "platform/tween.h"
#include "platform/visual.h"
#include "ui/dialog_manager.h"
#include "ui/digit_text.h"
#include "ui/touch_chain.h"
#include "ui/ui_alerts.h"
#include "ui/ui_enter_level.h"
#include "ui/ui_level.h"
#include "ui/ui_offer_dialogs.h"
#include "ui/ui_pause.h"
#include "ui/ui_price.h"
#include "ui/ui_result_dialogs.h"

namespace bonbon::test {

inline constexpr double kFrame = 1.0 / 60;

inline Visual* findNamed(Visual& root, std::string_view name) {
    return findWidget(root, name);
}

// The number a HUD widget shows in digit sprites, read left to right ("01:15").
inline std::string digits(const Visual* v) {
    return DigitText::shown(*v);
}

// A few sprites the tests tell apart by name (a tiny picture each).
inline const SpriteAtlas& testAtlas() {
    static HeadlessDisplay display;
    static SpriteAtlas atlas;
    if (atlas.size() == 0) {
        for (const char* name :
             {"white", "ui/star/open", "ui/star/closed", "ui/booster/chosen", "ui/booster/choose",
              "ui/music/on", "ui/music/off", "ui/sound/on", "ui/sound/off", "banner/combo/1",
              "banner/combo/3", "banner/zh/combo/1", "ui/mode/0", "ui/button/pink",
              "ui/button/pink_pressed", "ui/mode/3", "ui/goal/1"}) {
            atlas.add(name, Image(4, 4));
        }
        // The dialog backdrop's fade steps.
        for (int k = 1; k <= DialogManager::kBackdropSteps; ++k) {
            atlas.add("ui/backdrop/" + std::to_string(k), Image(4, 4));
        }
        // The HUD's digit glyphs in their drawn proportions (32 art pixels high, 60 a unit).
        for (const char* set : {"small", "big"}) {
            for (const char* colour : {"white", "gold"}) {
                for (const char* glyph :
                     {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "colon", "slash"}) {
                    atlas.add(std::string("font/hud/") + set + "/" + colour + "/" + glyph,
                              Image(24, 32), 60);
                }
            }
        }
        EXPECT_TRUE(atlas.build(display));
    }
    return atlas;
}

struct UiWorld {
    explicit UiWorld(Localization* loc = nullptr)
        : root(makeRoot(scene)),
          kit{&testAtlas(), loc},
          dm(root, tweens, scheduler, kit),
          hud(root, tweens, scheduler, kit) {
        chain.add(dm);
        chain.add(hud);
    }

    // Lets `seconds` of frames pass.
    void run(double seconds) {
        int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            tweens.update(kFrame);
            scheduler.advance(kFrame);
            hud.update(kFrame);
        }
    }
    // A finger's tap at the centre of the widget `name`; returns who took it (null: nobody,
    // the touch went to the board).
    TouchReceiver* tap(std::string_view name) {
        Visual* v = findNamed(root, name);
        EXPECT_NE(v, nullptr) << name;
        return v != nullptr ? tapAt(v->position().xy()) : nullptr;
    }
    TouchReceiver* tapAt(Vec2 p) {
        TouchReceiver* r = chain.dispatch(TouchStep::Down, p);
        chain.dispatch(TouchStep::Up, p);
        return r;
    }

    // The interface root at 9 units across 720 design pixels, off the scene's origin.
    static Visual& makeRoot(Visual& scene) {
        Visual& r = scene.createChild("ui");
        r.setScale({9.0f / 720, 9.0f / 720});
        r.setLocalPosition({0.5f, -0.25f, 0});
        return r;
    }
    Visual scene{"scene"};
    Visual& root;
    Tweens tweens;
    Scheduler scheduler;
    UiKit kit;
    DialogManager dm;
    UILevel hud;
    TouchChain chain;
};

// One of every level dialog, on `dm`'s stack.
struct AllDialogs {
    explicit AllDialogs(DialogManager& dm)
        : enter(dm),
          pause(dm),
          won(dm),
          lost(dm),
          offer(dm),
          ad(dm),
          alert(dm),
          notice(dm),
          note(dm),
          prices(dm) {}
    UIEnterLevel enter;
    UIPause pause;
    UISuccess won;
    UIFailed lost;
    UIContinue offer;
    UIWatchAd ad;
    UIAlert alert;
    UIAlert1 notice;
    UINote note;
    UIPrice prices;
};

// The game's text tables from the source tree.
inline Localization loadTables() {
    Localization loc;
    FileAssetLoader loader(BONBON_SOURCE_DATA_DIR);
    EXPECT_TRUE(loc.reload(loader));
    return loc;
}

}  // namespace bonbon::test
