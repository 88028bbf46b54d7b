/*
 * Runs a built-in advert card that covers the screen for kSeconds and reports whether it was
 * watched or closed early. The constructor builds the node tree once, hidden; showFullscreen
 * stores the callback and shows the tree, and frame adds up the time and calls layout and animate.
 * Both the end of the countdown and the close button lead to finish, which hides the card, then
 * tells the listener and last the callback. The motion is computed from elapsed_ alone, so each
 * showing starts from the same picture.
 */
#include "ui/ui_ad_card.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/log.h"
#include "game/game_context.h"
#include "ui/ui_screens.h"
#include "ui/ui_terms.h"

namespace bonbon {

// The card has to lie above the screens; changing either constant so that it no longer does stops
// the build.
static_assert(AdLocal::kSortingLayer > UiScreens::kSortingLayer);

namespace {

constexpr AdChannel kChannel = AdChannel::AdsVideo;
// Stands in the waiting text where animate puts the number of seconds left.
constexpr std::string_view kSecondsMark = "#seconds#";

// ---- Layout, in design pixels from the card's centre (a 720 × 1280 reference).
constexpr Color kShade = Color::rgba8(0x2A, 0x10, 0x38, 0xA0);  // over the background art
// Measured from the screen's edges to the middle of the close button.
constexpr float kCornerInset = 74;                              // the tag and the "×"
constexpr float kCloseSize = 84;
constexpr float kRingRadius = 56;
constexpr float kRingWidth = 9;
constexpr int kRingSegments = 64;
constexpr Color kRingTrack = Color::rgba8(0x4A, 0x22, 0x5C);
// Each piece of the ring reaches this far into the next, so no seam shows between them.
constexpr float kRingOverlap = 2;
constexpr Color kRingLeft = Color::rgba8(0xFF, 0xD8, 0x40);
constexpr Vec2 kTag{112, 50};
constexpr Color kTagColour = Color::rgba8(0x4A, 0x2A, 0x5A, 0xD0);  // as the money bar's
constexpr float kTitleY = 400;
constexpr float kTitleSize = 104;
constexpr float kRibbonY = 290;
constexpr float kHeroY = -10;
constexpr float kBombSize = 230;
constexpr float kGlowSize = 500;
constexpr Color kGlowColour = Color::rgba8(0xFF, 0xE0, 0x90);
constexpr float kOrbitRadius = 200;
constexpr float kOrbitSweet = 124;
constexpr float kTipY = -310;
constexpr Vec2 kTipBox{600, 120};
constexpr float kRewardY = -420;
constexpr float kBarY = -500;
constexpr float kBarWidth = 460;
constexpr float kWaitY = -555;

// ---- Motion
constexpr double kFadeSeconds = 0.25;
// One full turn takes 15 seconds.
constexpr float kOrbitDegreesPerSecond = 24;
// The sweets swing between 0.94 and 1.06 of their size.
constexpr float kBobScale = 0.06f;
constexpr float kBobPerSecond = 2.4f;
constexpr float kTitlePulse = 0.025f;
constexpr float kBombSwayDegrees = 8;

// The sweets circling the colour bomb, clockwise from the top.
constexpr std::array<const char*, 6> kOrbit{"piece/base/1", "piece/row/2",  "piece/base/3",
                                            "piece/wrap/4", "piece/base/5", "piece/col/6"};
// Sparkles round the sweets: where, and their phase.
struct Sparkle {
    Vec2 at;
    float size;
    // In radians, added to the sine so that the sparkles do not all brighten together.
    float phase;
};
constexpr std::array<Sparkle, 5> kSparkles{{{{-250, 230}, 70, 0.0f},
                                            {{260, 170}, 56, 1.7f},
                                            {{-200, -190}, 48, 3.1f},
                                            {{230, -230}, 64, 4.4f},
                                            {{30, 300}, 40, 2.3f}}};

// `v` covering `size` with the white sprite, touchable all over.
void coverWith(const UiKit& kit, Visual& v, Vec2 size) {
    const Sprite* white = kit.sprite(SpriteAtlas::kWhite);
    v.setSprite(white);
    Vec2 natural = white != nullptr ? white->sizeInUnits() : Vec2{1, 1};
    // The touch area below is in local units, so this scale stretches it along with the picture.
    v.setScale({size.x / natural.x, size.y / natural.y});
    v.setTouchable(true, {-natural.x / 2, -natural.y / 2, natural.x, natural.y});
}

// The points of an arc of `fraction` of a circle of `radius`, starting at the top and running
// clockwise as a clock's hand does, into `points` (its capacity kept). Each chord runs a little
// past its end and steps back, so the pieces overlap.
void arcPoints(std::vector<Vec2>& points, float radius, float fraction) {
    points.clear();
    // Chords are used in proportion to the arc: half a ring takes 32. At least one is kept, as
    // `at` divides by n; a fraction of 0 then leaves only the top point.
    int n = std::max(1, static_cast<int>(std::ceil(kRingSegments * fraction)));
    auto at = [&](int i) {
        // The angle starts at 90 degrees and falls, which runs clockwise: a quarter arc ends at 0
        // degrees, on the right.
        float a = std::numbers::pi_v<float> / 2 -
                  2 * std::numbers::pi_v<float> * fraction * static_cast<float>(i) / n;
        return Vec2{radius * std::cos(a), radius * std::sin(a)};
    };
    points.push_back(at(0));
    for (int i = 1; i <= n; ++i) {
        Vec2 from = at(i - 1), to = at(i);
        Vec2 d = to - from;
        float length = d.length();
        // The last chord gets no overrun, so the arc ends exactly where the countdown stands; the
        // length test avoids a division by zero.
        if (i < n && length > 0) {
            // Goes 2 pixels on in the chord's direction. On the full ring of radius 56 a chord is
            // about 5.5 long.
            points.push_back(to + d * (kRingOverlap / length));
        }
        points.push_back(to);
    }
}

}  // namespace

// Borrowed pointers to nodes in the tree under `root`.
struct AdLocal::Parts {
    Visual* art = nullptr;  // the background picture
    Visual* shade = nullptr;
    Visual* tag = nullptr;
    Visual* content = nullptr;  // everything but the corners, fading in
    Visual* glow = nullptr;
    Visual* bomb = nullptr;
    Visual* orbit = nullptr;
    std::array<Visual*, kOrbit.size()> sweets{};
    std::array<Visual*, kSparkles.size()> sparkles{};
    Visual* bar = nullptr;
    Visual* fill = nullptr;
    Visual* track = nullptr;
};

AdLocal::AdLocal(Visual& uiRoot, const UiKit& kit, const Camera& camera)
    : kit_(kit), camera_(&camera), parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    root = &uiRoot.createChild("AdLocal");
    root->setSortingLayer(kSortingLayer);
    root->setActive(false);

