// The game's icon, drawn by our own code like the rest of the art: three sweets of the board on
// a candy-pink rounded tile. Written at build time for the desktop's icon theme.
#pragma once

#include <filesystem>

#include "base/result.h"

namespace bonbon::art {

// The icon sizes a desktop's icon theme gets, in pixels.
inline constexpr int kIconSizes[] = {48, 64, 128, 256, 512};

// Writes the icon `size` pixels square as a PNG at `path`.
Result<bool> renderAppIcon(const std::filesystem::path& path, int size);

}  // namespace bonbon::art
