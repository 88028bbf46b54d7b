// The interface screens of `bonbon --ui`, in-process: every screen name builds in both
// languages with the dialog it names on top, and its main button closes it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/headless/file_asset_loader.h"
#include "platform/headless/headless_display.h"
#include "platform/scene.h"
#include "ui/ui_kit.h"
#include "ui/ui_showcase.h"

namespace bonbon {
namespace {

TEST(UiScreens, EveryScreenShowsItsDialogAndItsMainButtonClosesIt) {
    // Screen → the dialog on top and the button that closes it ("" : the HUD alone).
    const std::map<std::string, std::pair<std::string, std::string>> dialogs = {
        {"enter", {"UIEnterLevel", "UIEnterLevel.btnPlay"}},
        {"pause", {"UIPause", "UIPause.btnResume"}},
        {"success", {"UISuccess", "UISuccess.btnNext"}},
        {"failed", {"UIFailed", "UIFailed.btnRetry"}},
        {"continue", {"UIContinue", "UIContinue.close"}},
        {"watchad", {"UIWatchAd", "UIWatchAd.btnAd"}},
        {"alert", {"UIAlert", "UIAlert.close"}},
        {"alert1", {"UIAlert1", "UIAlert1.btnYes"}},
        {"note", {"UINote", "UINote.btnSend"}},
        {"price", {"UIPrice", "UIPrice.close"}},
        {"levellist", {"UILevelList", "UILevelList.close"}},
        {"adcard", {"AdLocal", "AdLocal.close"}}};
    FileAssetLoader loader(BONBON_SOURCE_DATA_DIR);
    for (const char* language : {"English", "Chinese"}) {
        for (const std::string& name : UiScene::names()) {
            Localization loc;
            ASSERT_TRUE(loc.reload(loader));
            loc.select(language);
            Scene scene;
            scene.fitScreen(540, 960);
            SpriteAtlas atlas;  // no pictures: the layout and the touches only
            UiScene ui(scene, atlas, loc, name);
            ui.advance(0.5, 0);
            ASSERT_NE(findWidget(scene.root, "UILevel"), nullptr);
            auto it = dialogs.find(name);
            if (it == dialogs.end()) {
                continue;
            }
            Visual* dialog = findWidget(scene.root, it->second.first);
            ASSERT_NE(dialog, nullptr) << name;
            EXPECT_TRUE(dialog->active()) << name;
            Visual* button = findWidget(scene.root, it->second.second);
            ASSERT_NE(button, nullptr) << name;
            Vec2 at = scene.camera.sceneToScreen(button->position().xy());
            ui.touch(0, at);
            ui.touch(1, at);
            for (int f = 0; f < 40; ++f) {
                ui.advance(1.0 / 60, 0);
            }
            EXPECT_FALSE(dialog->active()) << language << " " << name;
        }
    }
}

}  // namespace
}  // namespace bonbon
