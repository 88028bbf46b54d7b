// A contact sheet of every sprite with its name, drawn without any window, for people to
// look at the art.
#pragma once

#include <filesystem>
#include <string>

#include "base/result.h"

namespace bonbon::art {

// Writes a PNG of every catalogue sprite whose name starts with `prefix` (all when empty),
// drawn at `density`, each on a soft board-coloured card with its name below. The map part
// pictures ("map/part/NN") are included only when the prefix names them ("map/part/").
Result<bool> renderGallery(const std::filesystem::path& path, double density,
                           const std::string& prefix = "");

}  // namespace bonbon::art
