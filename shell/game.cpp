// The game controller's start-up, its frame, and its answers to the map, the entry dialog and
// the level rules. The routines of the level flow and the buttons' handlers are in
// game_flow.cpp.
#include "shell/game.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/log.h"
#include "game/game_context.h"
#include "game/remote_config.h"
#include "shell/editions.h"
#include "shell/shell_terms.h"
#include "ui/ui_terms.h"

namespace bonbon {

namespace {

constexpr int kLevelMax = 1010;
constexpr float kAdBannerHeight = 0.12f;
constexpr std::string_view kClickSound = "defaultButtonClickSound";
constexpr std::string_view kDialogIn = "clipFadeIn";
constexpr std::string_view kDialogOut = "clipFadeOut";
constexpr std::string_view kOpenSound = "openSound";
// The fake-result buttons of the developer tools, on the HUD's right edge.
constexpr Vec2 kFakeButtonSize{150, 64};

}  // namespace

// Controls of the shell's own (the map's note button, the developer tools' buttons) as a
// touch receiver: the controls under `root`.
class Game::SurfaceReceiver : public TouchReceiver {
  public:
    // The null check matters only here. touch() dereferences `root` unchecked, so `root` has to be
    // set before a touch is sent and must stay set.
    bool takes(Vec2 p) override {
        return root != nullptr && root->activeInHierarchy() && hitWithin(*root, p) != nullptr;
    }
    // The hit control is looked up again at each step, so it can be null or a different control
    // when the finger has slid since the press.
    void touch(TouchStep phase, Vec2 p) override { touches.touch(phase, hitWithin(*root, p)); }

