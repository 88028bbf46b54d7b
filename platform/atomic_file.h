// Whole-file reads and writes for caches and settings. A write goes to a temporary file beside
// the target and is renamed over it, so a reader sees the old file or the new one, never half.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/result.h"

namespace bonbon {

using Bytes = std::vector<std::uint8_t>;

Status writeFileAtomically(const std::filesystem::path& path, const Bytes& bytes);
Result<Bytes> readWholeFile(const std::filesystem::path& path);

}  // namespace bonbon
