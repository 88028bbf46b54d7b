/*
 * Builds the card shown before a level, with its title, stars, goal and boosters, and refills it
 * for each level. The constructor makes the widgets and then wires the clicks; setData stores the
 * level number, fills in the texts and pictures and clears the chosen boosters. A tap on a booster
 * goes through `del`, which may refuse it, and useSpec holds the outcome while the picture
 * follows. Play hands the stored level to `del`. Without a `del`, setData shows the boosters
 * locked and Play does nothing.
 */
#include "ui/ui_enter_level.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/log.h"
#include "ui/ui_terms.h"

namespace bonbon {

namespace {
constexpr Vec2 kPanel{640, 900};
constexpr float kStarsY = 300;
constexpr float kStarGap = 130;
constexpr float kStarSize = 116;
constexpr Vec2 kTargetIcon{-200, 130};
constexpr Vec2 kTargetText{70, 130};
constexpr Vec2 kTargetBox{380, 150};
constexpr float kBoostersTitleY = 0;
constexpr float kBoosterY = -110;
constexpr float kBoosterGap = 180;
constexpr float kBoosterSize = 132;
constexpr float kPriceY = -200;
constexpr Vec2 kPlay{0, -330};
constexpr Vec2 kPlaySize{330, 116};
constexpr float kSideButton = 96;
constexpr float kSideX = 236;
// Indexed by the booster number that btnUse, useSpec and the prices share, so the order here
// decides which picture each gets. A larger SpecCount needs more entries.
constexpr std::array<const char*, 3> kBoosterIcons = {"ui/booster/line", "ui/booster/wrapped",
                                                      "ui/booster/colour_bomb"};
}  // namespace

UIEnterLevel::UIEnterLevel(DialogManager& dm)
    : UIDialog("UIEnterLevel", *dm.dialogsContainer, dm.tweens(), dm.kit()) {
    // The empty term makes buildPanel leave out its ribbon and title. They are made below instead,
    // since the title is plain text that changes with the level, not a term.
    buildPanel(kPanel, "");
    Visual& p = panel();
    float titleY = kPanel.y / 2 - 18;
    kit_.image(p, "titleRibbon", "ui/dialog/title", {0, titleY}, kPanel.x * 0.78f);
    txtLevel = &kit_.label(p, "UIEnterLevel.txtLevel", "", {0, titleY + 6},
                           ui::titleStyle(50, {kPanel.x * 0.62f, 72}));
    for (int i = 0; i < 3; ++i) {
        // Centres the row: the stars stand at -130, 0 and 130, with the middle one 22 higher.
        float x = (i - 1) * kStarGap;
        float y = kStarsY + (i == 1 ? 22 : 0);
        stars[static_cast<std::size_t>(i)] = &kit_.image(
            p, fmt::format("UIEnterLevel.stars[{0}]", i), spriteStarClose, {x, y}, kStarSize);
    }
    kit_.image(p, "goalCard", "ui/dialog/card", {0, kTargetIcon.y}, 560);
    // setData picks from this list by targetId, so the order must match the mode numbers.
    spriteTargets = {"ui/mode/0", "ui/mode/1", "ui/mode/2", "ui/mode/3", "ui/mode/4"};
    targetIcon = &kit_.image(p, "UIEnterLevel.targetIcon", spriteTargets[0], kTargetIcon, 110);
    txtTarget =
        &kit_.label(p, "UIEnterLevel.txtTarget", "", kTargetText, ui::bodyStyle(34, kTargetBox));
    kit_.termLabel(p, "boostersTitle", std::string(terms::kBoosters), {0, kBoostersTitleY},
                   ui::bodyStyle(34, {500, 50}));
    for (int i = 0; i < SpecCount; ++i) {
        auto k = static_cast<std::size_t>(i);
        // The columns stand at -180, 0 and 180, which is centred for three boosters only.
        Vec2 at{(i - 1) * kBoosterGap, kBoosterY};
        btnUse[k] = &kit_.iconButton(touches, p, fmt::format("UIEnterLevel.btnUse[{0}]", i),
                                     kBoosterIcons[k], at, {kBoosterSize, kBoosterSize});
        useSpecImage[k] =
            &kit_.image(*btnUse[k]->visual, fmt::format("UIEnterLevel.useSpecImage[{0}]", i),
                        spriteUsePropOff, {44, -44}, 52);
        // A child of the panel rather than of the button, because setData deactivates the button
        // of a closed booster and shows the lock in the same place.
        btnLock[k] = &kit_.image(p, fmt::format("UIEnterLevel.btnLock[{0}]", i), "ui/hud/prop_lock",
                                 at, kBoosterSize);
        kit_.image(p, fmt::format("coin{0}", i), "ui/coin", {at.x - 30, kPriceY}, 36);
        TextStyle price = ui::bodyStyle(32);
        // Keeps the start of the number beside the coin however many digits it has.
        price.align = TextAlign::Left;
        txtPrice[k] = &kit_.label(p, fmt::format("UIEnterLevel.txtPrice[{0}]", i), "0",
                                  {at.x - 6, kPriceY}, price);
    }
    btnPlay = &kit_.button(touches, p, "UIEnterLevel.btnPlay", ButtonLook::Green, kPlay, kPlaySize,
                           std::string(terms::kPlay));
    btnHelp = &kit_.button(touches, p, "UIEnterLevel.btnHelp", ButtonLook::Round,
                           {-kSideX, kPlay.y}, {kSideButton, kSideButton});
    kit_.image(*btnHelp->visual, "icon", "ui/icon/help", {0, 4}, kSideButton * 0.46f);
    btnWatchAd = &kit_.button(touches, p, "UIEnterLevel.btnWatchAd", ButtonLook::Round,
                              {kSideX, kPlay.y}, {kSideButton, kSideButton});
    kit_.image(*btnWatchAd->visual, "icon", "ui/icon/video", {0, 4}, kSideButton * 0.5f);
    addCloseButton({kPanel.x / 2 - 34, kPanel.y / 2 - 40});
    // Comes last because it writes to the booster buttons, their marks and the play button, which
    // must exist by then.
    init();
}

void UIEnterLevel::init() {
    shared = this;
    for (int i = 0; i < SpecCount; ++i) {
        // One handler serves all the boosters; onTouchSpec reads this id to tell which was tapped.
        btnUse[static_cast<std::size_t>(i)]->id = i;
        btnUse[static_cast<std::size_t>(i)]->onClick = [this](ClickAble& b) { onTouchSpec(b); };
    }
    resetSpecs();
    btnPlay->onClick = [this](ClickAble&) { onTouchPlay(); };
}

// Changes only the picture; the caller keeps useSpec in step with it.
void UIEnterLevel::showChosen(int i, bool on) {
    kit_.setImage(*useSpecImage[static_cast<std::size_t>(i)],
                  on ? spriteUsePropOn : spriteUsePropOff, 52);
}

// Clears the choices without calling `del`, which hears of a cancelled booster only when the
// player taps it off.
void UIEnterLevel::resetSpecs() {
    for (int i = 0; i < SpecCount; ++i) {
        useSpec[static_cast<std::size_t>(i)] = false;
        showChosen(i, false);
    }
}

void UIEnterLevel::setPrices(const std::array<int, SpecCount>& prices) {
    for (int i = 0; i < SpecCount; ++i) {
        auto k = static_cast<std::size_t>(i);
        UiKit::setPlain(*txtPrice[k], fmt::format("{0}", prices[k]));
    }
}

void UIEnterLevel::setData(int star, const std::string& target, int targetId, int lv,
                           const std::string& levelname) {
    level = lv;
    UiKit::setPlain(*txtTarget, target);
    UiKit::setPlain(*txtLevel, levelname);
    for (int i = 0; i < SpecCount; ++i) {
        auto k = static_cast<std::size_t>(i);
        // `del` is asked anew on each call, so it has to be set before setData for any booster to
        // open.
        bool open = del != nullptr && del->openSpec(i);
        btnUse[k]->visual->setActive(open);
        btnLock[k]->setActive(!open);
    }
    // A booster chosen for the preceding level does not carry over to this one.
    resetSpecs();
    for (int i = 0; i < 3; ++i) {
        // With star 2, the stars 0 and 1 are open and 2 is closed; 0 opens none, and 3 or more
        // opens all.
        kit_.setImage(*stars[static_cast<std::size_t>(i)],
                      i < star ? spriteStarOpen : spriteStarClose, kStarSize);
    }
    // Keeps the index below inside the list: an unknown mode is logged and shown with the icon of
    // mode 0.
    if (targetId < 0 || targetId >= kModes) {
        log::error("no goal icon for mode {0}", targetId);
        targetId = 0;
    }
    kit_.setImage(*targetIcon, spriteTargets[static_cast<std::size_t>(targetId)], 110);
}

void UIEnterLevel::onTouchSpec(ClickAble& btn) {
    int i = btn.id;
    if (i < 0 || i >= SpecCount) {
        return;
    }
    auto k = static_cast<std::size_t>(i);
    // Switching off always succeeds, even without a `del`. Switching on needs a true answer from
    // useProp; on a refusal both the flag and the picture stay off.
    if (useSpec[k]) {
        useSpec[k] = false;
        if (del != nullptr) {
            del->UIEnterLevel_cancelProp(i);
        }
        showChosen(i, false);
    } else if (del != nullptr && del->UIEnterLevel_useProp(i)) {
        useSpec[k] = true;
        showChosen(i, true);
    }
}

void UIEnterLevel::onTouchPlay() {
    if (del != nullptr) {
        del->onTouchPlay(level);
    }
}

void UIEnterLevel::adapt(float h) {
    Vec3 p = root().localPosition();
    // Moves the dialog up by 50 for each unit of `h`, so 1.2 gives 60. The shift is added to the
    // present position, so repeated calls add up.
    root().setLocalPosition({p.x, p.y + h * 100 * 0.5f, p.z});
}

}  // namespace bonbon
