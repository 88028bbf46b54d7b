// The remote configuration fetch: once per run the game asks its edition's configuration
// server whether a newer version exists. The request runs in the background; the routine
// polls it once a frame and acts on the answer on the frame loop's thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/platform_random.h"
#include "base/routine.h"
#include "game/platform_config.h"
#include "platform/http.h"

namespace bonbon {

// What a good answer sets off, wired by the game controller.
struct RemoteConfigHooks {
    // Whether the map screen is showing right now.
    std::function<bool()> isMapShowing;
    // Shows the update notice if one is due (the game controller's tipNewVersion).
    std::function<void()> tipNewVersion;
    // Makes the map show the rival avatars and refresh them.
    std::function<void()> showRivals;
};

// The request URL: `remoteConfigURL` + "?r=" + a random number from 0 to 2147483646, so that
// no cache answers.
std::string remoteConfigRequestURL(const PlatformConfig& platform, PlatformRandom& random);

// The "new_version" of a remote configuration answer; none (with `error` set) when the text is
// not a JSON object with an integer "new_version", or holds a control byte (a NUL, a bell…)
// other than the line breaks and tabs JSON allows.
std::optional<int> readNewVersion(std::string_view text, std::string& error);

// The fetch routine. Logs and ignores every failure; on a good answer sets
// GameContext::tipNewVersion when the announced version is newer than `platform.version`,
// calls `tipNewVersion` if the map is showing, then `showRivals`. `http`, `random` and
// `platform` must outlive the routine.
Routine loadRemoteConfig(Http& http, PlatformRandom& random, const PlatformConfig& platform,
                         RemoteConfigHooks hooks);

}  // namespace bonbon
