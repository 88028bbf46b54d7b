/*
 * Builds the two coin offers on panels of the same size, with the tip, picture and button at
 * shared heights. The constructors lay out the widgets with placeholder texts; setData() and
 * setReward() fill in the amounts and can be called again before each show. UIContinue changes its
 * picture and amount with the tip it is given, whereas UIWatchAd changes only its reward number.
 */
#include "ui/ui_offer_dialogs.h"

#include <fmt/format.h>

#include "game/game_context.h"
#include "ui/ui_terms.h"

namespace bonbon {

namespace {
constexpr Vec2 kPanel{600, 720};
constexpr Vec2 kTipAt{0, 140};
constexpr Vec2 kTipBox{500, 170};
constexpr float kIconY = -20;
constexpr Vec2 kButton{380, 110};
constexpr float kButtonY = -230;
// Measured from the panel's centre: 300 - 34 = 266 across and 360 - 40 = 320 up, the top right
// corner.
constexpr Vec2 kClose{kPanel.x / 2 - 34, kPanel.y / 2 - 40};
}  // namespace

UIContinue::UIContinue(DialogManager& dm)
    : UIDialog("UIContinue", *dm.dialogsContainer, dm.tweens(), dm.kit()) {
    buildPanel(kPanel, std::string(terms::kKeepGoing));
    Visual& p = panel();
    txtTip = &kit_.label(p, "UIContinue.txtTip", "", kTipAt, ui::bodyStyle(42, kTipBox));
    imgExtra = &kit_.image(p, "imgExtra", "ui/mode/0", {-50, kIconY}, 140);
    TextStyle extra = ui::numberStyle(64, ui::kGold);
    extra.align = TextAlign::Left;
    txtExtra = &kit_.label(p, "txtExtra", "", {30, kIconY}, extra);
    btnContin =
        &kit_.button(touches, p, "UIContinue.btnContin", ButtonLook::Green, {0, kButtonY}, kButton);
    Visual& b = *btnContin->visual;
    kit_.image(b, "coin", "ui/coin", {-60, 8}, 56);
    TextStyle cost = ui::titleStyle(46);
    cost.align = TextAlign::Left;
    txtCost = &kit_.label(b, "UIContinue.txtCost", "0", {-22, 8}, cost);
    addCloseButton(kClose);
    init();
}

// The tip is both the text shown and the key that picks the variant. Any tip other than the time
// and bomb terms, even plain text, gets the moves picture and amount.
void UIContinue::setData(std::string_view tip, int cost) {
    kit_.setTerm(*txtTip, std::string(tip));
    // What the continue gives: moves, seconds, or the burst pepper taken away.
    bool time = tip == terms::kMoreTime, bomb = tip == terms::kRemoveBomb;
    kit_.setImage(*imgExtra, time ? "ui/mode/3" : bomb ? "piece/pepper/1" : "ui/mode/0", 140);
    UiKit::setPlain(*txtExtra, bomb   ? std::string()
                               : time ? fmt::format("+{0}", GameContext::extraTime)
                                      : fmt::format("+{0}", GameContext::extraMove));
    // The bomb variant has no amount, so its icon is centred. Otherwise a 140 wide icon at -50
    // ends at 20, just left of the amount that starts at 30.
    imgExtra->setLocalPosition({bomb ? 0.0f : -50.0f, kIconY, 0});
    UiKit::setPlain(*txtCost, fmt::format("{0}", cost));
}

UIWatchAd::UIWatchAd(DialogManager& dm, std::string className)
    : UIDialog(std::move(className), *dm.dialogsContainer, dm.tweens(), dm.kit()) {
    buildPanel(kPanel, std::string(terms::kFreeCoins));
    Visual& p = panel();
    // className was moved into the base above and can no longer be read here, so widget names come
    // from widgetName(), which lets two instances differ.
    txtTip = &kit_.termLabel(p, widgetName("txtTip"), std::string(terms::kWatchAdTip), kTipAt,
                             ui::bodyStyle(36, kTipBox));
    kit_.image(p, "icon", "ui/dialog/video", {-40, kIconY}, 150);
    kit_.image(p, "coin", "ui/coin", {70, kIconY - 20}, 70);
    txtReward = &kit_.label(p, widgetName("txtReward"), "+0", {150, kIconY - 20},
                            ui::numberStyle(44, ui::kGold));
    btnAd = &kit_.button(touches, p, widgetName("btnAd"), ButtonLook::Green, {0, kButtonY}, kButton,
                         std::string(terms::kWatch));
    addCloseButton(kClose);
    init();
}

void UIWatchAd::setReward(int coins) {
    UiKit::setPlain(*txtReward, fmt::format("+{0}", coins));
}

}  // namespace bonbon
