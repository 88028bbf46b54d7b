// Adverts: the game asks for a full-screen advert when the player wants coins; the adapter
// tries its sources in order and reports back which source was shown and whether it was
// watched to the end. The game pays coins by source (`GameContext::adAward`).
#pragma once

#include <functional>
#include <string_view>

namespace bonbon {

// The advert source, passed back to the game and used as an index into `adAward`.
enum class AdChannel : int {
    AdsPlacement = 0,
    AdsInterstitial = 1,
    AdsVideo = 2,
};

// "AdsPlacement", "AdsInterstitial" or "AdsVideo".
std::string_view adChannelName(AdChannel channel);

// The completion handed to `showFullscreen`: `skip` is true when the player did not earn the
// reward.
using ShowAdDone = std::function<void(AdChannel channel, bool skip)>;

class IAd {
  public:
    virtual ~IAd() = default;

    // 0. Requests the first adverts of each source.
    virtual void init() {}
    // 1. Shows an advert if a source can; keeps `callback` as the pending completion (replacing
    // any earlier one). False when none can be shown: the completion is then never called.
    virtual bool showFullscreen(ShowAdDone callback) = 0;
    // 2. A banner at the bottom of the screen (the game requests none).
    virtual void showBanner() {}
    // 3. The banner's height in scene units.
    virtual float bannerHeight(float /*unitPerPixel*/) { return 0.12f; }

    // Whether an advert covers the screen now: the level clock stops and touches are blocked.
    virtual bool showing() const { return false; }
    // One frame of `dt` seconds (adapters that draw or count down).
    virtual void frame(double /*dt*/) {}

    // Hears every request of an advert, every show and every completion ("request", "show",
    // "done"; `paid` false but for a completion that pays), for the scenario's event lines.
    std::function<void(AdChannel channel, std::string_view op, bool paid)> listener;
};

}  // namespace bonbon
