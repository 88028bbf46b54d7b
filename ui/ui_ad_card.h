// The desktop's advert: a full-screen card of our own drawn art promoting the game (its title,
// sweets circling a colour bomb, the reward and a countdown of about five seconds with a ring
// round the close button). It stands for the rewarded video: watched to the end it pays
// (AdsVideo, skip false); closed early with the "×" it reports (AdsVideo, skip true). Its
// completion is called exactly once for every advert it shows.
//
// The card counts down and animates itself in `frame(dt)` (no tween or routine of its own, so
// clearing a screen's scheduler or pausing the tweens never strands it). While it shows it
// takes every touch: put it at the top of the touch chain.
#pragma once

#include <memory>
#include <string>

#include "game/ad.h"
#include "game/ad_adapters.h"
#include "platform/camera.h"
#include "platform/visual.h"
#include "ui/click_able.h"
#include "ui/touch_chain.h"
#include "ui/ui_kit.h"

namespace bonbon {

class AdLocal : public IAd, public TouchReceiver {
  public:
    // Seconds until the advert counts as watched.
    static constexpr double kSeconds = 5;
    // Drawn over the interface (whose layer is 10).
    static constexpr int kSortingLayer = 11;

    // The hidden card under `uiRoot` (the interface root, in design pixels), fitted to what
    // `camera` shows each time it appears and whenever the camera changes while it shows.
    AdLocal(Visual& uiRoot, const UiKit& kit, const Camera& camera);
    ~AdLocal() override;
    AdLocal(const AdLocal&) = delete;
    AdLocal& operator=(const AdLocal&) = delete;

    // Reports the first advert requested (ready at once).
    void init() override;
    // Shows the card from the start of its countdown; while one shows, only replaces the
    // pending completion (the card on screen goes on, and its end calls the newest one). True.
    bool showFullscreen(ShowAdDone callback) override;
    bool showing() const override { return showing_; }
    // Counts down and animates; at the end the card closes and pays.
    void frame(double dt) override;

    // Closes the card at once as the "×" does (skip true); nothing when none shows.
    void closeEarly();
    // Seconds left of the countdown (0 when none shows).
    double secondsLeft() const;

    // ---- TouchReceiver: every touch while the card shows (only its "×" answers)
    bool takes(Vec2 scenePoint) override;
    void touch(TouchStep phase, Vec2 scenePoint) override;

    Visual* root;       // "AdLocal"
    ClickAble* close;   // "AdLocal.close"
    Visual* txtTitle;   // "AdLocal.txtTitle"
    Visual* txtReward;  // "AdLocal.txtReward": the coins the video pays
    Visual* txtWait;    // "AdLocal.txtWait": the seconds left
    Visual* ring;       // "AdLocal.ring": the part of the countdown left

  private:
    struct Parts;
    // Fits the card to the camera's visible design area.
    void layout();
    // Draws the countdown and the sweets at `elapsed_` seconds.
    void animate();
    // Hides the card and calls the pending completion once.
    void finish(bool skip);

    UiKit kit_;
    const Camera* camera_;
    std::unique_ptr<Parts> parts_;
    TouchSurface touches_;
    ShowAdDone pending_;
    bool showing_ = false;
    double elapsed_ = 0;
    int shownSeconds_ = -1;
    Vec2 laidOut_{};
};

// The advert adapter of `kind`: the card under `uiRoot` for Local, AdDummy for Instant, AdNone
// for None.
std::unique_ptr<IAd> makeAd(AdKind kind, Visual& uiRoot, const UiKit& kit, const Camera& camera);
// The adapter's touch receiver for the top of the touch chain (the card's), or nullptr for an
// adapter that shows nothing.
TouchReceiver* adTouches(IAd& ad);

}  // namespace bonbon
