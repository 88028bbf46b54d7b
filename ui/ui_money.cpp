/*
 * Shows the coin count in a bar, pops up rewards and places the map's lower bar. In the money bar,
 * setMoney() redraws the digits and refits them to their room, while touches pass through takes()
 * and touch() to the bar's own surface. The reward popup runs on tweens plus a timed routine
 * guarded by a token. Both bars keep a rest position apart from the advert offset, so place() and
 * adapt() may come in either order.
 */
#include "ui/ui_money.h"

#include <fmt/format.h>

#include <algorithm>

namespace bonbon {

namespace {
constexpr float kBarWidth = 230;
constexpr float kBarHeight = 64;
constexpr float kCountDigits = 43;
// The room between the coin and the button; a longer count is drawn smaller to fit.
constexpr float kCountRoom = 100;
constexpr float kShakeSeconds = 0.35f;
constexpr float kFlyRise = 70;
constexpr float kFlyPop = 0.25f;
constexpr float kNoteSize = 100;
constexpr Vec2 kNote{-290, 90};
}  // namespace

UIMoney::UIMoney(Visual& parent, Tweens& tweens, const UiKit& kit) : tweens_(&tweens), kit_(kit) {
    root = &parent.createChild("UIMoney");
    imgBg = &kit_.image(*root, "UIMoney.imgBg", "ui/money/bg", {0, 0}, kBarWidth);
    kit_.image(*root, "coin", "ui/coin", {-kBarWidth / 2 + 30, 0}, 66);
    // Two nested nodes: this one carries the fit scale and its child txtCount the shake, so the
    // shake cannot disturb the fit.
    countFit_ = &root->createChild("UIMoney.countFit");
    countFit_->setLocalPosition({6, 2, 0});
    txtCount = &countFit_->createChild("UIMoney.txtCount");
    count_.emplace(*txtCount, kit_, kCountDigits);
    count_->setNumber(0);
    btnAdd = &kit_.button(touches_, *root, "UIMoney.btnAdd", ButtonLook::Round,
                          {kBarWidth / 2 - 30, 0}, {58, 58});
    kit_.image(*btnAdd->visual, "icon", "ui/icon/plus", {0, 3}, 28);
    root->setTouchable(true, {-kBarWidth / 2, -kBarHeight / 2, kBarWidth, kBarHeight});
    mapMode();
}

void UIMoney::setMoney(int c, bool ani) {
    shown_ = c;
    count_->setNumber(c);
    // A count 125 wide gets 100 / 125 = 0.8, and one 80 wide stays at 1. The inner max avoids
    // dividing by a zero width.
    const float fit = std::min(1.0f, kCountRoom / std::max(count_->width(), 1.0f));
    countFit_->setScale({fit, fit});
    if (ani) {
        // Ends a shake still running, so that quick changes do not stack.
        tweens_->kill(*txtCount, true);
        tweens_->shakeScale(*txtCount, kShakeSeconds, {0.3f, 0.3f, 0}, 12, 0, true);
    }
}

void UIMoney::mapMode() {
    imgBg->setColor(colorMap);
}
void UIMoney::levelMode() {
    imgBg->setColor(colorLevel);
}

void UIMoney::place(Vec2 pos) {
    rest_ = pos;
    root->setLocalPosition({pos.x, pos.y + adOffset_, 0});
}

void UIMoney::adapt(float adHeight) {
    // An adHeight of 1.2 lifts the bar by 120 design pixels. The offset is added to rest_, not to
    // the current position, so repeated calls do not add up.
    adOffset_ = adHeight * 100;
    place(rest_);
}

bool UIMoney::takes(Vec2 scenePoint) {
    return root->activeInHierarchy() && hitWithin(*root, scenePoint) != nullptr;
}

void UIMoney::touch(TouchStep phase, Vec2 scenePoint) {
    touches_.touch(phase, hitWithin(*root, scenePoint));
}

UIGetCoin::UIGetCoin(Visual& parent, Tweens& tweens, Scheduler& scheduler, const UiKit& kit)
    : tweens_(&tweens), scheduler_(&scheduler) {
    root = &parent.createChild("UIGetCoin");
    // flow() finds this node by its name and uses the result unchecked, so the name must match
    // there.
    Visual& body = root->createChild("body");
    kit.image(body, "bg", "ui/money/fly", {0, 0}, 300);
    kit.image(body, "coin", "ui/coin", {-80, 0}, 80);
    TextStyle s = ui::numberStyle(60, ui::kGold);
    s.align = TextAlign::Left;
    count = &kit.label(body, "UIGetCoin.count", "+0", {-30, 4}, s);
    root->setActive(false);
}

void UIGetCoin::flow(int coin) {
    // Makes earlier timers stale. If rewards come at 0 s and 1.5 s, the first timer wakes at 2 s
    // with token 1 against 2 and does nothing; the second hides the popup at 3.5 s.
    ++token_;
    root->setActive(false);
    root->setActive(true);
    UiKit::setPlain(*count, fmt::format("+{0}", coin));
    // The appearing animation: the body pops up from below.
    Visual& body = *root->findChild("body");
    // Tweens left from an earlier reward must go before the start values are set, or they would
    // keep changing the same properties.
    tweens_->kill(body);
    body.setLocalPosition({0, -kFlyRise, 0});
    body.setScale({0.6f, 0.6f});
    body.setAlpha(0);
    tweens_->move(body, {0, 0, 0}, kFlyPop).ease(Ease::OutSine);
    tweens_->scale(body, {1, 1}, kFlyPop).ease(Ease::OutSine);
    tweens_->fade(body, 1, kFlyPop);
    scheduler_->start(hideLater(token_));
    if (audio != nullptr && clipSound != 0) {
        audio->playOneShot(source, clipSound);
    }
}

Routine UIGetCoin::hideLater(std::uint32_t token) {
    co_await waitSeconds(kShowSeconds);
    if (token == token_) {
        hide();
    }
}

void UIGetCoin::hide() {
    root->setActive(false);
}

// The note button is registered on the caller's touch surface, so that surface has to be given the
// touches.
UIMap::UIMap(Visual& parent, const UiKit& kit, TouchSurface& touches) {
    bottom = &parent.createChild("UIMap.bottom");
    btnNote = &kit.button(touches, *bottom, "UIMap.btnNote", ButtonLook::Round, kNote,
                          {kNoteSize, kNoteSize});
    kit.image(*btnNote->visual, "icon", "ui/icon/note", {0, 4}, kNoteSize * 0.5f);
}

void UIMap::init(bool chinese) {
    instance = this;
    btnNote->visual->setActive(!chinese);
}

void UIMap::place(float y) {
    rest_ = y;
    Vec3 p = bottom->localPosition();
    bottom->setLocalPosition({p.x, rest_ + adOffset_, p.z});
}

void UIMap::adapt(float adHeight) {
    adOffset_ = adHeight * 100;
    place(rest_);
}

}  // namespace bonbon
