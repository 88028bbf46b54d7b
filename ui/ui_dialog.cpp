#include "ui/ui_dialog.h"

namespace bonbon {

namespace {
// Opening: the panel pops up from small, a little past its size, and settles. Closing: it
// swells a touch, shrinks away and is gone. Neither fades: the software renderer draws a
// faded picture at about half its speed, and a dialog's panel covers much of the screen.
constexpr float kOpenFromScale = 0.6f;
constexpr float kOpenOvershoot = 1.05f;
constexpr float kOpenGrowSeconds = 0.2f;
constexpr float kOpenSettleSeconds = 0.1f;
constexpr float kCloseSwell = 1.04f;
constexpr float kCloseSwellSeconds = 0.06f;
constexpr float kCloseToScale = 0.3f;
constexpr float kCloseShrinkSeconds = 0.16f;
constexpr float kCloseCrossFade = 0.1f;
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
    panel_->setAlpha(1);
    tweens_->sequence()
        .append(tweens_->scale(*panel_, {kOpenOvershoot, kOpenOvershoot}, kOpenGrowSeconds)
                    .ease(Ease::OutSine))
        .append(tweens_->scale(*panel_, {1, 1}, kOpenSettleSeconds).ease(Ease::InOutSine));
    return 0;
}

float UIDialog::fadeOut() {
    // A dialog with an animation player of its own plays its "Close" state as well.
    if (Animator* a = root_->animator()) {
        a->crossFade("Close", kCloseCrossFade);
    }
    tweens_->kill(*panel_);
    tweens_->sequence()
        .append(tweens_->scale(*panel_, {kCloseSwell, kCloseSwell}, kCloseSwellSeconds)
                    .ease(Ease::OutSine))
        .append(tweens_->scale(*panel_, {kCloseToScale, kCloseToScale}, kCloseShrinkSeconds)
                    .ease(Ease::InSine));
    // Gone once shrunk (a tween of the panel, so a push while it closes cancels it).
    tweens_->fade(*panel_, 0, 0).delay(kCloseSwellSeconds + kCloseShrinkSeconds);
    return kCloseSeconds;
}

float UIDialog::getClipTime(const Animator& anim, std::string_view name, std::string_view owner) {
    return anim.clipLength(name, owner);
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