    // The backdrop: the game's own background art under a plum shade; it takes every touch.
    p.art = &kit_.image(*root, "art", "ui/background", {0, 0});
    // Gets its sprite, size and touch area from coverWith in layout.
    p.shade = &root->createChild("shade");
    p.shade->setColor(kShade);

    p.content = &root->createChild("content");
    Visual& c = *p.content;
    txtTitle = &kit_.termLabel(c, "AdLocal.txtTitle", std::string(terms::kAdTitle), {0, kTitleY},
                               ui::titleStyle(kTitleSize, {660, 150}));
    kit_.image(c, "ribbon", "ui/dialog/title", {0, kRibbonY}, 420);
    kit_.termLabel(c, "AdLocal.txtSlogan", std::string(terms::kAdSlogan), {0, kRibbonY + 6},
                   ui::titleStyle(40, {330, 60}));

    // The hero: sweets circling a colour bomb in a glow, sparkles round them.
    Visual& hero = c.createChild("hero");
    hero.setLocalPosition({0, kHeroY, 0});
    p.glow = &kit_.image(hero, "glow", "fx/wrap_glow", {0, 0}, kGlowSize);
    p.glow->setColor(kGlowColour);
    for (std::size_t i = 0; i < kSparkles.size(); ++i) {
        p.sparkles[i] = &kit_.image(hero, fmt::format("sparkle{0}", i), "fx/sparkle",
                                    kSparkles[i].at, kSparkles[i].size);
    }
    p.orbit = &hero.createChild("orbit");
    for (std::size_t i = 0; i < kOrbit.size(); ++i) {
        // Placed at the centre only for now; animate spreads the sweets round the circle.
        p.sweets[i] =
            &kit_.image(*p.orbit, fmt::format("sweet{0}", i), kOrbit[i], {0, 0}, kOrbitSweet);
    }
    p.bomb = &kit_.image(hero, "bomb", "piece/delux", {0, 0}, kBombSize);

