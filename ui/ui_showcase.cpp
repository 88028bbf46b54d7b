/*
 * Shows one interface screen, chosen by name, over a sample board with no game running behind it.
 * The constructor gives the HUD fixed values, opens the named dialog, lets otherwise idle buttons
 * pop the dialog stack and then fits everything to the camera. From then on touches go to the
 * advert card or the touch chain, and advance moves the list, the HUD, the routines and the card.
 * All of this state lives in Parts, where a single scheduler stands in for both the game-wide and
 * the level one.
 */
#include "ui/ui_showcase.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/log.h"
#include "ui/dialog_manager.h"
#include "ui/touch_chain.h"
#include "ui/ui_ad_card.h"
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
#include "ui/ui_screens.h"
#include "ui/ui_terms.h"

namespace bonbon {

namespace {

constexpr float kCell = 0.97499996f;
constexpr int kBoardSize = 9;

// The level of the sample screens.
constexpr int kLevel = 42;
// The sample scores are set against these: 1720 passes the first only, 4980 passes all three.
constexpr std::array<int, 3> kStarScores{1500, 3000, 4500};

// Stands for the game controller behind the entry dialog: boosters 0 and 1 open and always
// paid for; Play closes the dialog.
struct EnterStandIn : UIEnterLevelDelegate {
    // Must be set before the dialog can be played, because onTouchPlay uses it without a check.
    DialogManager* dm = nullptr;
    bool UIEnterLevel_useProp(int) override { return true; }
    void UIEnterLevel_cancelProp(int) override {}
    void onTouchPlay(int) override { dm->pop(); }
    bool openSpec(int i) override { return i < 2; }
};

}  // namespace

// Owns the screens and gives them short names. The references point into its own `ui`, so a copy
// would still refer to the original's screens. The scheduler is declared before `ui` because the
// screens receive it while being built, and it also outlives them on destruction.
struct UiScene::Parts {
    Parts(Visual& sceneRoot, Tweens& tweens, const UiKit& kit)
        : ui(sceneRoot, tweens, scheduler, scheduler, kit),
          dm(ui.dm),
          hud(ui.hud),
          money(ui.money),
          coins(ui.coins),
          enter(ui.enter),
          pause(ui.pause),
          success(ui.success),
          failed(ui.failed),
          offer(ui.continueOffer),
          watchAd(ui.watchAd),
          alert(ui.alert),
          alert1(ui.alert1),
          note(ui.note),
          price(ui.price),
          list(ui.levelList),
          chain(ui.chain) {}
    Scheduler scheduler;
    UiScreens ui;
    DialogManager& dm;
    UILevel& hud;
    UIMoney& money;
    UIGetCoin& coins;
    UIEnterLevel& enter;
    UIPause& pause;
    UISuccess& success;
    UIFailed& failed;
    UIContinue& offer;
    UIWatchAd& watchAd;
    UIAlert& alert;
    UIAlert1& alert1;
    UINote& note;
    UIPrice& price;
    UILevelList& list;
    TouchChain& chain;
    EnterStandIn enterDelegate;
    // The house advert over the level ("adcard"), first in the touch order.
    std::unique_ptr<AdLocal> adCard;
    // True from a Down the card took until the next step that is not a Down.
    bool adHoldsTouch = false;
    // Seconds gathered towards the next churn step; the remainder carries over.
    double churnClock = 0;
    int churnStep = 0;
    int churnFrames = 0;
    Visual* board = nullptr;
    Visual* background = nullptr;
};

// Built on the first call and kept, so the reference stays valid. A new screen needs an entry here
// and a branch in the constructor; a name with no branch shows the plain HUD with no dialog.
const std::vector<std::string>& UiScene::names() {
    static const std::vector<std::string> all = {
        "hud-moves", "hud-time",  "hud-ice",  "hud-drop", "hud-order", "enter",  "pause",
        "success",   "failed",    "continue", "watchad",  "alert",     "alert1", "note",
        "price",     "levellist", "coins",    "pressed",  "adcard"};
    return all;
}

UiScene::UiScene(Scene& scene, const SpriteAtlas& atlas, Localization& loc, const std::string& name)
    : scene_(&scene), loc_(&loc) {
    scene.clearColor = Color::rgba8(30, 20, 40);
    buildBoard(atlas);
    UiKit kit{&atlas, &loc};
    parts_ = std::make_unique<Parts>(scene.root, scene.tweens, kit);
    Parts& p = *parts_;
    bool chinese = loc.selected() == Localization::kChinese;
    std::string levelName =
        chinese ? fmt::format("第{0}关", kLevel) : fmt::format("Level {0}", kLevel);

    // The HUD as a level start leaves it, then some play.
    UILevel& hud = p.hud;
    hud.reset();
    hud.setScore(0);
    hud.setStarScores({kStarScores.begin(), kStarScores.end()});
    hud.setLevelName(levelName);
    for (int i = 0; i < 3; ++i) {
        // Props 0 and 1 are open and 2 is not; their counts are 3, 2 and 1.
        hud.openProp(i < 2, i);
        hud.setPropCount(i, 3 - i);
    }
    int mode = 0;
    if (name == "hud-time") {
        mode = 3;
        hud.setMode(1);
        hud.setTime(75);
        hud.initTargetScore(kStarScores[0]);
        hud.setScore(2350);
    } else if (name == "hud-ice") {
        mode = 1;
        hud.setLastMove(14);
        hud.initTargetCollect({36}, {"ui/goal/16"}, 1);
        hud.updateTargetCollect({21}, {36});
        hud.setScore(5120);
    } else if (name == "hud-drop") {
        mode = 2;
        hud.setLastMove(9);
        hud.initTargetCollect({2, 2}, {"ui/goal/17", "ui/goal/18"}, 1);
        hud.updateTargetCollect({2, 1}, {2, 2});
        hud.setScore(3900);
        hud.propTipOn(0);
    } else if (name == "hud-order") {
        mode = 4;
        hud.setLastMove(22);
        // The lists run in parallel: entry n of the amounts, sprites and later counts belongs to
        // one goal. In the update below, the second goal's 12 equals its total of 12, so the
        // sample includes a goal at its full count.
        hud.initTargetCollect({30, 12, 8, 4}, {"ui/goal/1", "ui/goal/4", "ui/goal/7", "ui/goal/13"},
                              1);
        hud.updateTargetCollect({12, 12, 3, 1}, {30, 12, 8, 4});
        hud.setScore(8800);
        hud.enco("banner/combo/2");
    } else {
        hud.setMode(0);
        hud.setLastMove(18);
        hud.initTargetScore(kStarScores[0]);
        // Every dialog screen also comes through here, so the HUD behind the success dialog shows
        // the same 4980 as the dialog.
        hud.setScore(name == "hud-moves" ? 1720 : 4980);
    }
    // The bar as it stands after that play.
    hud.update(10);
    p.money.setMoney(1250, false);
    p.money.levelMode();
    // The price list and the entry dialog get the same three booster prices, so the two screens
    // agree.
    p.price.setData({20, 30, 40}, {10, 10, 40});
    p.enter.setPrices({20, 30, 40});

    // The dialog asked for, filled as the game controller fills it.
    if (name == "enter") {
        // The delegate is wired before the dialog is filled and a booster touched, so that it is
        // there for whatever the dialog asks.
        p.enterDelegate.dm = &p.dm;
        p.enter.del = &p.enterDelegate;
        // Level indexes count from 0 while names count from 1: index 41 goes with "Level 42".
        p.enter.setData(2, chinese ? "在18步内得到1500分" : "Score 1500 points in 18 moves", mode,
                        kLevel - 1, levelName);
        p.enter.onTouchSpec(*p.enter.btnUse[0]);
        p.dm.push(p.enter);
    } else if (name == "pressed") {
        // The pause dialog with Resume held down, beside the standing buttons.
        p.pause.setMusicOn(true);
        p.pause.setSoundOn(true);
        p.dm.push(p.pause);
        p.pause.btnResume->press();
    } else if (name == "pause") {
        p.pause.setMusicOn(true);
        p.pause.setSoundOn(false);
        p.dm.push(p.pause);
    } else if (name == "success") {
        p.success.setData(2, 4980, kLevel - 1, levelName);
        p.dm.push(p.success);
    } else if (name == "failed") {
        p.failed.setData(1320, kLevel - 1, levelName);
        p.failed.setReason(terms::kReasonMoveout);
        p.dm.push(p.failed);
    } else if (name == "continue") {
        p.offer.setData(terms::kMoreMoves, 30);
        p.dm.push(p.offer);
    } else if (name == "watchad") {
        p.watchAd.setReward(40);
        p.dm.push(p.watchAd);
    } else if (name == "alert") {
        p.alert.setData(terms::kSureToQuit, terms::kQuit, terms::kStay);
        p.dm.push(p.alert);
    } else if (name == "alert1") {
        p.alert1.setDataMoney(terms::kRating, terms::kGo, 400);
        p.dm.push(p.alert1);
    } else if (name == "note") {
        p.dm.push(p.note);
    } else if (name == "price") {
        p.dm.push(p.price);
    } else if (name == "levellist") {
        p.list.callbackSelectLevel = [](int i) { log::info("open level {0}", i + 1); };
        p.dm.push(p.list);
    } else if (name == "coins") {
        // The 40 coins flown in match the money's step from 1250 to 1290.
        p.coins.flow(40);
        p.money.setMoney(1290, true);
    } else if (name == "adcard") {
        // Made for this screen alone; elsewhere the pointer stays null, which is why touch and
        // advance test it.
        p.adCard = std::make_unique<AdLocal>(*p.ui.root, kit, scene.camera);
        p.adCard->showFullscreen([](AdChannel channel, bool skip) {
            log::info("advert done: {0}, skip {1}", adChannelName(channel), skip);
        });
    }
    // Every dialog's main buttons close it here (no game controller behind them).
    for (UIDialog* d : std::initializer_list<UIDialog*>{&p.enter, &p.success, &p.failed, &p.offer,
                                                        &p.watchAd, &p.alert, &p.alert1, &p.note}) {
        for (const auto& c : d->touches.controls()) {
            // Handlers a dialog already has are kept, and its close button is left to the dialog.
            // The lambda captures `this`, which is sound because UiScene cannot be copied and owns
            // these buttons through parts_.
            if (!c->onClick && c.get() != d->btnClose) {
                c->onClick = [this](ClickAble&) { parts_->dm.pop(); };
            }
        }
    }
    // The pause dialog is not in the list above; only its Resume button is given the closing
    // handler.
    p.pause.btnResume->onClick = [this](ClickAble&) { parts_->dm.pop(); };
    // Comes last, as it needs both the board and the screens in parts_ to exist.
    fit();
}

UiScene::~UiScene() = default;

void UiScene::buildBoard(const SpriteAtlas& atlas) {
    Visual& bg = scene_->root.createChild("background");
    bg.setSprite(atlas.find("ui/background"));
    Visual& board = scene_->root.createChild("board");
    // 9 cells of 0.975 make half about 4.39, so cell centres run from -3.9 to 3.9 around the
    // board's origin.
    float half = kBoardSize * kCell / 2;
    for (int c = 0; c < kBoardSize; ++c) {
        for (int r = 0; r < kBoardSize; ++r) {
            Vec3 at{-half + (c + 0.5f) * kCell, -half + (r + 0.5f) * kCell, 0};
            Visual& tile = board.createChild("tile");
            tile.setSprite(atlas.find((c + r) % 2 == 0 ? "board/tile" : "board/tile_alt"));
            tile.setLocalPosition(at);
            Visual& piece = board.createChild("piece");
            // A scrambled but fixed pattern of the six colours.
            unsigned h = static_cast<unsigned>(c * 73856093 ^ r * 19349663) * 2654435761u;
            // The shifted hash modulo 6 gives 0 to 5, and adding 1 selects pieces 1 to 6. It
            // depends on column and row alone, so each run draws the same board and screenshots
            // can be compared.
            piece.setSprite(atlas.find(fmt::format("piece/base/{0}", 1 + (h >> 16) % 6)));
            // Smaller z is nearer: pieces at -0.1 lie over tiles at 0, and the background at 1
            // lies behind both.
            piece.setLocalPosition({at.x, at.y, -0.1f});
        }
    }
}

void UiScene::fit() {
    Parts& p = *parts_;
    const Camera& cam = scene_->camera;
    if (Visual* bg = scene_->root.findChild("background")) {
        if (const Sprite* s = bg->sprite()) {
            Vec2 size = s->sizeInUnits();
            // Each axis is scaled on its own, so the picture may stretch but covers the view, with
            // 2% extra against gaps at the edges. A view 9 units wide over a sprite of 6 gives
            // 1.53.
            bg->setScale(
                {cam.visibleWidth() / size.x * 1.02f, cam.visibleHeight() / size.y * 1.02f});
        }
        bg->setLocalPosition({cam.position.x, cam.position.y, 1});
    }
    if (Visual* board = scene_->root.findChild("board")) {
        board->setLocalPosition({cam.position.x, cam.position.y - 0.35f, 0});
    }
    p.ui.layout(cam);
}

void UiScene::touch(int step, Vec2 screen) {
    Parts& p = *parts_;
    auto phase = static_cast<TouchStep>(step);
    Vec2 at = scene_->camera.screenToScene(screen);
    // The advert card holds a touch it took down until the touch ends, as the chain would.
    if (p.adCard && (p.adHoldsTouch || (phase == TouchStep::Down && p.adCard->takes(at)))) {
        // A Down starts the hold and any other step ends it, yet that last step still reaches the
        // card. So a finger pressed on the card and lifted outside it never touches the buttons
        // below.
        p.adHoldsTouch = phase == TouchStep::Down;
        p.adCard->touch(phase, at);
        return;
    }
    p.chain.dispatch(phase, at);
}

void UiScene::advance(double dt, float wheelSteps) {
    Parts& p = *parts_;
    // Done first, so the rest of the frame works with the new layout.
    if (scene_->resized) {
        fit();
    }
    p.list.frame(wheelSteps, 0);
    p.hud.update(dt);
    p.scheduler.advance(dt);
    if (p.adCard) {
        p.adCard->frame(dt);
    }
}

void UiScene::churn(double dt) {
    // Every 0.6 s the pause dialog opens or closes (its fade and its backdrop's), every 1.2 s a
    // reward flies in, every 10 frames the score rises.
    constexpr double kStep = 0.6;
    constexpr int kScoreFrames = 10;
    constexpr int kScoreStep = 37;
    Parts& p = *parts_;
    p.churnClock += dt;
    if (p.churnClock >= kStep) {
        // Subtracting instead of zeroing keeps the rhythm: 0.606 leaves 0.006. At most one step is
        // taken per call, so a very long frame is caught up over the following ones.
        p.churnClock -= kStep;
        ++p.churnStep;
        // Asks the stack instead of keeping a flag, so a tap that closed the dialog does not upset
        // the alternation.
        if (p.dm.isOpen(p.pause)) {
            p.dm.pop();
        } else {
            p.dm.push(p.pause);
        }
        if (p.churnStep % 2 == 0) {
            p.coins.flow(40);
        }
    }
    if (++p.churnFrames % kScoreFrames == 0) {
        int score = p.hud.score + kScoreStep;
        // Past the end of the bar the HUD starts over at 37, keeping the bar moving however long
        // the benchmark runs. reset comes before the star scores, as in the constructor.
        if (score > p.hud.scoreMax) {
            p.hud.reset();
            p.hud.setStarScores({kStarScores.begin(), kStarScores.end()});
            score = kScoreStep;
        }
        p.hud.setScore(score);
    }
}

}  // namespace bonbon
