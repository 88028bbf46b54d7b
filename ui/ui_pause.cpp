/*
 * Lays out two switches above three buttons and keeps the on or off state that each switch shows.
 * A tap flips that state, swaps the icon and then reports the new value through onMusicOn or
 * onSoundOn. The setters change state and icon without reporting, so the owner can load saved
 * settings without a callback. Resume, Restart and Quit are only created here, with no click
 * handler.
 */
#include "ui/ui_pause.h"

#include "base/log.h"
#include "ui/ui_terms.h"

namespace bonbon {

namespace {
constexpr Vec2 kPanel{600, 720};
constexpr float kSwitchY = 170;
constexpr float kSwitchX = 120;
constexpr float kSwitchSize = 128;
constexpr float kSwitchLabelY = 80;
constexpr Vec2 kButton{400, 106};
// The three buttons are 118 apart and 106 high, which leaves a gap of 12 between them.
constexpr float kResumeY = -30;
constexpr float kRestartY = -148;
constexpr float kQuitY = -266;
}  // namespace

UIPause::UIPause(DialogManager& dm)
    : UIDialog("UIPause", *dm.dialogsContainer, dm.tweens(), dm.kit()) {
    buildPanel(kPanel, std::string(terms::kPaused));
    // title_ is read after buildPanel(), which was given the title text.
    txtTitle = title_;
    txtTitle->setName("UIPause.txtTitle");
    Visual& p = panel();
    // Both switches start with their "on" sprite, matching the initial true of musicOn_ and
    // soundOn_.
    btnMusicOn = &kit_.iconButton(touches, p, "UIPause.btnMusicOn", spriteMusicOn,
                                  {-kSwitchX, kSwitchY}, {kSwitchSize, kSwitchSize});
    btnSoundOn = &kit_.iconButton(touches, p, "UIPause.btnSoundOn", spriteSoundOn,
                                  {kSwitchX, kSwitchY}, {kSwitchSize, kSwitchSize});
    kit_.termLabel(p, "musicLabel", std::string(terms::kMusic), {-kSwitchX, kSwitchLabelY},
                   ui::bodyStyle(30, {220, 44}));
    kit_.termLabel(p, "soundLabel", std::string(terms::kSound), {kSwitchX, kSwitchLabelY},
                   ui::bodyStyle(30, {220, 44}));
    btnResume = &kit_.button(touches, p, "UIPause.btnResume", ButtonLook::Green, {0, kResumeY},
                             kButton, std::string(terms::kResume));
    btnReset = &kit_.button(touches, p, "UIPause.btnReset", ButtonLook::Blue, {0, kRestartY},
                            kButton, std::string(terms::kRestart));
    btnQuit = &kit_.button(touches, p, "UIPause.btnQuit", ButtonLook::Pink, {0, kQuitY}, kButton,
                           std::string(terms::kQuit));
    init();
}

// Runs at the end of the constructor, since it uses the root and both switch buttons.
void UIPause::init() {
    shared = this;
    root().setActive(false);
    btnMusicOn->onClick = [this](ClickAble&) { onClickMusicOn(); };
    btnSoundOn->onClick = [this](ClickAble&) { onClickSoundOn(); };
}

float UIPause::fadeIn() {
    if (!started_) {
        started_ = true;
        log::info("UIPause start");
    }
    return UIDialog::fadeIn();
}

void UIPause::setMusicOn(bool v) {
    musicOn_ = v;
    // Relies on the button having a child named "icon"; the lookup result is used unchecked.
    kit_.setImage(*btnMusicOn->visual->findChild("icon"), v ? spriteMusicOn : spriteMusicOff,
                  kSwitchSize);
}

void UIPause::setSoundOn(bool v) {
    soundOn_ = v;
    kit_.setImage(*btnSoundOn->visual->findChild("icon"), v ? spriteSoundOn : spriteSoundOff,
                  kSwitchSize);
}

void UIPause::onClickMusicOn() {
    // The new state is the opposite of what the button shows.
    bool now = !musicOn_;
    // State and icon change before the callback, so a listener asking musicShownOn() already gets
    // the new value. With no callback set the switch still flips.
    setMusicOn(now);
    if (onMusicOn) {
        onMusicOn(now);
    }
}

void UIPause::onClickSoundOn() {
    bool now = !soundOn_;
    setSoundOn(now);
    if (onSoundOn) {
        onSoundOn(now);
    }
}

}  // namespace bonbon
