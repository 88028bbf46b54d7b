/*
 * Builds the two panels shown when a level ends and fills them with its outcome. Each constructor
 * lays out its controls once and stores the dialog in the class's static `instance`; after that
 * setData only swaps texts and star sprites, so one object can serve many levels. The win dialog
 * replays its stars at each fadeIn through a routine that reads the count kept by setData, so
 * setData has to come first. The loss dialog takes its score and its reason in separate calls,
 * with reasonTerm turning an end code into the term that setReason expects.
 */
#include "ui/ui_result_dialogs.h"

#include <fmt/format.h>

#include "engine/level_codes.h"
#include "ui/ui_terms.h"

namespace bonbon {

namespace {
constexpr Vec2 kPanel{640, 900};
constexpr float kLevelY = 250;
constexpr float kStarsY = 120;
// Centre to centre: with stars 150 wide this leaves 20 between neighbours.
constexpr float kStarGap = 170;
constexpr float kStarSize = 150;
constexpr float kScoreLabelY = -30;
constexpr float kScoreY = -90;
constexpr Vec2 kButton{250, 106};
constexpr float kButtonsY = -300;
constexpr float kButtonsX = 140;
constexpr float kEffectSize = 230;
constexpr float kReasonY = 20;
constexpr Vec2 kReasonBox{520, 120};
constexpr float kSadY = 160;
}  // namespace

UISuccess::UISuccess(DialogManager& dm)
    : UIDialog("UISuccess", *dm.dialogsContainer, dm.tweens(), dm.kit()), dm_(&dm) {
    buildPanel(kPanel, std::string(terms::kLevelComplete));
    Visual& p = panel();
    txtLevel = &kit_.label(p, "UISuccess.txtLevel", "", {0, kLevelY}, ui::bodyStyle(38, {520, 56}));
    for (int i = 0; i < 3; ++i) {
        auto k = static_cast<std::size_t>(i);
        // Gives x = -170, 0 and 170; the middle star sits 30 higher, at y 150 against 120.
        Vec2 at{(i - 1) * kStarGap, kStarsY + (i == 1 ? 30 : 0)};
        starEffects[k] = &kit_.image(p, fmt::format("UISuccess.starEffects[{0}]", i),
                                     "ui/star/earned", at, kEffectSize);
        stars[k] =
            &kit_.image(p, fmt::format("UISuccess.stars[{0}]", i), spriteStarOff, at, kStarSize);
    }
    kit_.termLabel(p, "scoreLabel", std::string(terms::kScore), {0, kScoreLabelY},
                   ui::bodyStyle(34, {400, 50}));
    txtScore =
        &kit_.label(p, "UISuccess.txtScore", "0", {0, kScoreY}, ui::numberStyle(64, ui::kGold));
    btnReturn = &kit_.button(touches, p, "UISuccess.btnReturn", ButtonLook::Blue,
                             {-kButtonsX, kButtonsY}, kButton, std::string(terms::kMap));
    btnNext = &kit_.button(touches, p, "UISuccess.btnNext", ButtonLook::Green,
                           {kButtonsX, kButtonsY}, kButton, std::string(terms::kNext));
    btnRetry = &kit_.button(touches, p, "UISuccess.btnRetry", ButtonLook::Blue,
                            {0, kButtonsY - 120}, kButton, std::string(terms::kRetry));
    btnRetry->visual->setActive(false);
    init();
}

// Picks the sprites only; fadeIn and showStars decide when they are visible. With s = 2 the stars
// become on, on, off; 0 lights none and 3 or more lights all three.
void UISuccess::setData(int s, int score, int, const std::string& levelname) {
    star = s;
    UiKit::setPlain(*txtLevel, levelname);
    UiKit::setPlain(*txtScore, fmt::format("{0}", score));
    for (int i = 0; i < 3; ++i) {
        kit_.setImage(*stars[static_cast<std::size_t>(i)], i < star ? spriteStarOn : spriteStarOff,
                      kStarSize);
    }
}

// The returned time is the base dialog's fade alone; the star sequence runs on after it and is not
// counted.
float UISuccess::fadeIn() {
    float t = UIDialog::fadeIn();
    for (std::size_t i = 0; i < 3; ++i) {
        stars[i]->setActive(false);
        starEffects[i]->setActive(false);
    }
    dm_->scheduler().start(showStars());
    return t;
}

// With a step of 0.2 s the stars appear at about 0.2, 0.4 and 0.6 s, unearned ones included.
Routine UISuccess::showStars() {
    co_await waitSeconds(kStarStep);
    for (int i = 0; i < 3; ++i) {
        auto k = static_cast<std::size_t>(i);
        // The dialog may be closed during a wait; stopping here keeps later star sounds from
        // playing over another screen.
        if (!root().active()) {
            co_return;
        }
        stars[k]->setActive(true);
        // Read before the star is enlarged, since this is the size the tween must return to: a
        // scale of 1 jumps to 1.5 and shrinks back.
        Vec2 rest = stars[k]->scale();
        stars[k]->setScale({rest.x * 1.5f, rest.y * 1.5f});
        tweens_->scale(*stars[k], rest, kStarStep).ease(Ease::OutSine);
        if (i < star) {
            dm_->playClip(clipStar);
            starEffects[k]->setActive(true);
            starEffects[k]->setAlpha(1);
        }
        co_await waitSeconds(kStarStep);
    }
}

UIFailed::UIFailed(DialogManager& dm)
    : UIDialog("UIFailed", *dm.dialogsContainer, dm.tweens(), dm.kit()) {
    buildPanel(kPanel, std::string(terms::kLevelFailed));
    Visual& p = panel();
    txtLevel = &kit_.label(p, "UIFailed.txtLevel", "", {0, kLevelY}, ui::bodyStyle(38, {520, 56}));
    kit_.image(p, "sad", "ui/dialog/sad", {0, kSadY}, 150);
    txtReason =
        &kit_.label(p, "UIFailed.txtReason", "", {0, kReasonY}, ui::bodyStyle(34, kReasonBox));
    kit_.termLabel(p, "scoreLabel", std::string(terms::kScore), {0, kScoreLabelY - 70},
                   ui::bodyStyle(30, {400, 44}));
    txtScore =
        &kit_.label(p, "UIFailed.txtScore", "0", {0, kScoreY - 80}, ui::numberStyle(56, ui::kGold));
    btnReturn = &kit_.button(touches, p, "UIFailed.btnReturn", ButtonLook::Blue,
                             {-kButtonsX, kButtonsY}, kButton, std::string(terms::kMap));
    btnRetry = &kit_.button(touches, p, "UIFailed.btnRetry", ButtonLook::Green,
                            {kButtonsX, kButtonsY}, kButton, std::string(terms::kRetry));
    init();
}

// Leaves the reason text alone, so setReason must be called for each loss or the previous reason
// stays.
void UIFailed::setData(int score, int, const std::string& levelname) {
    UiKit::setPlain(*txtLevel, levelname);
    UiKit::setPlain(*txtScore, fmt::format("{0}", score));
}

void UIFailed::setReason(std::string_view term) {
    kit_.setTerm(*txtReason, std::string(term));
}

// Codes without their own case get the out-of-moves term, so the result is never empty. The view
// points at a constant and stays valid.
std::string_view UIFailed::reasonTerm(int overCode) {
    switch (overCode) {
        case OverCode::Timeout:
            return terms::kReasonTimeout;
        case OverCode::Bomb:
            return terms::kReasonBomb;
        case OverCode::NoShuffle:
            return terms::kReasonNoShuffle;
        default:
            return terms::kReasonMoveout;
    }
}

}  // namespace bonbon
