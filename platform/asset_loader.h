// Asset loading: text resources (level files, text tables, settings) by path relative to the
// game's data folder. Backends: the headless file loader below, and the window's.
#pragma once

#include <string>
#include <string_view>

#include "base/result.h"

namespace bonbon {

class AssetLoader {
  public:
    virtual ~AssetLoader() = default;
    // The whole text of the resource at `path` (relative to the data folder, "/"-separated),
    // or an error naming the path and what went wrong.
    virtual Result<std::string> loadText(std::string_view path) = 0;
};

}  // namespace bonbon