    kit_.termLabel(c, "AdLocal.txtTip", std::string(terms::kAdTip), {0, kTipY},
                   ui::titleStyle(40, kTipBox));

    // The reward and the countdown bar.
    Visual& reward = c.createChild("reward");
    reward.setLocalPosition({0, kRewardY, 0});
    kit_.image(reward, "coin", "ui/coin", {-50, 0}, 76);
    TextStyle amount = ui::numberStyle(60, ui::kGold);
    amount.align = TextAlign::Left;
    // A placeholder until showFullscreen writes the award.
    txtReward = &kit_.label(reward, "AdLocal.txtReward", "+0", {-4, 4}, amount);
    p.bar = &c.createChild("AdLocal.bar");
    // The bar's origin is its left end, so the fill can grow to the right from 0, while the track
    // sits centred at half the width.
    p.bar->setLocalPosition({-kBarWidth / 2, kBarY, 0});
    p.track = &kit_.image(*p.bar, "track", "ui/progress/frame", {kBarWidth / 2, 0}, kBarWidth);
    p.fill = &kit_.image(*p.bar, "fill", "ui/progress/fill", {0, 0}, kBarWidth);
    txtWait = &kit_.termLabel(c, "AdLocal.txtWait", std::string(terms::kAdWait), {0, kWaitY},
                              ui::bodyStyle(34, {560, 50}, ui::kCream));

    // The corners: what this is, and the way out with the countdown round it.
    p.tag = &root->createChild("tag");
    kit_.image(*p.tag, "bg", "ui/money/bg", {0, 0}, kTag.x).setColor(kTagColour);
    kit_.termLabel(*p.tag, "AdLocal.txtAd", std::string(terms::kAd), {0, 2},
                   ui::bodyStyle(30, {kTag.x - 20, kTag.y - 8}, ui::kCream));
    // Stays at the centre until layout moves it to its corner.
    close = &kit_.button(touches_, *root, "AdLocal.close", ButtonLook::Round, {0, 0},
                         {kCloseSize, kCloseSize});
    kit_.image(*close->visual, "cross", "ui/icon/close", {0, 4}, kCloseSize * 0.42f);
    Visual& track = close->visual->createChild("ringTrack");
    LineStrip full;
    full.width = kRingWidth;
    full.color = kRingTrack;
    // The track is a full circle built once; only the ring above it gets new points as time runs.
    arcPoints(full.points, kRingRadius, 1);
    track.setLine(std::move(full));
    // A child of the button, so it follows when layout moves the button.
    ring = &close->visual->createChild("AdLocal.ring");
    LineStrip left;
    left.width = kRingWidth;
    left.color = kRingLeft;
    ring->setLine(std::move(left));
    close->onClick = [this](ClickAble&) { closeEarly(); };
}

// Defined here because destroying the unique_ptr needs the complete Parts type.
AdLocal::~AdLocal() = default;

void AdLocal::init() {
    if (listener) {
        listener(kChannel, "request", false);
    }
}

bool AdLocal::showFullscreen(ShowAdDone callback) {
    pending_ = std::move(callback);
    // A call while the card is up only swaps in the new callback; the countdown runs on.
    if (showing_) {
        return true;
    }
    showing_ = true;
    elapsed_ = 0;
    UiKit::setPlain(*txtReward,
                    fmt::format("+{0}", GameContext::adAward[static_cast<std::size_t>(kChannel)]));
    // No countdown value is negative, so animate is sure to write the text on its first run.
    shownSeconds_ = -1;
    root->setActive(true);
    // Run at once, so that the card does not appear with the size, alpha or ring of its last
    // showing.
    layout();
    animate();
    log::info("show the house advert");
    if (listener) {
        listener(kChannel, "show", false);
    }
    return true;
}

