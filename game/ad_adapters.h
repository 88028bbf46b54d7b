// The advert adapters that show nothing of their own, and the choice between the three the game
// knows: "local" (the desktop's house card, built by the interface), "instant" (pays at once,
// for the developer tools) and "none" (no advert can ever be shown).
#pragma once

#include <string_view>

#include "base/result.h"
#include "game/ad.h"

namespace bonbon {

enum class AdKind { Local, Instant, None };

// "local", "instant" or "none".
std::string_view adKindName(AdKind kind);
// The kind named `name`; otherwise the one-line error `unknown advert kind "NAME": expected
// local, instant or none`.
Result<AdKind> parseAdKind(std::string_view name);

// The developer tools' adapter: every advert is watched to the end at once.
class AdDummy : public IAd {
  public:
    // Reports "show" and "done" (paid), then calls `callback` with (AdsPlacement, false). True.
    bool showFullscreen(ShowAdDone callback) override;
};

// No advert source at all: the game shows its notice that none is available.
class AdNone : public IAd {
  public:
    // False; `callback` is never called and nothing is reported.
    bool showFullscreen(ShowAdDone callback) override;
};

}  // namespace bonbon
