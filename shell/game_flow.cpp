// The level flow of the game controller: into a level and back, the level's end and the
// continue offer, the buttons of every dialog, coins for adverts, and the rating offer.
#include <fmt/format.h>

#include "base/log.h"
#include "game/game_context.h"
#include "shell/game.h"
#include "ui/ui_terms.h"

namespace bonbon {

namespace {

// Counts a flow routine as running for as long as it lives (its frame, suspended or not).
struct FlowGuard {
    // The flow routines below create one as their first step, so each co_return, and the
    // destruction of a suspended frame, counts down again.
    explicit FlowGuard(int& n) : n_(&n) { ++*n_; }
    ~FlowGuard() { --*n_; }
    // A copy would count down twice for a single count up.
    FlowGuard(const FlowGuard&) = delete;
    FlowGuard& operator=(const FlowGuard&) = delete;
    int* n_;
};

}  // namespace

// Gives the fixed buttons their handlers. The buttons of ui.watchAd, uiNoAd_ and alert1 are left
// out, since coinsShort and pushAlert1 set them anew for each showing.
void Game::wire() {
    UiScreens& ui = *ui_;
    // Wraps a plain function as a click handler; the button owns it and the ClickAble argument is
    // dropped.
    auto on = [](ClickAble* b, std::function<void()> f) {
        b->onClick = [f = std::move(f)](ClickAble&) { f(); };
    };
    on(ui.pause.btnQuit, [this] { onClickQuit(); });
    on(ui.pause.btnResume, [this] { onClickResume(); });
    on(ui.pause.btnReset, [this] { onClickRestart(); });
    ui.pause.onMusicOn = [this](bool v) { onMusicOn(v); };
    ui.pause.onSoundOn = [this](bool v) { onSoundOn(v); };
    on(ui.success.btnNext, [this] { onClickNext(); });
    on(ui.success.btnReturn, [this] { onClickReturn(); });
    if (ui.continueOffer.btnClose != nullptr) {
        on(ui.continueOffer.btnClose, [this] { onCloseContinue(); });
    }
    on(ui.continueOffer.btnContin, [this] { onClickContinue(); });
    on(ui.failed.btnRetry, [this] { onClickRestart(); });
    on(ui.failed.btnReturn, [this] { onClickReturn(); });
    on(ui.money.btnAdd, [this] { onClickAddCoin(); });
    on(ui.enter.btnHelp, [this] { onClickHelp(); });
    ui.enter.onClose = [this](UIDialog&) { onCloseEnterLevel(); };
    ui.enter.onShow = [this](UIDialog&) { onShowEnterLevel(); };
    on(ui.enter.btnWatchAd, [this] { onWatchAd3(); });
    ui.enter.del = this;
    on(uiMap_->btnNote, [this] { onClickNote(); });
    on(uiWatchAd2_->btnAd, [this] { onWatchAd2(); });
    uiWatchAd2_->setReward(GameContext::adAward[static_cast<std::size_t>(AdChannel::AdsVideo)]);
    ui.watchAd.setReward(GameContext::adAward[static_cast<std::size_t>(AdChannel::AdsVideo)]);
    on(ui.note.btnSend, [this] {
        openLink(platform_->officeURL);
        ui_->dm.close(ui_->note);
    });
    // The no-moves notice: Yes loses the level, and so does its close.
    uiNoSwitch_->setData(terms::kNoMoves, terms::kOk);
    on(uiNoSwitch_->btnYes, [this] {
        ui_->dm.close(*uiNoSwitch_);
        onClickNoSwitchOK();
    });
    if (uiNoSwitch_->btnClose != nullptr) {
        on(uiNoSwitch_->btnClose, [this] { onClickNoSwitchOK(); });
    }
}

// ---- into a level and back

Routine Game::enterLevel(bool restart) {
    FlowGuard guard(flows_);
    UiScreens& ui = *ui_;
    // Copied into the routine's frame before the first wait, so changes to the dialog during the
    // fade do not reach start(). For a restart, onClickRestart has to call resetSpecs before it
    // starts this routine.
    const std::array<bool, SpecKindCount> specs = ui.enter.useSpec;
    sound_.stopBgm();
    cover_->fadeIn(kEnterFadeIn);
    co_await waitSeconds(kEnterWait);
    // There is no further wait from here on: dialogs, screen, schedulers and level change within
    // one resume, so no frame shows half of the switch.
    ui.dm.clearInstant();
    tmpMoney_ = 0;
    if (restart) {
        levelScreen_->view.setActive(false);
    }
    showScreen(Screen::Level);
    // Emptied before start(), so that nothing queued for the last level runs in the new one;
    // clearing afterwards could drop what the new level has queued.
    levelScheduler_.clear();
    hudScheduler_.clear();
    pendingFake_.reset();
    Status started =
        launched_ ? levelScreen_->start(*launched_, specs) : Status{Error{"no level chosen"}};
    if (!started) {
        // A description the board cannot be built from: back to the map.
        log::error("level {0}: {1}", levelNo(), started.error());
        showScreen(Screen::Map);
        ui.money.mapMode();
        ui.money.setMoney(record_->getMoney(), false);
        sound_.playMapBgm();
        cover_->fadeOut(kEnterFadeOut);
        // Both ways out clear changing_. Left set, it would make Quit, Restart, Next and Return
        // ignore every later tap.
        changing_ = false;
        co_return;
    }
    // Cleared only once start() has succeeded: while it is set, levelOver shows no end dialog, and
    // toFailed and continueLevel return at once.
    levelStopped_ = false;
    ui.money.levelMode();
    ui.money.setMoney(record_->getMoney(), false);
    cover_->fadeOut(kEnterFadeOut);
    userTrace_->enterLevel(levelNo());
    if (onLevel) {
        onLevel(levelNo(), "", 0, 0);
    }
    changing_ = false;
}

// Ends a level in two steps: a wait with touch off, then the dialog for the code. Timeout, Moveout
// and Bomb lead to the continue offer at one price, NoShuffle to the no-moves notice, and Win to
// the success dialog and the record.
Routine Game::levelOver(int code) {
    FlowGuard guard(flows_);
    UiScreens& ui = *ui_;
    LevelLogic& logic = levelScreen_->logic;
    // The pause dialog closes and the level runs on first.
    if (ui.dm.isOpen(ui.pause)) {
        ui.dm.close(ui.pause);
        logic.resume();
    }
    ui.dm.enableTouch(false);
    co_await waitSeconds(kOverWait);
    // The level can be stopped during the wait, so this is read after it, not before. Both paths
    // turn touch back on, or the dialogs would stay dead.
    if (levelStopped_) {
        ui.dm.enableTouch(true);
        co_return;  // quit or restarted meanwhile
    }
    // Paused rather than stopped, because continueLevel picks the music up again with unPauseBgm.
    sound_.pauseBgm();
    ui.dm.enableTouch(true);
    const int level = levelNo();
    switch (code) {
        case OverCode::Timeout:
            ui.continueOffer.setData(terms::kMoreTime, GameContext::priceContinue);
            ui.dm.push(ui.continueOffer);
            break;
        case OverCode::Moveout:
            ui.continueOffer.setData(terms::kMoreMoves, GameContext::priceContinue);
            ui.dm.push(ui.continueOffer);
            break;
        case OverCode::Bomb:
            ui.continueOffer.setData(terms::kRemoveBomb, GameContext::priceContinue);
            ui.dm.push(ui.continueOffer);
            break;
        case OverCode::NoShuffle:
            ui.dm.push(*uiNoSwitch_);
            break;
        case OverCode::Win: {
            const int stars = logic.getStar();
            const int score = logic.ctx.score;
            ui.success.setData(stars, score, level, meta_.name);
            ui.dm.push(ui.success);
            if (!fileLevel()) {
                // Stars and score are kept as separate bests: with 3 stars and 900 points stored,
                // a win with 2 stars and 1200 points changes only the score.
                if (stars > record_->getLevelStar(level)) {
                    record_->setLevelStar(level, stars);
                }
                if (score > record_->getLevelScore(level)) {
                    record_->setLevelScore(level, score);
                }
                // Only a win on the last open level opens another: with getOpenMax() at 7, a win
                // on 7 does, a replay of 5 does not. newLevelOpen carries this to exitLevel, which
                // plays the opening on the map.
                if (level == record_->getOpenMax()) {
                    record_->addOpenMax();
                    newLevelOpen = true;
                }
                record_->save();
            }
            userTrace_->completeLevel(level);
            break;
        }
        default:
            break;
    }
}

Routine Game::exitLevel(bool toNext) {
    FlowGuard guard(flows_);
    UiScreens& ui = *ui_;
    // The level number and the result are taken before the waits, as they are used long after the
    // screen has gone back to the map.
    const int level = levelNo();
    const bool won = lastOver_ == OverCode::Win;
    stopLevel();
    ui.dm.enableTouch(false);
    sound_.stopBgm();
    cover_->fadeIn(kExitFade);
    co_await waitSeconds(kExitWait);
    if (options_.singleLevel) {
        // The shell on one level ends with it.
        ui.dm.enableTouch(true);
        // changing_ stays set on this path, so further taps on Quit, Next or Return do nothing
        // while the loop ends.
        quitGame();
        co_return;
    }
    ui.dm.clearInstant();
    showScreen(Screen::Map);
    levelScreen_->logic.reclaimPieces();
    levelScreen_->view.reset();
    sound_.playMapBgm();
    ui.money.mapMode();
    ui.money.setMoney(record_->getMoney(), false);
    cover_->fadeOut(kExitFade);
    map_->refreshLevel(level);
    map_->updateMyAvatar();
    // With levelMax at 100, Next from level 99 focuses on 100 and Next from 100 leaves the map
    // where it is. Without Next, the map moves only if a win opened a level that the map has.
    const bool focus = (toNext && level < map_->levelMax) ||
                       (!toNext && newLevelOpen && record_->getOpenMax() <= map_->levelMax);
    if (focus) {
        map_->focusToLevel(level + 1);
    }
    // Has to be cleared before the end of the routine, because showUpdateNotice returns while it
    // is set. Touch stays off until the map has settled.
    changing_ = false;
    co_await waitSeconds(kFocusWait);
    if (newLevelOpen) {
        // Cleared before the opening is awaited, and also when the map has no such level, so one
        // win plays at most one opening.
        newLevelOpen = false;
        if (record_->getOpenMax() <= map_->levelMax) {
            Wait opened = scheduler_.start(map_->openLevel(record_->getOpenMax()));
            // Waiting here keeps onTouchLevel below from starting on the next level before its
            // opening has finished.
            co_await opened;
        }
    }
    if (toNext && level < map_->levelMax) {
        onTouchLevel(level + 1);
    }
    ui.dm.enableTouch(true);
    if (won) {
        checkRating(level);
    }
    // If checkRating has just put up alert1, showUpdateNotice returns and leaves tipNewVersion set
    // for a later call.
    if (GameContext::tipNewVersion) {
        showUpdateNotice();
    }
}

void Game::startExit(bool toNext) {
    if (changing_) {
        return;  // a second Return, Next or Quit reports nothing more
    }
    changing_ = true;
    scheduler_.start(exitLevel(toNext));
}

// ---- the dialogs' buttons

void Game::onClickQuit() {
    if (changing_) {
        return;
    }
    // The level stops at once: no tick, no end dialog after this.
    stopLevel();
    userTrace_->failLevel(levelNo(), "quit");
    // startExit sets changing_ itself; setting it in this method beforehand would make startExit
    // return without leaving the level.
    startExit(false);
}

void Game::onClickResume() {
    ui_->dm.close(ui_->pause);
    levelScreen_->logic.resume();
}

void Game::onClickRestart() {
    if (changing_) {
        return;
    }
    // A restart does not go through startExit, so it takes the flag here; enterLevel gives it
    // back.
    changing_ = true;
    stopLevel();
    ui_->enter.resetSpecs();
    userTrace_->failLevel(levelNo(), "restart");
    scheduler_.start(enterLevel(true));
}

void Game::onMusicOn(bool v) {
    sound_.enableBgm(v);
    record_->setMusicOn(v);
    record_->save();
}

void Game::onSoundOn(bool v) {
    sound_.enableSound(v);
    record_->setSoundOn(v);
    record_->save();
}

void Game::onClickNext() {
    startExit(true);
}

void Game::onClickReturn() {
    startExit(false);
}

// Every way into the failure dialog first closes the offers still open.
void Game::closeOffers() {
    UiScreens& ui = *ui_;
    for (UIDialog* d : std::initializer_list<UIDialog*>{&ui.continueOffer, &ui.watchAd,
                                                        uiNoAd_.get(), uiNoSwitch_.get()}) {
        // All four are closed without asking which is open, since a loss can be reached from
        // several of them.
        ui.dm.close(*d);
    }
}

void Game::onCloseContinue() {
    toFailed("failed");
}

void Game::toFailed(std::string_view reason) {
    // One loss can arrive here more than once, say by a second tap on a closing notice. The open
    // failure dialog stops it from being pushed and reported again.
    if (levelStopped_ || ui_->dm.isOpen(ui_->failed)) {
        return;
    }
    closeOffers();
    LevelLogic& logic = levelScreen_->logic;
    ui_->failed.setData(logic.ctx.score, levelNo(), meta_.name);
    ui_->failed.setReason(UIFailed::reasonTerm(lastOver_));
    ui_->dm.push(ui_->failed);
    userTrace_->failLevel(levelNo(), reason);
}

void Game::onClickContinue() {
    // Exactly priceContinue coins are enough. When short, the continue offer stays open under the
    // advert offer, so Continue can be tapped again once the advert has paid.
    if (record_->getMoney() < GameContext::priceContinue) {
        coinsShort(true);
        return;
    }
    continueLevel();
}

void Game::continueLevel() {
    UiScreens& ui = *ui_;
    if (!ui.dm.isOpen(ui.continueOffer) || levelStopped_) {
        return;  // a second tap on a closing offer pays nothing
    }
    ui.dm.close(ui.continueOffer);
    sound_.unPauseBgm();
    levelScreen_->logic.addExtraToContinue();
    // Coins are taken only after the test above has found the offer open, so each offer is charged
    // once.
    changeCoins(-GameContext::priceContinue);
    userTrace_->continueMove(levelNo());
}

void Game::onClickNoSwitchOK() {
    toFailed("noswap");
}

void Game::onClickAddCoin() {
    ui_->dm.push(*uiWatchAd2_);
}

void Game::onClickHelp() {
    ui_->dm.push(ui_->price);
}

void Game::onShowEnterLevel() {
    // tmpMoney_ is the balance shown while the entry dialog is open; addMoney raises it with each
    // award, and closing the dialog goes back to the record's own amount.
    tmpMoney_ = record_->getMoney();
}

void Game::onCloseEnterLevel() {
    ui_->money.setMoney(record_->getMoney(), false);
    tmpMoney_ = 0;
}

void Game::onClickNote() {
    ui_->dm.push(ui_->note);
}

void Game::onSureToQuit() {
    if (quitting_) {
        return;
    }
    userTrace_->exit();
    quitGame();
}

void Game::quitGame() {
    quitting_ = true;
    // Saved before the loop is told to quit. quitting_ makes a later onSureToQuit return early.
    record_->save();
    s_.loop.quit();
}

// ---- coins for adverts

void Game::coinsShort(bool forContinue) {
    // One dialog serves both the continue offer and the prop case, so its handlers are replaced on
    // each call. Closing it in the continue case loses the level.
    UIWatchAd& offer = ui_->watchAd;
    if (offer.btnClose != nullptr) {
        if (forContinue) {
            offer.btnClose->onClick = [this](ClickAble&) { onCloseContinue(); };
        } else {
            // The empty handler replaces one left by an earlier continue offer, which would
            // otherwise fail the level when a prop offer is closed.
            offer.btnClose->onClick = [](ClickAble&) {};
        }
    }
    // forContinue is captured by value, as the click comes after this call has returned.
    offer.btnAd->onClick = [this, forContinue](ClickAble&) {
        if (forContinue) {
            onClickContinueAd();
        } else {
            onClickAdProp();
        }
    };
    ui_->dm.push(offer);
}

void Game::pushNoAd(std::function<void()> onClose) {
    // The main button acts as the close.
    pushAlert1(
        *uiNoAd_, terms::kNoAd, terms::kOk,
        [this, onClose] {
            // Yes has to close the notice itself before running onClose; the close button below is
            // given onClose alone.
            ui_->dm.close(*uiNoAd_);
            if (onClose) {
                onClose();
            }
        },
        onClose);
}

// An advert for coins, asked from an offer (`offer` closes first; none from the entry
// dialog); when none can be shown, the no-advert notice, whose close runs `onNoAdClose`.
void Game::watchAdvert(UIDialog* offer, std::function<void()> onNoAdClose) {
    if (offer != nullptr) {
        ui_->dm.close(*offer);
    }
    // A false return means no advert was shown and the callback is not counted on, so the notice
    // takes over and its close decides what follows.
    if (!showFullscreen([this](AdChannel c, bool skip) { showAdDone(c, skip); })) {
        pushNoAd(std::move(onNoAdClose));
    }
}

void Game::onClickAdProp() {
    watchAdvert(&ui_->watchAd, nullptr);
}

void Game::onClickContinueAd() {
    watchAdvert(&ui_->watchAd, [this] { onCloseContinue(); });
}

void Game::onWatchAd2() {
    watchAdvert(uiWatchAd2_.get(), nullptr);
}

void Game::onWatchAd3() {
    watchAdvert(nullptr, nullptr);
}

bool Game::showFullscreen(ShowAdDone callback) {
    const bool shown = ad_->showFullscreen(std::move(callback));
    // Sound stops only for an advert that is really shown, because adDone, which resumes it, is
    // reached only through the callback.
    if (shown) {
        sound_.pause();
    }
    return shown;
}

void Game::showAdDone(AdChannel channel, bool skip) {
    scheduler_.start(adDone(channel, skip));
}

Routine Game::adDone(AdChannel channel, bool skip) {
    FlowGuard guard(flows_);
    // Even if the adapter reports the end from inside showFullscreen, the wait puts unPause after
    // the pause made there.
    co_await nextFrame();
    sound_.unPause();
    // A skipped advert still gets its sound back above, but pays nothing.
    if (skip) {
        co_return;
    }
    const int coin = GameContext::adAward[static_cast<std::size_t>(channel)];
    log::info("show ad done 1");
    addMoney(coin);
    log::info("show ad done 2");
    userTrace_->watchAd(adChannelName(channel), coin);
    log::info("show ad done 3");
    // With the entry dialog open, the counter follows tmpMoney_: 50 there and an award of 20 show
    // 70.
    if (ui_->dm.isOpen(ui_->enter)) {
        ui_->money.setMoney(tmpMoney_, false);
    }
}

void Game::addMoney(int coin) {
    changeCoins(coin);
    tmpMoney_ += coin;
    ui_->coins.flow(coin);
}

// ---- links, notices and the rating offer

void Game::openLink(const std::string& url) {
    if (Status s = s_.links.open(url); !s) {
        log::error("{0}", s.error());
    }
    // The listener hears of the link even when opening it failed.
    if (onLink) {
        onLink(url);
    }
}

void Game::pushAlert1(UIAlert1& a, std::string_view tip, std::string_view yes,
                      std::function<void()> onYes, std::function<void()> onClose,
                      std::optional<int> money) {
    if (money) {
        a.setDataMoney(tip, yes, *money);
    } else {
        a.setData(tip, yes);
    }
    // Handlers are set anew on every push because the update notice and the rating steps share
    // alert1. onYes is called untested and must not be empty; onClose may be.
    a.btnYes->onClick = [onYes](ClickAble&) { onYes(); };
    if (a.btnClose != nullptr) {
        a.btnClose->onClick = [onClose](ClickAble&) {
            if (onClose) {
                onClose();
            }
        };
    }
    ui_->dm.push(a);
}

void Game::showUpdateNotice() {
    if (!GameContext::tipNewVersion || screen_ != Screen::Map || changing_ ||
        ui_->dm.isOpen(ui_->alert1)) {
        return;
    }
    // Cleared before the push, so the notice appears once; the early return above leaves it set
    // for another try.
    GameContext::tipNewVersion = false;
    pushAlert1(
        ui_->alert1, terms::kNewVersion, terms::kUpdate,
        [this] {
            openLink(platform_->downloadURL);
            ui_->dm.close(ui_->alert1);
        },
        nullptr);
}

void Game::checkRating(int level) {
    // The ratingURL test here is what lets gotoRating and gotoRating2 dereference it. Were
    // kRatingFrom 10 and kRatingEvery 5, levels 10 and 15 would ask, but 5 and 12 would not.
    if (level < kRatingFrom || !platform_->ratingURL || level % kRatingEvery != 0 ||
        record_->hasRating()) {
        return;
    }
    pushAlert1(
        ui_->alert1, terms::kRating, terms::kGo, [this] { gotoRating(); },
        [this] { onCloseRating(); }, GameContext::rateAward);
}

void Game::onCloseRating() {
    ui_->alert1.btnClose->onClick = [](ClickAble&) {};
    userTrace_->rating(0);
}

void Game::gotoRating() {
    UiScreens& ui = *ui_;
    if (!ui.dm.isOpen(ui.alert1)) {
        return;  // a second Go on the closing alert
    }
    openLink(*platform_->ratingURL);
    // Touch stays off until rating2After turns it on again, so nothing can be tapped between the
    // two alerts.
    ui.dm.enableTouch(false);
    // Only the alert this came from closes.
    ui.dm.close(ui.alert1);
    scheduler_.start(rating2After(kExitWait));
}

Routine Game::rating2After(double seconds) {
    FlowGuard guard(flows_);
    co_await waitSeconds(seconds);
    userTrace_->rating(1);
    ui_->dm.enableTouch(true);
    pushAlert1(
        ui_->alert1, terms::kRating2, terms::kGo, [this] { gotoRating2(); }, nullptr);
}

void Game::gotoRating2() {
    UiScreens& ui = *ui_;
    // An open alert and a clear ratingPaying_ are both needed, so repeated taps on Go start a
    // single payout.
    if (!ui.dm.isOpen(ui.alert1) || ratingPaying_) {
        return;
    }
    ratingPaying_ = true;
    openLink(*platform_->ratingURL);
    ui.dm.close(ui.alert1);
    scheduler_.start(rating3After(1.0));
}

Routine Game::rating3After(double seconds) {
    FlowGuard guard(flows_);
    co_await waitSeconds(seconds);
    userTrace_->rating(2);
    // The mark is saved before the coins are added; from then on hasRating() keeps checkRating
    // from offering the award again.
    record_->markRating();
    record_->save();
    addMoney(GameContext::rateAward);
}

}  // namespace bonbon