void AdLocal::frame(double dt) {
    if (!showing_) {
        return;
    }
    // A negative step counts as zero, so the countdown never runs backwards.
    elapsed_ += std::max(0.0, dt);
    if (elapsed_ >= kSeconds) {
        finish(false);
        return;
    }
    layout();
    animate();
}

void AdLocal::closeEarly() {
    // A click that comes after the card has finished must not report a second end.
    if (showing_) {
        finish(true);
    }
}

double AdLocal::secondsLeft() const {
    return showing_ ? std::max(0.0, kSeconds - elapsed_) : 0.0;
}

bool AdLocal::takes(Vec2 /*scenePoint*/) {
    // While shown, the card takes touches anywhere, so nothing beneath it reacts.
    return showing_;
}

void AdLocal::touch(TouchStep phase, Vec2 scenePoint) {
    touches_.touch(phase, root->activeInHierarchy() ? hitWithin(*root, scenePoint) : nullptr);
}

void AdLocal::finish(bool skip) {
    // Cleared before any callback, so that a showFullscreen called from one starts a new showing
    // with its own countdown.
    showing_ = false;
    // Lets go of a close button still held down when the time runs out.
    touches_.cancel();
    root->setActive(false);
    log::info("house advert {0}", skip ? "closed early" : "watched");
    // Taken out first: the completion may ask for the next advert.
    ShowAdDone done = std::move(pending_);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    pending_ = nullptr;
    if (listener) {
        // The flag is true only when the countdown ran to its end.
        listener(kChannel, "done", !skip);
        listener(kChannel, "request", false);
    }
    // Called last, since it may show the next advert, whose "show" would otherwise reach the
    // listener before this "done".
    if (done) {
        done(kChannel, skip);
    }
}

void AdLocal::layout() {
    float s = ui::designScale(*camera_);
    // Dividing by the design scale turns the camera's scene width into design pixels.
    Vec2 size{camera_->visibleWidth() / s, ui::visibleDesignHeight(*camera_)};
    // frame calls this every time, but the work is done only when the visible size has changed.
    if (size.x == laidOut_.x && size.y == laidOut_.y) {
        return;
    }
    laidOut_ = size;
    Parts& p = *parts_;
    // Reaches 8 pixels past each edge.
    Vec2 bleed{size.x + 16, size.y + 16};
    if (const Sprite* art = p.art->sprite()) {
        // Covers the screen keeping the picture's shape.
        Vec2 natural = art->sizeInUnits();
        // The larger ratio fills both directions and the excess is cut off: 8 by 10 units on 736
        // by 1296 gives 92 and 129.6, so 129.6 is used.
        float k = std::max(bleed.x / natural.x, bleed.y / natural.y);
        p.art->setScale({k, k});
    }
    coverWith(kit_, *p.shade, bleed);
    // On screens shorter than the reference the card shrinks to fit.
    float fit = std::min(1.0f, size.y / ui::kDesignHeight);
    // A height of 1024 against 1280 gives 0.8; taller screens keep 1. The tag and the close button
    // are outside `content` and keep their size.
    p.content->setScale({fit, fit});
    float top = size.y / 2 - kCornerInset;
    // The width counts up to 900 only, so on wide screens the corners stay within 376 of the
    // centre; at 720 this is 286.
    float side = std::min(size.x, ui::kDesignWidth * 1.25f) / 2 - kCornerInset;
    // Puts the tag's left edge 30 pixels further out than -side: at a width of 720 its centre is
    // at -260 and its edge at -316.
    p.tag->setLocalPosition({-side + kTag.x / 2 - 30, top, 0});
    close->visual->setLocalPosition({side, top, 0});
}

