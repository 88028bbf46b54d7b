#include "ui/ui_dialog.h"

namespace bonbon {

namespace {
constexpr float kOpenSeconds = 0.28f;
constexpr float kOpenFromScale = 0.82f;
constexpr float kCloseToScale = 0.86f;
constexpr float kCloseFadeSeconds = 0.3f;
// The title ribbon overlaps the panel's top edge by this much.
constexpr float kTitleInset = 18;
constexpr float kTitleHeight = 104;
constexpr float kCloseSize = 84;
// The panel's corner slices: 64 pixels of art at density 1.
constexpr float kPanelCorner = 64 * 4.0f / 3;
}  // namespace

UIDialog::UIDialog(std::string className, Visual& parent, Tweens& tweens, const UiKit& kit)
    : kit_(kit), tweens_(&tweens), className_(std::move(className)) {
    root_ = &parent.createChild(className_);
    root_->setActive(false);
    panel_ = &root_->createChild("panel");
}

float UIDialog::fadeIn() {
    tweens_->kill(*panel_);
    panel_->setScale({kOpenFromScale, kOpenFromScale});
    panel_->setAlpha(0);
    tweens_->scale(*panel_, {1, 1}, kOpenSeconds).ease(Ease::OutSine);
    tweens_->fade(*panel_, 1, kOpenSeconds * 0.6f);
    return 0;
}

float UIDialog::fadeOut() {
    tweens_->kill(*panel_);
    tweens_->scale(*panel_, {kCloseToScale, kCloseToScale}, kCloseFadeSeconds).ease(Ease::InSine);
    tweens_->fade(*panel_, 0, kCloseFadeSeconds);
    return kCloseSeconds;
}

ClickAble& UIDialog::addCloseButton(Vec2 pos) {
    btnClose = &kit_.button(touches, *panel_, widgetName("close"), ButtonLook::Round, pos,
                            {kCloseSize, kCloseSize});
    kit_.image(*btnClose->visual, "cross", "ui/icon/close", {0, 4}, kCloseSize * 0.42f);
    return *btnClose;
}

void UIDialog::buildPanel(Vec2 size, std::string titleTerm) {
    kit_.sliced(*panel_, "bg", "ui/dialog/frame", {0, 0}, size, kPanelCorner);
    // Touches on the panel itself are the dialog's (they go nowhere else).
    panel_->setTouchable(true, {-size.x / 2, -size.y / 2, size.x, size.y});
    if (!titleTerm.empty()) {
        float y = size.y / 2 - kTitleInset;
        kit_.image(*panel_, "titleRibbon", "ui/dialog/title", {0, y}, size.x * 0.78f);
        title_ = &kit_.termLabel(*panel_, "txtTitle", std::move(titleTerm), {0, y + 6},
                                 ui::titleStyle(50, {size.x * 0.62f, kTitleHeight * 0.7f}));
    }
}

}  // namespace bonbon
