/*
 * Builds three dialogs from a panel, a tip text and one or two buttons. The constructors create
 * the widgets once with default terms, and the setters only change the texts of labels that
 * already exist, so one dialog can serve many questions. Buttons are registered in the dialog's
 * own touch surface as they are made.
 */
#include "ui/ui_alerts.h"

#include <fmt/format.h>

#include "ui/ui_terms.h"

namespace bonbon {

namespace {
constexpr Vec2 kPanel{600, 560};
constexpr Vec2 kTipAt{0, 70};
constexpr Vec2 kTipBox{500, 200};
constexpr Vec2 kButton{240, 104};
constexpr Vec2 kWideButton{340, 106};
constexpr float kButtonY = -170;
// The two 240 wide buttons stand at -134 and 134, so their inner edges are at -14 and 14, a gap of
// 28.
constexpr float kButtonX = 134;
// Measured from the panel's centre: 34 in from the right edge and 40 down from the top, {266, 240}
// for this panel.
constexpr Vec2 kClose{kPanel.x / 2 - 34, kPanel.y / 2 - 40};
constexpr std::string_view kMoneyMark = "#money#";
}  // namespace

UIAlert::UIAlert(DialogManager& dm)
    : UIDialog("UIAlert", *dm.dialogsContainer, dm.tweens(), dm.kit()) {
    buildPanel(kPanel, std::string(terms::kNotice));
    Visual& p = panel();
    txtTip = &kit_.termLabel(p, "UIAlert.txtTip", std::string(terms::kSureToQuit), kTipAt,
                             ui::bodyStyle(38, kTipBox));
    btnYes = &kit_.button(touches, p, "UIAlert.btnYes", ButtonLook::Pink, {-kButtonX, kButtonY},
                          kButton, std::string(terms::kQuit));
    // setData writes through this pointer, so the button must have a child named "label".
    txtYes = btnYes->visual->findChild("label");
    // The close button is the "no" answer.
    btnClose = &kit_.button(touches, p, "UIAlert.close", ButtonLook::Green, {kButtonX, kButtonY},
                            kButton, std::string(terms::kStay));
    txtNo = btnClose->visual->findChild("label");
}

// Sets all three terms on each call, so no answer is left over from the preceding question.
void UIAlert::setData(std::string_view tip, std::string_view yes, std::string_view no) {
    kit_.setTerm(*txtTip, std::string(tip));
    kit_.setTerm(*txtYes, std::string(yes));
    kit_.setTerm(*txtNo, std::string(no));
}

UIAlert1::UIAlert1(DialogManager& dm)
    : UIDialog("UIAlert1", *dm.dialogsContainer, dm.tweens(), dm.kit()) {
    buildPanel(kPanel, std::string(terms::kNotice));
    Visual& p = panel();
    txtTip = &kit_.termLabel(p, "UIAlert1.txtTip", std::string(terms::kNewVersion), kTipAt,
                             ui::bodyStyle(38, kTipBox));
    btnYes = &kit_.button(touches, p, "UIAlert1.btnYes", ButtonLook::Green, {0, kButtonY},
                          kWideButton, std::string(terms::kOk));
    txtYes = btnYes->visual->findChild("label");
    addCloseButton(kClose);
}

void UIAlert1::setData(std::string_view tip, std::string_view yes) {
    kit_.setTerm(*txtTip, std::string(tip));
    kit_.setTerm(*txtYes, std::string(yes));
}

void UIAlert1::setDataMoney(std::string_view tip, std::string_view yes, int money) {
    // Goes first because the text searched below is the one this call puts in the label.
    setData(tip, yes);
    std::string text = txtTip->text()->text;
    // Only the first mark is replaced, and a text without one stays as it is. With money 50, "Get
    // #money# coins" becomes "Get 50 coins".
    if (auto at = text.find(kMoneyMark); at != std::string::npos) {
        text.replace(at, kMoneyMark.size(), fmt::format("{0}", money));
    }
    // Keeps the term (for the scenario) but shows the filled-in text.
    txtTip->text()->text = text;
}

UINote::UINote(DialogManager& dm)
    : UIDialog("UINote", *dm.dialogsContainer, dm.tweens(), dm.kit()) {
    buildPanel(kPanel, std::string(terms::kJoinUs));
    Visual& p = panel();
    txtTip = &kit_.termLabel(p, "UINote.txtTip", std::string(terms::kNoteTip), kTipAt,
                             ui::bodyStyle(38, kTipBox));
    btnSend = &kit_.button(touches, p, "UINote.btnSend", ButtonLook::Green, {0, kButtonY},
                           kWideButton, std::string(terms::kFollow));
    addCloseButton(kClose);
}

}  // namespace bonbon
