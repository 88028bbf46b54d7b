// A sample board drawn from the sprites, the way the board view lays them out: tiles, frame,
// spawner clouds, pieces, blockers, markers, a score pop-up and a praise banner. For people
// judging whether the art works together; drawn without any window.
#pragma once

#include <filesystem>

#include "base/result.h"

namespace bonbon::art {

Result<bool> renderBoardSample(const std::filesystem::path& path, double density);

}  // namespace bonbon::art