    Visual* root = nullptr;
    TouchSurface touches;
};

// `services` and `options` are moved from first, so the later initialisers read s_ and options_
// instead. This depends on the declaration order in the class: s_ and options_ come before the
// members built from them, and del_ before launch_.
Game::Game(GameServices services, GameOptions options)
    : s_(std::move(services)),
      options_(std::move(options)),
      rulesRandom_(options_.seed),
      sound_(s_.sounds, s_.cosmetic),
      userTrace_(std::move(s_.userTrace)),
      launch_(s_.assets, del_) {}

// Members are destroyed in reverse order of declaration, which would leave the schedulers alive
// after the screens. Clearing them here ends their routines while the interface and the level
// screen still exist. The click hook captures `this`, so it has to go as well.
Game::~Game() {
    ClickAble::playClick = nullptr;
    map_.reset();
    levelScheduler_.clear();
    hudScheduler_.clear();
    scheduler_.clear();
    // The shared pointer is cleared only when it points at this game's dialog manager, so one set
    // by another owner is left alone.
    if (DialogManager::shared == &ui_->dm) {
        DialogManager::shared = nullptr;
    }
}

// ---- start-up

void Game::start() {
    Scene& scene = s_.scene;
    // The callback is tested at each call, not here, so onTrack may be set or replaced after
    // start().
    userTrace_->listener = [this](std::string_view call, const nlohmann::json& args) {
        if (onTrack) {
            onTrack(call, args);
        }
    };
    // 2. The record (with its first-start coins); the adverts come with the interface.
    record_ = std::make_unique<Record>(s_.store);
    record_->init();
    // Only raises the coins: a record with 300 becomes 1000000, while one with 1200000 keeps what
    // it has.
    if (options_.rich && record_->getMoney() < kRichCoins) {
        record_->setMoney(kRichCoins);
        record_->save();
    }
    // 3. The rivals.
    RivalRules rules;
    rules.aicount = aicount;
    rules.levelMax = kLevelMax;
    rules.passDays = [this](double days) { return del_.passDays(days); };
    startRivals(*record_, s_.clock, s_.cosmetic, rules);
    // 4.-5. The edition and its language.
    settings_ = loadEditionSettings(s_.assets);
    // An unknown id is logged and replaced by the empty id, for which makeEdition() always returns
    // an edition, so there is a value to take below.
    auto edition = makeEdition(options_.edition, settings_);
    if (!edition) {
        log::error("{0}", edition.error());
        edition = makeEdition("", settings_);
    }
    platform_ = std::move(edition.value());
    GameContext::platform = platform_;
    std::string language(GameContext::isChinese() ? Localization::kChinese
                                                  : Localization::kEnglish);
    log::info("Platform {0}, {1}", platform_->id, language);
    if (Status st = s_.localization.reload(s_.assets); !st) {
        log::error("{0}", st.error());
    }
    const std::string desktop = desktopTable(options_.desktopLanguage);
    // The desktop's language replaces the edition's only if its table can be selected. With a
    // Chinese edition and "en_GB", `desktop` is "English" and `language` follows it if select()
    // succeeds; otherwise it stays "Chinese".
    if (!desktop.empty() && desktop != language && s_.localization.select(desktop)) {
        log::info("language {0} from the desktop", desktop);
        language = desktop;
    }
    // Needed when the desktop named no table, named the same one, or could not be selected. After
    // a successful desktop selection it just names that table again.
    s_.localization.select(language);
    const bool chinese = language == Localization::kChinese;
    // 6.-8.
    userTrace_->init(platform_->id, *record_);
    GameContext::AdBannerHeight = kAdBannerHeight;
    // 9. The interface and the sounds.
    sound_.init();
    // A static hook shared by all ClickAble controls. It holds `this`, which is why the destructor
    // resets it.
    ClickAble::playClick = [this](const ClickAble&) { sound_.playFx(kClickSound); };
    UiKit kit{&s_.atlas, &s_.localization};
    ui_ = std::make_unique<UiScreens>(scene.root, scene.tweens, scheduler_, hudScheduler_, kit);
    s_.localization.attach(*ui_->root);
    UiScreens& ui = *ui_;
    ui.dm.init();
    ui.dm.listener = [this](UIDialog& d, bool shown) {
        sound_.playFx(shown ? kDialogIn : kDialogOut);
        if (onDialog) {
            onDialog(d, shown);
        }
    };
    uiWatchAd2_ = std::make_unique<UIWatchAd>(ui.dm);
    uiNoAd_ = std::make_unique<UIAlert1>(ui.dm);
    uiNoSwitch_ = std::make_unique<UIAlert1>(ui.dm);
    // The receiver comes first because UIMap is built on its touch surface; its root can be filled
    // in only afterwards, once UIMap has made `bottom`.
    mapTouches_ = std::make_unique<SurfaceReceiver>();
    uiMap_ = std::make_unique<UIMap>(*ui.root, kit, mapTouches_->touches);
    mapTouches_->root = uiMap_->bottom;
    uiMap_->bottom->setSiblingIndex(0);
    buildDevTools(kit);
    cover_ = std::make_unique<LoadingCover>(*ui.root, scene.tweens, kit);
    ad_ = s_.createAd(*ui.root, scene.tweens, scheduler_, kit);
    // Set before init(), so that anything the adapter reports during init() is already passed on.
    ad_->listener = [this](AdChannel c, std::string_view op, bool paid) {
        if (onAd) {
            onAd(c, op, paid);
        }
    };
    ad_->init();
    levelBg_ = &scene.root.createChild("levelBackground");
    levelBg_->setSprite(s_.atlas.find("ui/background"));
    levelBg_->setActive(false);
    // 10. The map.
    map_ = std::make_unique<Map>(MapServices{scene, scheduler_, s_.packages, s_.atlas, s_.cosmetic,
                                             s_.pictures, [this] { sound_.playFx(kOpenSound); },
                                             &s_.localization, options_.scripted});
    map_->del = this;
    map_->levelMax = kLevelMax;
    // Stays on until waitForMap() sees the map finished.
    map_->hurry = true;
    // The clamp keeps the start level inside the map: a record that says 0 gives 1, and one that
    // says 1011 gives 1010.
    map_->init(std::clamp(record_->getOpenMax(), 1, kLevelMax));
    // 11.-12. The level screen with the HUD, the controller its delegate.
    levelScreen_ = std::make_unique<WindowLevelScreen>(
        scene, s_.atlas, sound_, rulesRandom_.range(0, 0x7FFFFFFF), s_.cosmetic,
        LevelScreenHost{this, &ui.hud, &ui.dm, &levelScheduler_});
    LevelLogic& logic = levelScreen_->logic;
    logic.extraTime = GameContext::extraTime;
    logic.extraMove = GameContext::extraMove;
    logic.chineseText = chinese;
    ui.hud.init();
    ui.enter.init();
    ui.pause.init();
    ui.success.init();
    ui.failed.init();
    ui.continueOffer.init();
    ui.watchAd.init();
    uiMap_->init(chinese);
    // 13. Nothing open, no cover.
    ui.dm.clearInstant();
    cover_->hide();
    // 14. The buttons.
    wire();
    ui.pause.setMusicOn(record_->getMusicOn());
    ui.pause.setSoundOn(record_->getSoundOn());
    // 15. The layout for the banner room; the prices.
    layout();
    ui.price.setData(GameContext::priceSpecs, GameContext::priceProps);
    ui.enter.setPrices(GameContext::priceSpecs);
    // 16. The map screen with its coins and music.
    showScreen(Screen::Map);
    ui.money.mapMode();
    ui.money.setMoney(record_->getMoney(), false);
    sound_.enableBgm(record_->getMusicOn());
    sound_.enableSound(record_->getSoundOn());
    sound_.playMapBgm();
    // The order of the touch receivers, from the top.
    chain_.add(*cover_);
    // An advert adapter takes part in touch routing only if it is also a TouchReceiver; for any
    // other the cast gives null and nothing is added.
    if (auto* adTouch = dynamic_cast<TouchReceiver*>(ad_.get())) {
        chain_.add(*adTouch);
    }
    chain_.add(ui.dm);
    chain_.add(ui.money);
    chain_.add(*devTouches_);
    chain_.add(ui.hud);
    chain_.add(*mapTouches_);
    // 17. The wait for the map.
    scheduler_.start(waitForMap());
}

// Runs once at start-up and again on each frame in which the scene was resized. Visible scene
// units are divided by the design scale `s` to get design pixels; `h` already is in design pixels.
void Game::layout() {
    UiScreens& ui = *ui_;
    const Camera& camera = s_.scene.camera;
    ui.layout(camera);
    const float s = ui::designScale(camera);
    const float h = ui::visibleDesignHeight(camera);
    cover_->cover({camera.visibleWidth() / s, h});
    // Measured from the middle of the view: with h = 1600 the controls stand at -800 + 90 = -710,
    // which is 90 above the lower edge.
    uiMap_->place(-h / 2 + 90);
    // With w = 900 and h = 1600 the first button's centre is at x = 450 - 75 - 14 = 361 and y =
    // 800 - 32 - 18 = 750, leaving 14 to the right edge and 18 to the top.
    const float w = camera.visibleWidth() / s;
    // In the upper bar's right corner, beside the goal.
    devTouches_->root->setLocalPosition(
        {w / 2 - kFakeButtonSize.x / 2 - 14, h / 2 - kFakeButtonSize.y / 2 - 18, 0});
    fitLevelBackground();
    const float banner = GameContext::AdBannerHeight;
    ui.money.adapt(banner);
    ui.hud.adapt(banner);
    ui.enter.adapt(banner);
    uiMap_->adapt(banner);
}

// Checks the map once per frame, then does what has to wait for it: loadingDone() turns true, the
// remote configuration is loaded, and the developer options that open a list or a level take
// effect.
Routine Game::waitForMap() {
    while (!map_->initDone) {
        co_await nextFrame();
    }
    loadingDone_ = true;
    map_->hurry = false;
    RemoteConfigHooks hooks;
    // False during a screen change as well, since screen_ can still say Map while a level is being
    // entered.
    hooks.isMapShowing = [this] { return screen_ == Screen::Map && !changing_; };
    hooks.tipNewVersion = [this] { showUpdateNotice(); };
    hooks.showRivals = [this] {
        map_->showAI = true;
        map_->updateAI();
    };
    scheduler_.start(loadRemoteConfig(s_.http, s_.cosmetic, *platform_, std::move(hooks)));
    if (options_.levelList) {
        // The list counts from 0 and levels from 1, so index 0 opens level 1. The list is cleared
        // away first, because touchLevel() pushes the entry dialog.
        ui_->levelList.callbackSelectLevel = [this](int index) {
            ui_->dm.clearInstant();
            touchLevel(index + 1, true);
        };
        ui_->dm.push(ui_->levelList);
    }
    // Goes straight into the level without the entry dialog. changing_ is raised before the
    // routine starts, so touchLevel() and onTouchPlay() refuse until it is lowered again.
    if (options_.singleLevel) {
        launched_ = *options_.singleLevel;
        meta_ = launched_->pristine;
        meta_.levelIndex = launched_->number;
        meta_.name = levelName(launched_->number);
        launched_->pristine.name = meta_.name;
        changing_ = true;
        scheduler_.start(enterLevel(false));
    }
}

std::string Game::levelName(int level) const {
    // Either condition is enough: a Chinese edition uses the Chinese form even when another table
    // is selected.
    return GameContext::isChinese() || s_.localization.selected() == Localization::kChinese
               ? fmt::format("第{0}关", level)
               : fmt::format("Level {0}", level);
}

// The buttons of --fake-win and --fake-lose, on the level screen's right edge.
void Game::buildDevTools(const UiKit& kit) {
    // The receiver and its root are made even when neither button is wanted, because layout() and
    // showScreen() use them without a check.
    devTouches_ = std::make_unique<SurfaceReceiver>();
    Visual& root = ui_->root->createChild("Game.devTools");
    devTouches_->root = &root;
    root.setActive(false);
    float y = 0;
    if (options_.fakeWin) {
        ClickAble& b = kit.button(devTouches_->touches, root, "Game.btnFakeWin", ButtonLook::Green,
                                  {0, y}, kFakeButtonSize, std::string(shell_terms::kFakeWin));
        b.onClick = [this](ClickAble&) { fakeWin(*options_.fakeWin); };
        // Moves the next button down by 64 + 16 = 80. If only the losing button is wanted, it
        // takes the top place at 0.
        y -= kFakeButtonSize.y + 16;
    }
    if (options_.fakeLose) {
        ClickAble& b = kit.button(devTouches_->touches, root, "Game.btnFakeLose", ButtonLook::Pink,
                                  {0, y}, kFakeButtonSize, std::string(shell_terms::kFakeLose));
        b.onClick = [this](ClickAble&) { fakeLose(); };
    }
}

// ---- the frame

void Game::frame(double dt, const Input& input) {
    // Laid out before the touches are routed, so that hits are tested against the new positions.
    if (s_.scene.resized) {
        layout();
    }
    ad_->frame(dt);
    // Fills under_, which the level or the map reads further down in this same frame.
    routeTouches(input);
    // A stopped level gets no ticks even while its screen still shows, and the HUD's scheduler
    // stands still with it.
    if (screen_ == Screen::Level && !levelStopped_) {
        applyFake();
        levelScreen_->frame(static_cast<float>(dt), under_);
        hudScheduler_.advance(dt);
    } else if (screen_ == Screen::Map) {
        map_->frame(dt, under_);
    }
    if (ui_->dm.isOpen(ui_->levelList)) {
        const Camera& c = s_.scene.camera;
        // Converts a drag from screen pixels to design pixels. With 1600 design pixels shown on a
        // viewport 800 high the factor is 2, so a drag of 10 scrolls the list by 20. The max()
        // avoids dividing by a zero height.
        const float pixelsToDesign = c.visibleHeight() /
                                     static_cast<float>(std::max(1, c.viewportHeight)) /
                                     ui::designScale(c);
        const FirstTouch& f = input.firstTouch();
        ui_->levelList.frame(input.wheelSteps(), f.down ? f.delta.y * pixelsToDesign : 0);
    }
    // The back key asks before quitting (not while an advert covers the screen).
    if (input.backPressed() && !ui_->dm.isOpen(ui_->alert) && !quitting_ && !ad_->showing()) {
        // The alert is a shared dialog, so its text and its yes handler are set again each time
        // before it is pushed.
        ui_->alert.setData(terms::kSureToQuit, terms::kQuit, terms::kStay);
        ui_->alert.btnYes->onClick = [this](ClickAble&) { onSureToQuit(); };
        ui_->dm.push(ui_->alert);
    }
    // A request to close the window quits without asking.
    if (input.quitRequested()) {
        onSureToQuit();
    }
    // Advanced after touches and the level or map step, so game-wide routines see this frame's
    // results. It runs in every state, which lets screen changes go on while the level is stopped.
    scheduler_.advance(dt);
    ui_->hud.update(dt);
}

// Whoever takes the press keeps the touch until it ends: underOwns_ remembers whether that was the
// receiver chain or the board and map. A finger that pressed a button therefore never starts
// acting on the board by sliding onto it.
void Game::routeTouches(const Input& in) {
    under_.beginFrame();
    const Camera& camera = s_.scene.camera;
    for (const TouchEvent& e : in.events()) {
        if (e.id != 0) {
            continue;  // one finger: multi-touch is off
        }
        // The receivers work in scene coordinates, while under_ is given the raw screen position,
        // as in the real input.
        const Vec2 p = camera.screenToScene(e.position);
        if (e.phase == TouchPhase::Down) {
            underOwns_ = chain_.dispatch(TouchStep::Down, p) == nullptr;
            if (underOwns_) {
                under_.press(0, e.position);
            }
            continue;
        }
        // Any phase other than Down and Up is passed on as Leave.
        const TouchStep step = e.phase == TouchPhase::Up ? TouchStep::Up : TouchStep::Leave;
        if (underOwns_) {
            underOwns_ = false;
            if (step == TouchStep::Up) {
                under_.release(0, e.position);
            } else {
                under_.leave(0, e.position);
            }
        } else {
            chain_.dispatch(step, p);
        }
    }
    // A touch still held by the board or map follows the finger by its latest position, once per
    // frame, after the events have been handled.
    if (underOwns_ && in.firstTouch().down) {
        under_.move(0, in.firstTouch().position);
    }
    // The wheel scrolls the map only when nothing lies over it.
    if (!ui_->dm.hasActiveDialog() && !cover_->shown() && !ad_->showing()) {
        under_.scrollWheel(in.wheelSteps());
    }
    under_.endFrame(in.firstTouch().frameTime);
}

bool Game::settled() const {
    // The dialog stack's touch gate is the one Level_enableInput() switches, so a level that has
    // shut off input does not count as settled either.
    return !changing_ && flows_ == 0 && !cover_->shown() && ui_->dm.touchEnabled() &&
           !ad_->showing();
}

// Changes visibility only. The level view is hidden on the way to the map but not switched on here
// for the level, and stopping the level's routines is left to stopLevel().
void Game::showScreen(Screen s) {
    screen_ = s;
    const bool level = s == Screen::Level;
    map_->root->setActive(!level);
    uiMap_->bottom->setActive(!level);
    ui_->hud.root->setActive(level);
    devTouches_->root->setActive(level && (options_.fakeWin || options_.fakeLose));
    levelBg_->setActive(level);
    if (!level) {
        levelScreen_->view.setActive(false);
    }
}

// The level screen's picture covers the view, keeping its proportions (the screen adapter's
// fitBg is for a picture 10.1 × 16 units; ours is drawn smaller and scaled up whole).
void Game::fitLevelBackground() {
    const Camera& camera = s_.scene.camera;
    if (const Sprite* bg = levelBg_->sprite()) {
        const Vec2 size = bg->sizeInUnits();
        // The larger ratio wins, so no edge stays bare. A 10 × 16 picture in a 9 × 20 view has
        // ratios 0.9 and 1.25; scaled by 1.25 it becomes 12.5 × 20 and overhangs at the sides.
        const float k = std::max(camera.visibleWidth() / size.x, camera.visibleHeight() / size.y);
        levelBg_->setScale({k, k});
    }
    levelBg_->setLocalPosition({camera.position.x, camera.position.y, 10});
}

void Game::stopLevel() {
    giveBackArmedProp();
    // From here frame() skips the level and Level_over() ignores late calls. The pending fake is
    // dropped too, or it would end the next level played.
    levelStopped_ = true;
    pendingFake_.reset();
    levelScheduler_.clear();
    hudScheduler_.clear();
}

// An armed prop is disarmed and refunded (the level ends, is quit or restarted).
void Game::giveBackArmedProp() {
    LevelLogic& logic = levelScreen_->logic;
    for (int i = 0; i < PropKindCount; ++i) {
        if (logic.ctx.propSelect[static_cast<std::size_t>(i)]) {
            logic.canelSelectProp(i);
        }
    }
}

bool Game::levelPlaying() const {
    return screen_ == Screen::Level && !levelStopped_ && !changing_ &&
           levelScreen_->logic.ctx.state != LevelStateID::None;
}

// Every change of the record's coins: saved, shown counting, heard by `onMoney`.
void Game::changeCoins(int delta) {
    // A change of 0 saves nothing and tells no listener, but still refreshes the money bar. That
    // puts the record's real amount back where the entry dialog may have shown its provisional
    // one.
    if (delta != 0) {
        record_->changeMoney(delta);
        record_->save();
        if (onMoney) {
            onMoney(record_->getMoney());
        }
    }
    ui_->money.setMoney(record_->getMoney(), true);
}

std::string Game::fieldOf(const UIDialog& d) const {
    const UiScreens& ui = *ui_;
    // Dialogs are told apart by address, since several are of the same class: three of these are
    // UIAlert1. One that is not in the table is reported by its class name.
    const std::pair<const UIDialog*, const char*> fields[] = {{&ui.enter, "uiEnterLevel"},
                                                              {&ui.pause, "uiPause"},
                                                              {&ui.success, "uiSuccess"},
                                                              {&ui.failed, "uiFailed"},
                                                              {&ui.continueOffer, "uiContinue"},
                                                              {&ui.watchAd, "uiWatchAd"},
                                                              {uiWatchAd2_.get(), "uiWatchAd2"},
                                                              {&ui.alert, "uiAlert"},
                                                              {&ui.alert1, "uiAlert1"},
                                                              {uiNoAd_.get(), "uiNoAd"},
                                                              {uiNoSwitch_.get(), "uiNoSwitch"},
                                                              {&ui.note, "uiNote"},
                                                              {&ui.price, "uiPrice"},
                                                              {&ui.levelList, "uiLevelList"}};
    for (const auto& [dialog, name] : fields) {
        if (dialog == &d) {
            return name;
        }
    }
    return d.className();
}

// ---- the developer tools' fake results

bool Game::fakeWin(int stars) {
    // Only notes the wish; applyFake() carries it out in a later step, once the level is idle. The
    // star count is forced into 0 to 3.
    if (!levelPlaying()) {
        return false;
    }
    fakeStars_ = std::clamp(stars, 0, 3);
    pendingFake_ = OverCode::Win;
    return true;
}

bool Game::fakeLose() {
    if (!levelPlaying()) {
        return false;
    }
    // Follows the mode's own limit: Classic levels end by time, others by moves.
    pendingFake_ = levelScreen_->logic.ctx.meta->gameMode == GameMode::Classic ? OverCode::Timeout
                                                                               : OverCode::Moveout;
    return true;
}

// A fake result ends the level once it is idle, so nothing of a move is left half done.
void Game::applyFake() {
    LevelLogic& logic = levelScreen_->logic;
    LevelContext& c = logic.ctx;
    if (!pendingFake_ || c.state != LevelStateID::Idle) {
        return;
    }
    const int code = *pendingFake_;
    pendingFake_.reset();
    const LevelMeta& m = *c.meta;
    if (code == OverCode::Win) {
        // The score is only ever raised. With targets 1000, 2000, 3000 and two stars, 1500 becomes
        // 2000 and 2500 stays. For no stars, or a level with fewer targets than stars asked for,
        // the score is left as it is.
        if (fakeStars_ > 0 && static_cast<int>(m.scoreTargets.size()) >= fakeStars_) {
            c.score = std::max(c.score, m.scoreTargets[static_cast<std::size_t>(fakeStars_ - 1)]);
        }
        levelScreen_->view.updateScore();
    } else if (code == OverCode::Timeout) {
        // The time passed, or the move count below, is set to its limit so that the HUD agrees
        // with the reported result.
        c.timePass = static_cast<float>(m.timeLimit);
        levelScreen_->view.updateTime();
    } else {
        c.moveCount = m.moveLimit;
        levelScreen_->view.updateMoveCount();
    }
    // The state is set to None before the end is reported, so levelPlaying() is false and a second
    // fake result is refused.
    c.overCode = code;
    c.state = LevelStateID::None;
    Level_over(code);
}

// ---- LevelDelegate

void Game::Level_over(int code) {
    // An end reported after stopLevel() is dropped, so a level that was quit or restarted starts
    // no result flow.
    if (levelStopped_) {
        return;
    }
    giveBackArmedProp();
    LevelLogic& logic = levelScreen_->logic;
    lastOver_ = code;
    if (onLevel) {
        onLevel(levelNo(), overCodeName(code), logic.ctx.score, logic.getStar());
    }
    // Started on the game-wide scheduler because stopLevel() clears the level's own, which would
    // cut the routine off.
    scheduler_.start(levelOver(code));
}

void Game::Level_pause() {
    ui_->dm.push(ui_->pause);
}

void Game::Level_addMoney() {
    ui_->dm.push(*uiWatchAd2_);
}

void Game::Level_enableInput(bool v) {
    ui_->dm.enableTouch(v);
}

// The prop is paid for here, when it is requested, and Level_usePropCanel() gives the same price
// back. Having exactly the price is enough: 100 coins for a prop of 100 leaves 0.
bool Game::Level_usePropRequest(int index) {
    const int price = GameContext::priceProps[static_cast<std::size_t>(index)];
    if (record_->getMoney() >= price) {
        changeCoins(-price);
        return true;
    }
    coinsShort(false);
    return false;
}

void Game::Level_usePropDone(int index) {
    // Only a usage report: the coins were already taken by the request.
    userTrace_->useProp(index, levelNo());
}

void Game::Level_usePropCanel(int index) {
    changeCoins(GameContext::priceProps[static_cast<std::size_t>(index)]);
}

int Game::Level_getMoney() {
    return record_->getMoney();
}

// Boosters chosen in the entry dialog are charged to the record here. The prices are summed first,
// so prices of 50 and 80 make one change of -130, with one save and one onMoney call; a booster
// listed twice is paid twice.
void Game::Level_useSpecDone(const std::vector<int>& specs) {
    int cost = 0;
    for (int s : specs) {
        cost += GameContext::priceSpecs[static_cast<std::size_t>(s)];
    }
    changeCoins(-cost);
    for (int s : specs) {
        userTrace_->useSpec(s, levelNo());
    }
}

bool Game::Level_openProp(int index) {
    return del_.openProp(levelNo(), index);
}

int Game::Level_propMaxCount(int index) {
    return del_.maxPropCount(levelNo(), index);
}

bool Game::Level_addTime() {
    return !ui_->dm.hasActiveDialog() && !ad_->showing();
}

// ---- MapDelegate

int Game::levelStar(int index) {
    return std::clamp(record_->getLevelStar(index), 0, 3);
}

int Game::getOpenMax() {
    return record_->getOpenMax();
}

int Game::getAIIcon(int index) {
    return record_->getAIIcon(index);
}

int Game::getAILevel(int index) {
    // Any fraction is dropped and the result is at least 1: 7.9 gives 7 and 0.4 gives 1.
    return std::max(1, static_cast<int>(record_->getAILevel(index)));
}

int Game::getMyAvatar() {
    return record_->getAvatar();
}

void Game::onTouchLevel(int level) {
    touchLevel(level, false);
}

// `anyLevel`: the developer tools' level list opens closed levels too.
void Game::touchLevel(int level, bool anyLevel) {
    // Also refuses while a screen change is under way, whatever `anyLevel` says, because launched_
    // and meta_ must not be replaced under a running change.
    if ((level > record_->getOpenMax() && !anyLevel) || changing_) {
        return;
    }
    auto got = launch_.level(level);
    if (!got) {
        // The player stays on the map.
        log::error("{0}", got.error());
        return;
    }
    launched_ = std::move(got.value());
    meta_ = launched_->pristine;
    // Has to be set before the entry dialog is pushed: openSpec() answers for levelNo(), which
    // reads it from here.
    meta_.levelIndex = level;
    meta_.name = levelName(level);
    launched_->pristine.levelIndex = level;
    launched_->pristine.name = meta_.name;
    LevelLogic& logic = levelScreen_->logic;
    ui_->enter.setData(levelStar(level), logic.targetTxt(meta_.gameMode), meta_.gameMode, level,
                       meta_.name);
    log::info("level max score: {0}-{1}", level, logic.ctx.score);
    ui_->dm.push(ui_->enter);
    log::info("level {0} score {1}", level, record_->getLevelScore(level));
}

// ---- UIEnterLevelDelegate

bool Game::UIEnterLevel_useProp(int index) {
    const int price = GameContext::priceSpecs[static_cast<std::size_t>(index)];
    // Choosing boosters only moves the provisional sum tmpMoney_; the record stays untouched, so
    // leaving the dialog needs no refund. With 200 coins, a booster of 150 leaves 50, and a second
    // one of 80 is then refused with the notice about missing coins.
    if (tmpMoney_ >= price) {
        tmpMoney_ -= price;
        ui_->money.setMoney(tmpMoney_, true);
        return true;
    }
    coinsShort(false);
    return false;
}

void Game::UIEnterLevel_cancelProp(int index) {
    tmpMoney_ += GameContext::priceSpecs[static_cast<std::size_t>(index)];
    ui_->money.setMoney(tmpMoney_, true);
}

// The argument is ignored: the level entered is the one touchLevel() loaded into launched_ and
// meta_.
void Game::onTouchPlay(int) {
    // A second tap while the screen changes does nothing (the boosters are charged once).
    if (changing_) {
        return;
    }
    changing_ = true;
    scheduler_.start(enterLevel(false));
}

bool Game::openSpec(int index) {
    return del_.openSpec(levelNo(), index);
}

}  // namespace bonbon
