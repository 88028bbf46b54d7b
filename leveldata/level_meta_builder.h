// The reader interface shared by the two level-file dialects: fills a freshly constructed
// level description from one parsed file.
#pragma once

#include <nlohmann/json.hpp>

#include "base/result.h"
#include "engine/level_meta.h"

namespace bonbon {

class ILevelMetaBuilder {
public:
    virtual ~ILevelMetaBuilder() = default;
    // Fills `meta` (freshly constructed, owned by the caller) from the parsed file `js`.
    // A file the reader cannot read fails with a one-line message naming the key or value at
    // fault; nothing is logged. `meta` is then not to be used.
    virtual Status build(LevelMeta& meta, const nlohmann::json& js) = 0;
};

}  // namespace bonbon
