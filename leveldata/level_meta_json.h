// The level description as one JSON object, the shape `bonbon-lab dump` prints: every scalar
// field under its own name, the lists, the existing cells column-major, portals and the
// non-empty spawn pools. Keys keep the order of the description's fields.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/level_meta.h"

namespace bonbon {

nlohmann::ordered_json levelMetaToJson(const LevelMeta& meta);

}  // namespace bonbon
