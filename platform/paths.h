// Where the game finds its data, keeps the player's record and caches derived files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace bonbon::paths {

// The data folder: `override` (from --data) if given, else $BONBON_DATA, else
// <exe dir>/../share/bonbon-trail when it exists (installed), else the source tree's data/.
std::filesystem::path dataDir(const std::optional<std::string>& override = std::nullopt);

// The profile folder for the player's record: $BONBON_PROFILE, else
// $XDG_DATA_HOME/bonbon-trail, else ~/.local/share/bonbon-trail.
std::filesystem::path profileDir();

// The cache folder for rebuildable files: $BONBON_CACHE, else $XDG_CACHE_HOME/bonbon-trail,
// else ~/.cache/bonbon-trail.
std::filesystem::path cacheDir();

}  // namespace bonbon::paths
