/*
 * Converts advert kinds to names and back through one table, and settles an advert request within
 * the call itself, either completed or refused.
 */
#include "game/ad_adapters.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace bonbon {

namespace {
constexpr std::array<std::pair<AdKind, std::string_view>, 3> kKinds{{
    {AdKind::Local, "local"},
    {AdKind::Instant, "instant"},
    {AdKind::None, "none"},
}};
}  // namespace

std::string_view adKindName(AdKind kind) {
    for (const auto& [k, name] : kKinds) {
        if (k == kind) {
            return name;
        }
    }
    return "local";
}

// The match is exact and case-sensitive: "none" gives None, while "None" or an empty name gives
// the error.
Result<AdKind> parseAdKind(std::string_view name) {
    for (const auto& [k, known] : kKinds) {
        if (known == name) {
            return k;
        }
    }
    return Error{fmt::format("unknown advert kind \"{0}\": expected local, instant or none", name)};
}

bool AdDummy::showFullscreen(ShowAdDone callback) {
    constexpr AdChannel kChannel = AdChannel::AdsPlacement;
    // The listener hears "done" before the callback runs, and the callback runs before this
    // returns, so callers must have their state ready beforehand.
    if (listener) {
        listener(kChannel, "show", false);
        listener(kChannel, "done", true);
    }
    if (callback) {
        callback(kChannel, false);
    }
    return true;
}

bool AdNone::showFullscreen(ShowAdDone /*callback*/) {
    return false;
}

}  // namespace bonbon