void AdLocal::animate() {
    Parts& p = *parts_;
    auto t = static_cast<float>(elapsed_);
    // Fades in over the first quarter second: 0.125 s gives 0.5.
    root->setAlpha(static_cast<float>(std::min(1.0, elapsed_ / kFadeSeconds)));
    // The share of time left, falling from 1 to 0.
    float left = static_cast<float>(secondsLeft() / kSeconds);

    // The countdown: the ring and the bar, and the whole seconds left.
    arcPoints(ring->line()->points, kRingRadius, left);
    ring->setActive(left > 0);
    if (const Sprite* s = p.fill->sprite()) {
        float done = kBarWidth * (1 - left);
        // A fill of a pixel or less is hidden.
        p.fill->setActive(done > 1);
        p.fill->setScale({done / s->sizeInUnits().x, p.fill->scale().y});
        // The sprite is centred on its position, so half the width keeps its left end fixed: with
        // a quarter of the time left, 345 wide sits at 172.5.
        p.fill->setLocalPosition({done / 2, 0, 0});
    }
    // Rounds up, so 4.2 seconds left shows 5, and 0 would appear only once the time is over.
    int seconds = static_cast<int>(std::ceil(secondsLeft()));
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        // The last number replaced the mark in the shown text, so the term is set again before
        // each search. A text without the mark stays as it is.
        kit_.setTerm(*txtWait, std::string(terms::kAdWait));
        std::string text = txtWait->text()->text;
        if (auto at = text.find(kSecondsMark); at != std::string::npos) {
            text.replace(at, kSecondsMark.size(), fmt::format("{0}", seconds));
        }
        txtWait->text()->text = text;
    }

    // The sweets circle and bob, the bomb sways, the title breathes, the sparkles twinkle.
    p.orbit->setRotation(-kOrbitDegreesPerSecond * t);
    for (std::size_t i = 0; i < p.sweets.size(); ++i) {
        // Six sweets stand 60 degrees apart, the first at the top.
        float a = std::numbers::pi_v<float> / 2 -
                  2 * std::numbers::pi_v<float> * static_cast<float>(i) / p.sweets.size();
        Visual& v = *p.sweets[i];
        v.setLocalPosition({kOrbitRadius * std::cos(a), kOrbitRadius * std::sin(a), 0});
        // Upright whatever the orbit's turn.
        v.setRotation(kOrbitDegreesPerSecond * t);
        // Adding the index shifts each sweet's swing, so they do not bob in step.
        float bob = 1 + kBobScale * std::sin(kBobPerSecond * t + static_cast<float>(i));
        if (const Sprite* s = v.sprite()) {
            // Worked out from the sprite's size each time, not from the last scale, so the bobbing
            // cannot add up.
            float k = kOrbitSweet / s->sizeInUnits().x * bob;
            v.setScale({k, k});
        }
    }
    p.bomb->setRotation(kBombSwayDegrees * std::sin(1.3f * t));
    float pulse = 1 + kTitlePulse * std::sin(2 * t);
    txtTitle->setScale({pulse, pulse});
    for (std::size_t i = 0; i < p.sparkles.size(); ++i) {
        // Moves the sine from -1..1 to 0..1, the range of an alpha.
        float a = 0.5f + 0.5f * std::sin(3 * t + kSparkles[i].phase);
        p.sparkles[i]->setAlpha(a);
    }
    p.glow->setRotation(10 * t);
}

std::unique_ptr<IAd> makeAd(AdKind kind, Visual& uiRoot, const UiKit& kit, const Camera& camera) {
    switch (kind) {
        case AdKind::Local:
            return std::make_unique<AdLocal>(uiRoot, kit, camera);
        case AdKind::Instant:
            return std::make_unique<AdDummy>();
        case AdKind::None:
            return std::make_unique<AdNone>();
    }
    // Reached only by a value that is none of the enumerators.
    return std::make_unique<AdNone>();
}

TouchReceiver* adTouches(IAd& ad) {
    // Gives nullptr for an advert whose class is not a TouchReceiver, so callers must check before
    // adding it to a chain.
    return dynamic_cast<TouchReceiver*>(&ad);
}

}  // namespace bonbon
