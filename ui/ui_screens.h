// Every interface screen of the game in one place, as the game controller holds them: the
// interface root (scaled to the camera), the dialog stack, the HUD, the money bar and the coin
// fly-in, one of each dialog (the controller may make more), and the touch order of the
// interface (the stack, then the money bar, then the HUD; the controller puts its loading cover
// before and the board or the map after).
#pragma once

#include "base/routine.h"
#include "platform/camera.h"
#include "platform/tween.h"
#include "platform/visual.h"
#include "ui/dialog_manager.h"
#include "ui/touch_chain.h"
#include "ui/ui_alerts.h"
#include "ui/ui_enter_level.h"
#include "ui/ui_kit.h"
#include "ui/ui_level.h"
#include "ui/ui_level_list.h"
#include "ui/ui_money.h"
#include "ui/ui_offer_dialogs.h"
#include "ui/ui_pause.h"
#include "ui/ui_price.h"
#include "ui/ui_result_dialogs.h"

namespace bonbon {

struct UiScreens {
    // The interface drawn over everything else of the scene.
    static constexpr int kSortingLayer = 10;

    // Builds every screen under a new root "ui" of `sceneRoot`. The dialogs, the money bar and
    // the fly-in run their routines on the game-wide `gameScheduler`, the HUD on the level
    // screen's `levelScheduler` (cleared with the level).
    UiScreens(Visual& sceneRoot, Tweens& tweens, Scheduler& gameScheduler,
              Scheduler& levelScheduler, const UiKit& kit);

    // Fits the root to the camera and lays out what hangs on the screen's edges.
    void layout(const Camera& camera);
    // Where the money bar sits (design pixels from the bottom edge, centred on x).
    Vec2 moneyAt{232, 84};

    Visual* root;
    DialogManager dm;
    UILevel hud;
    UIMoney money;
    UIGetCoin coins;
    UIEnterLevel enter;
    UIPause pause;
    UISuccess success;
    UIFailed failed;
    UIContinue continueOffer;
    UIWatchAd watchAd;
    UIAlert alert;
    UIAlert1 alert1;
    UINote note;
    UIPrice price;
    UILevelList levelList;
    TouchChain chain;
};

}  // namespace bonbon
