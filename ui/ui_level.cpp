/*
 * Builds and drives the display shown during a level: an upper bar with moves or time, goals,
 * score and star marks, and a lower bar with pause and props. The constructor creates the widget
 * tree and then wires the clicks; after that the setters write values into digit rows, and pause
 * and prop clicks go out through the delegate. The score bar has no tween: setScore sets the aim
 * and update moves the bar there, opening the stars it passes. After reset, setStarScores has to
 * come before update, because a zero maximum counts as a full bar. Timed hiding of the star tip
 * and the banner runs as routines on the scheduler.
 */
#include "ui/ui_level.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "ui/ui_terms.h"

namespace bonbon {

namespace {

// ---- layout, in design pixels; the upper bar hangs from the top edge, the lower bar stands
// on the bottom edge.
constexpr float kTopHeight = 250;
constexpr float kBottomHeight = 168;
constexpr Vec2 kMovesBadge{-262, -118};
constexpr float kMovesBadgeWidth = 176;
constexpr float kBarLeft = -150;
constexpr float kBarY = -205;
constexpr float kBarTrackWidth = 500;
// The score is written on the bar, in its middle.
constexpr Vec2 kScoreText{kBarLeft + 471.25f / 2, kBarY + 1};
constexpr Vec2 kLevelName{kBarLeft, -38};
constexpr Vec2 kGoals{95, -88};
constexpr float kGoalSpacing = 122;
constexpr float kGoalIcon = 58;
constexpr float kGoalCountY = -42;
constexpr float kTimeScale = 0.72f;
// Heights of the digit rows, outline included, in design pixels.
constexpr float kMovesDigits = 92;
constexpr float kScoreDigits = 43;
constexpr float kGoalDigits = 43;
constexpr float kTargetDigits = 68;
constexpr float kPropDigits = 39;
constexpr float kStarTipDigits = 43;
constexpr Vec2 kPause{-298, 84};
constexpr float kPauseSize = 100;
constexpr float kPropX0 = -176;
constexpr float kPropSpacing = 122;
constexpr float kPropY = 86;
constexpr float kPropSize = 106;
constexpr Vec2 kPropCount{38, -34};
constexpr Vec2 kBanner{0, 120};
constexpr float kBannerWidth = 600;
constexpr float kStarTipRise = 70;
constexpr float kBannerPop = 0.18f;
constexpr float kShakeSeconds = 0.3f;
constexpr float kStarPop = 0.25f;
constexpr std::array<const char*, 3> kPropIcons = {"ui/prop/hammer", "ui/prop/free_swap",
                                                   "ui/prop/cross"};
// Distance in design pixels below which the score bar counts as arrived.
constexpr float kNearEnough = 1e-3f;

}  // namespace

UILevel::UILevel(Visual& parent, Tweens& tweens, Scheduler& scheduler, const UiKit& kit)
    : tweens_(&tweens), scheduler_(&scheduler), kit_(kit) {
    root = &parent.createChild("UILevel");
    // Has to come before init, which sets handlers on the buttons and hides widgets made here.
    build();
    init();
}

UILevel::~UILevel() {
    // Cleared only when it still points here, since a display built later has already put itself
    // in its place.
    if (instance == this) {
        instance = nullptr;
    }
}

void UILevel::build() {
    top = &root->createChild("top");
    // The bar's origin is its upper edge, so everything in it has a negative y and the background
    // is centred half a height down.
    kit_.image(*top, "bg", "ui/hud/top", {0, -kTopHeight / 2}, ui::kDesignWidth);
    // Touches on the bars are the HUD's: they never reach the board.
    top->setTouchable(true, {-ui::kDesignWidth / 2, -kTopHeight, ui::kDesignWidth, kTopHeight});
    kit_.image(*top, "movesBadge", "ui/hud/moves", kMovesBadge, kMovesBadgeWidth);
    txtMode = &kit_.termLabel(*top, "UILevel.txtMode", std::string(terms::kMoves),
                              {kMovesBadge.x, kMovesBadge.y + 44}, ui::titleStyle(28, {150, 40}));
    txtlastMoveCount = &digits(moves_, *top, "UILevel.txtlastMoveCount",
                               {kMovesBadge.x, kMovesBadge.y - 14}, kMovesDigits)
                            .owner();
    txtLevelName =
        &kit_.label(*top, "UILevel.txtLevelName", "", kLevelName, ui::titleStyle(26, {300, 36}));
    txtLevelName->text()->style.align = TextAlign::Left;

    // Goals: up to four slots, or the score goal.
    groupTarget = &top->createChild("UILevel.groupTarget");
    groupTarget->setLocalPosition({kGoals.x, kGoals.y, 0});
    for (int i = 0; i < kGoalSlots; ++i) {
        auto k = static_cast<std::size_t>(i);
        // Four slots start at -183, -61, 61 and 183; initTargetCollect centres the used ones again
        // for each level.
        float x = (i - 1.5f) * kGoalSpacing;
        targetImages[k] = &kit_.image(*groupTarget, fmt::format("UILevel.targetImages[{0}]", i),
                                      "ui/goal/1", {x, 8}, kGoalIcon);
        targetCountCur[k] =
            &digits(goalNow_[k], *groupTarget, fmt::format("UILevel.targetCountCur[{0}]", i),
                    {x, kGoalCountY}, kGoalDigits, DigitText::Colour::White, TextAlign::Right)
                 .owner();
        targetCountTotal[k] =
            &digits(goalTotal_[k], *groupTarget, fmt::format("UILevel.targetCountTotal[{0}]", i),
                    {x, kGoalCountY}, kGoalDigits, DigitText::Colour::Gold, TextAlign::Left)
                 .owner();
        ticks[k] = &kit_.image(*groupTarget, fmt::format("UILevel.ticks[{0}]", i), "ui/icon/tick",
                               {x + 4, kGoalCountY + 4}, 46);
    }
    groupTargetScore = &top->createChild("UILevel.groupTargetScore");
    groupTargetScore->setLocalPosition({kGoals.x, kGoals.y, 0});
    kit_.termLabel(*groupTargetScore, "label", std::string(terms::kTarget), {0, 22},
                   ui::titleStyle(28, {360, 40}));
    txtTargetScore = &digits(targetScore_, *groupTargetScore, "UILevel.txtTargetScore", {0, -24},
                             kTargetDigits, DigitText::Colour::Gold)
                          .owner();

    // Score and the bar with its star marks.
    progress = &top->createChild("UILevel.progress");
    progress->setLocalPosition({kBarLeft, kBarY, 0});
    // Shifted by half its length so that x = 0 in this group is the empty end of the bar. Knob,
    // fill and star marks can then use the filled length directly as x.
    kit_.image(*progress, "track", "ui/progress/frame", {progressMax / 2, 0}, kBarTrackWidth);
    fill = &kit_.image(*progress, "fill", "ui/progress/fill", {0, 0}, kBarTrackWidth);
    imgProgress = &kit_.image(*progress, "UILevel.imgProgress", "ui/progress/knob", {0, 0}, 34);
    for (int i = 0; i < 3; ++i) {
        auto k = static_cast<std::size_t>(i);
        Visual& mark = progress->createChild(fmt::format("UILevel.stars[{0}]", i));
        kit_.image(mark, "closed", "ui/progress/mark_off", {0, 10}, 38);
        kit_.image(mark, "open", "ui/progress/mark", {0, 10}, 38);
        stars[k] = &mark;
        starButtons_[k] = &touches_.add(mark, {-30, -24, 60, 64});
        starButtons_[k]->id = i;
    }
    txtCurScore = &digits(score_, *top, "UILevel.txtCurScore", kScoreText, kScoreDigits).owner();
    // The tip has no field of its own: the other methods show, move and hide it as the parent of
    // txtStarScore.
    Visual& tip = progress->createChild("starTip");
    kit_.image(tip, "bg", "ui/hud/tip", {0, 0}, 150);
    txtStarScore = &digits(starScore_, tip, "UILevel.txtStarScore", {0, 6}, kStarTipDigits).owner();

    // The lower bar: pause and the three props.
    bottom = &root->createChild("bottom");
    kit_.image(*bottom, "bg", "ui/hud/bottom", {0, kBottomHeight / 2}, ui::kDesignWidth);
    bottom->setTouchable(true, {-ui::kDesignWidth / 2, 0, ui::kDesignWidth, kBottomHeight});
    btnExit = &kit_.button(touches_, *bottom, "UILevel.btnExit", ButtonLook::Round, kPause,
                           {kPauseSize, kPauseSize});
    kit_.image(*btnExit->visual, "icon", "ui/icon/pause", {0, 4}, kPauseSize * 0.42f);
    for (int i = 0; i < 3; ++i) {
        auto k = static_cast<std::size_t>(i);
        Vec2 at{kPropX0 + i * kPropSpacing, kPropY};
        props[k] = &kit_.iconButton(touches_, *bottom, fmt::format("UILevel.props[{0}]", i),
                                    kPropIcons[k], at, {kPropSize, kPropSize});
        kit_.image(*props[k]->visual, "countBadge", "ui/hud/count", kPropCount, 48);
        propCount[k] =
            &digits(propCount_[k], *props[k]->visual, fmt::format("UILevel.propCount[{0}]", i),
                    {kPropCount.x, kPropCount.y + 1}, kPropDigits)
                 .owner();
        // The lock hangs on the bar and not on the prop, because openProp deactivates the prop's
        // visual and would hide a child lock with it.
        propsLock[k] = &kit_.image(*bottom, fmt::format("UILevel.propsLock[{0}]", i),
                                   "ui/hud/prop_lock", at, kPropSize);
    }
    pfbPropTip = &kit_.image(*root, "pfbPropTip", "ui/hud/prop_tip", {0, 0}, kPropSize * 1.3f);
    pfbPropTip->setActive(false);

    imgTip = &kit_.image(*root, "UILevel.imgTip", "banner/combo/0", kBanner, kBannerWidth);
    // A starting layout for the reference height; the bars move when layout is called with another
    // one.
    layout(ui::kDesignHeight);
}

// Creates the visual and builds the digit row into the given slot. The slot keeps the object
// through which values are set, while callers store its owner visual for moving, scaling and
// hiding.
DigitText& UILevel::digits(std::optional<DigitText>& slot, Visual& parent, std::string name,
                           Vec2 pos, float height, DigitText::Colour colour, TextAlign align) {
    Visual& v = parent.createChild(std::move(name));
    v.setLocalPosition({pos.x, pos.y, 0});
    DigitText& d = slot.emplace(v, kit_, height, colour, align);
    d.set("0");
    return d;
}

void UILevel::init() {
    for (int i = 0; i < 3; ++i) {
        auto k = static_cast<std::size_t>(i);
        props[k]->id = i;
        props[k]->onClick = [this](ClickAble& b) { onClickProp(b); };
        starButtons_[k]->onClick = [this](ClickAble& b) { onClickStar(b); };
    }
    btnExit->onClick = [this](ClickAble&) { onClickExit(); };
    instance = this;
    imgTip->setActive(false);
    txtStarScore->parent()->setActive(false);
}

// The lower bar's resting place is kept apart from the advert offset, so layout and adapt can come
// in either order. A height of 1560 puts the bars at 780 and -780; adapt(1.5) then lifts the lower
// one to -630.
void UILevel::layout(float designHeight) {
    designHeight_ = designHeight;
    top->setLocalPosition({0, designHeight / 2, 0});
    bottomRest_ = -designHeight / 2;
    bottom->setLocalPosition({0, bottomRest_ + adOffset_, 0});
}

void UILevel::adapt(float adHeight) {
    adOffset_ = adHeight * 100;
    bottom->setLocalPosition({0, bottomRest_ + adOffset_, 0});
}

void UILevel::onClickExit() {
    if (del != nullptr) {
        del->UILevel_onClickPause();
    }
}

void UILevel::onClickProp(ClickAble& prop) {
    if (del != nullptr) {
        del->UILevel_onSelectProp(prop.id);
    }
}

// Shows the score needed for the touched star above its mark. It reads the thresholds that
// setStarScores stored, and the clamp keeps the index within the three.
void UILevel::onClickStar(ClickAble& ca) {
    log::info("click star {0}", ca.id);
    auto k = static_cast<std::size_t>(std::clamp(ca.id, 0, 2));
    starScore_->setNumber(starScores[k]);
    Visual* tip = txtStarScore->parent();
    Vec3 at = stars[k]->localPosition();
    tip->setLocalPosition({at.x, at.y + kStarTipRise, -1});
    tip->setActive(true);
    // Each click takes a new token, so only the routine of the latest click may hide the tip. If a
    // second star is touched while the first tip is up, the first routine wakes with token 1,
    // finds 2, and leaves the tip alone.
    scheduler_->start(hideStarScore(++starTipToken_));
}

Routine UILevel::hideStarScore(std::uint32_t token) {
    co_await waitSeconds(kStarTipSeconds);
    if (token == starTipToken_) {
        txtStarScore->parent()->setActive(false);
    }
}

// Returns the bar, stars, tips and banner to their state before play. It does not rewrite the
// score digits or forget the star thresholds; those change through setScore and setStarScores.
void UILevel::reset() {
    score = 0;
    scoreMax = 0;
    propTipOff();
    imgProgress->setLocalPosition({0, 0, 0});
    fill->setActive(false);
    txtStarScore->parent()->setActive(false);
    // Makes any waiting hideStarScore stale, so it cannot close a tip opened after the reset.
    ++starTipToken_;
    imgTip->setActive(false);
    tweens_->kill(*txtCurScore, true);
    for (int i = 0; i < 3; ++i) {
        auto k = static_cast<std::size_t>(i);
        starOpened_[k] = false;
        stars[k]->findChild("open")->setActive(false);
        stars[k]->findChild("closed")->setActive(true);
    }
}

// A value of zero changes only the digits: the bar's aim stays as it was and nothing shakes.
void UILevel::setScore(int v) {
    score_->setNumber(v);
    if (v != 0) {
        score = v;
        // The running shake is ended before a new one starts, so quick score changes do not stack
        // shakes on the same digits.
        tweens_->kill(*txtCurScore, true);
        tweens_->shakeScale(*txtCurScore, kShakeSeconds, {0.25f, 0.25f, 0}, 12, 0, true);
    }
}

// Expects the thresholds in rising order, the third being the highest; fewer than three values
// change nothing, and values past the third are ignored.
void UILevel::setStarScores(const std::vector<int>& scores) {
    if (scores.size() < 3) {
        log::error("star scores need three values, got {0}", scores.size());
        return;
    }
    // The bar runs a fifth past the last star. Thresholds of 1000, 2000 and 3000 give a maximum of
    // 3600, which puts the marks at 5/18, 5/9 and 5/6 of the length.
    scoreMax = static_cast<int>(scores[2] * 1.2);
    for (int i = 0; i < 3; ++i) {
        auto k = static_cast<std::size_t>(i);
        float x = scoreMax > 0 ? scores[k] * progressMax / scoreMax : 0;
        stars[k]->setLocalPosition({x, 0, 0});
    }
    starScores.assign(scores.begin(), scores.begin() + 3);
}

// Moves the bar one frame towards the score. The first test also covers a maximum of zero, so the
// division below never has a zero divisor.
void UILevel::update(double dt) {
    float target =
        score >= scoreMax ? progressMax : progressMax * static_cast<float>(score) / scoreMax;
    float old = imgProgress->localPosition().x;
    if (std::abs(target - old) <= kNearEnough) {
        return;
    }
    // Growth is limited by the bar speed and stops exactly at the aim. An aim below the current
    // place is taken at once, without gliding back.
    float now = std::min(target, old + kBarSpeed * static_cast<float>(dt));
    imgProgress->setLocalPosition({now, 0, 0});
    Visual& f = *fill;
    f.setActive(now > 0);
    if (const Sprite* s = f.sprite()) {
        // The fill is centred on its position, so it is stretched to the reached length and moved
        // to half of it, which keeps its left end at zero.
        float natural = s->sizeInUnits().x;
        f.setScale({now / natural, f.scale().y});
        f.setLocalPosition({now / 2, 0, 0});
    }
    for (int i = 0; i < 3; ++i) {
        float x = stars[static_cast<std::size_t>(i)]->localPosition().x;
        // Opens the marks crossed in this frame. The tolerance matters at the end: if the bar
        // stops at 399.9995 short of a mark at 400, the next frame returns early, so the mark has
        // to open now.
        if (x > old && x <= now + kNearEnough) {
            openStar(i);
        }
    }
}

// Swaps the closed picture for the open one, which starts at 1.6 times its resting scale and
// shrinks back to it. Only reset closes a star again.
void UILevel::openStar(int i) {
    auto k = static_cast<std::size_t>(i);
    starOpened_[k] = true;
    Visual* on = stars[k]->findChild("open");
    stars[k]->findChild("closed")->setActive(false);
    on->setActive(true);
    Vec2 rest = on->scale();
    on->setScale({rest.x * 1.6f, rest.y * 1.6f});
    tweens_->scale(*on, rest, kStarPop).ease(Ease::OutSine);
}

// Moves and time share one digit row, and only 1 means timed. The row is made smaller for time
// because "02:05" is wider than a move count.
void UILevel::setMode(int time) {
    bool timed = time == 1;
    kit_.setTerm(*txtMode, std::string(timed ? terms::kTime : terms::kMoves));
    float s = timed ? kTimeScale : 1;
    txtlastMoveCount->setScale({s, s});
}

void UILevel::setLastMove(int v) {
    moves_->setNumber(v);
}

// Minutes are not carried into hours: 125 seconds gives "02:05" and 6000 gives "100:00".
std::string UILevel::formatTime(int countdown) {
    return fmt::format("{0:02}:{1:02}", countdown / 60, countdown % 60);
}

void UILevel::setTime(int countdown) {
    moves_->set(formatTime(countdown));
}

void UILevel::initTargetScore(int count) {
    groupTarget->setActive(false);
    groupTargetScore->setActive(true);
    targetScore_->setNumber(count);
}

// Fills one slot per goal, hides the rest, and clears the ticks of the level before. Goals past
// the last slot are logged and not shown. Two goals stand at x = -61 and 61, three at -122, 0 and
// 122.
void UILevel::initTargetCollect(const std::vector<int>& nums, const std::vector<std::string>& icons,
                                float scale) {
    groupTarget->setActive(true);
    groupTargetScore->setActive(false);
    int count = std::min(static_cast<int>(nums.size()), kGoalSlots);
    if (static_cast<int>(nums.size()) > kGoalSlots) {
        log::error("the HUD shows {0} goals, the level has {1}", kGoalSlots, nums.size());
    }
    for (int i = 0; i < kGoalSlots; ++i) {
        auto k = static_cast<std::size_t>(i);
        bool used = i < count;
        targetCountCur[k]->setActive(used);
        targetCountTotal[k]->setActive(used);
        targetImages[k]->setActive(used);
        ticks[k]->setActive(false);
        if (!used) {
            continue;
        }
        // The used slots are centred in the goal area.
        float x = (i - (count - 1) / 2.0f) * kGoalSpacing;
        targetImages[k]->setLocalPosition({x, 8, 0});
        ticks[k]->setLocalPosition({x + 4, kGoalCountY + 4, 0});
        goalNow_[k]->set("0");
        goalTotal_[k]->set(fmt::format("/{0}", nums[k]));
        // Comes after both texts are set, because the placing depends on their widths.
        placeGoalCounts(k, x);
        // A goal without an icon name keeps the picture its slot had.
        if (k < icons.size()) {
            kit_.setImage(*targetImages[k], icons[k], kGoalIcon);
        }
        // For an icon that was found, setImage has just set the scale afresh, so the factor
        // applies to the plain icon size and does not build up from level to level.
        Vec2 s = targetImages[k]->scale();
        targetImages[k]->setScale({s.x * scale, s.y * scale});
    }
}

// The place is remembered so that updateTargetCollect can centre the pair again when the count
// gains a digit, as from 9 to 10.
void UILevel::placeGoalCounts(std::size_t i, float x) {
    goalX_[i] = x;
    // The count stands left of the seam, the total right of it; the pair is centred on x.
    // They overlap at the seam as neighbouring glyphs do.
    float half = goalNow_[i]->overlap() / 2;
    // With widths 20 and 40 around x = 0 the pair spans -30 to 30, and the seam falls at (20 - 40)
    // / 2 = -10, just after the count.
    float seam = x + (goalNow_[i]->width() - goalTotal_[i]->width()) / 2;
    targetCountCur[i]->setLocalPosition({seam + half, kGoalCountY, 0});
    targetCountTotal[i]->setLocalPosition({seam - half, kGoalCountY, 0});
}

// Updates as many goals as both lists and the slots hold. A goal that reaches its total shows the
// tick in place of its counts, and they stay hidden until initTargetCollect runs again.
void UILevel::updateTargetCollect(const std::vector<int>& now, const std::vector<int>& total) {
    std::size_t count = std::min({now.size(), total.size(), static_cast<std::size_t>(kGoalSlots)});
    for (std::size_t i = 0; i < count; ++i) {
        // A count above its total leaves the slot as it is, with no new number and no tick.
        if (now[i] > total[i]) {
            continue;
        }
        goalNow_[i]->setNumber(now[i]);
        placeGoalCounts(i, goalX_[i]);
        if (now[i] == total[i]) {
            targetCountCur[i]->setActive(false);
            targetCountTotal[i]->setActive(false);
            ticks[i]->setActive(true);
        }
    }
}

void UILevel::setLevelName(const std::string& name) {
    UiKit::setPlain(*txtLevelName, name);
}

void UILevel::setPropCount(int index, int count) {
    if (index < 0 || index > 2) {
        log::error("no prop {0}", index);
        return;
    }
    propCount_[static_cast<std::size_t>(index)]->setNumber(count);
}

void UILevel::openProp(bool open, int i) {
    if (i < 0 || i > 2) {
        log::error("no prop {0}", i);
        return;
    }
    auto k = static_cast<std::size_t>(i);
    props[k]->visual->setActive(open);
    propsLock[k]->setActive(!open);
}

// Puts a single pulsing marker on the given prop. It is cloned from the hidden template on the
// first call; later calls only move it, so the endless pulse is started once.
void UILevel::propTipOn(int index) {
    if (index < 0 || index > 2) {
        log::error("no prop {0}", index);
        return;
    }
    if (propTip == nullptr) {
        Visual& marker = root->addChild(pfbPropTip->clone());
        marker.setName("propTip");
        marker.setActive(true);
        Vec2 rest = marker.scale();
        tweens_->scale(marker, {rest.x * 1.1f, rest.y * 1.1f}, 0.45f)
            .ease(Ease::InOutSine)
            .loops(-1);
        propTip = &marker;
    }
    // The prop lies under the lower bar and the marker under the root, so the place goes through
    // scene coordinates; this also takes in the bar's height and advert offset.
    Vec3 at = props[static_cast<std::size_t>(index)]->visual->position();
    Vec2 local = root->sceneToLocal(at.xy());
    propTip->setLocalPosition({local.x, local.y, -1});
}

void UILevel::propTipOff() {
    if (propTip != nullptr) {
        // The pulse loops without end, so it has to be stopped before its visual is destroyed.
        tweens_->kill(*propTip);
        propTip->destroy();
        propTip = nullptr;
    }
}

// With Chinese selected, "banner/combo/0" is first looked up as "banner/zh/combo/0"; if the atlas
// has no such picture, the plain name is used.
const Sprite* UILevel::bannerFor(const std::string& name) const {
    constexpr std::string_view kPrefix = "banner/";
    bool chinese = kit_.loc != nullptr && kit_.loc->selected() == Localization::kChinese;
    if (chinese && name.starts_with(kPrefix)) {
        if (const Sprite* zh = kit_.sprite("banner/zh/" + name.substr(kPrefix.size()))) {
            return zh;
        }
    }
    return kit_.sprite(name);
}

void UILevel::enco(const std::string& sprite) {
    // The sprite is looked up before the routine starts, so the coroutine carries a pointer and
    // not a reference to the caller's string.
    scheduler_->start(showBanner(bannerFor(sprite)));
}

// Shows the picture at the banner width, growing from 0.6 of its scale, and hides it after the
// wait. With no sprite the scaling is skipped, which avoids reading the size of a null sprite,
// while the wait still runs.
Routine UILevel::showBanner(const Sprite* sp) {
    imgTip->setActive(false);
    imgTip->setSprite(sp);
    if (sp != nullptr) {
        float k = kBannerWidth / sp->sizeInUnits().x;
        imgTip->setScale({k * 0.6f, k * 0.6f});
        tweens_->kill(*imgTip);
        tweens_->scale(*imgTip, {k, k}, kBannerPop).ease(Ease::OutSine);
    }
    imgTip->setActive(true);
    co_await waitSeconds(kBannerSeconds);
    imgTip->setActive(false);
}

// Tells whether this display claims a point. The bars themselves are touchable, so the gaps
// between their buttons count too; a hidden display claims nothing.
bool UILevel::takes(Vec2 scenePoint) {
    return root->activeInHierarchy() && hitWithin(*root, scenePoint) != nullptr;
}

// A miss is passed on as nullptr, so the touch surface still gets the step when the finger is off
// every widget.
void UILevel::touch(TouchStep phase, Vec2 scenePoint) {
    touches_.touch(phase, hitWithin(*root, scenePoint));
}

}  // namespace bonbon
