// The headless asset loader: text resources read from files under the data folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"
#include "base/text_file.h"  // readTextFile, for files named by the user
#include "platform/asset_loader.h"

namespace bonbon {

class FileAssetLoader : public AssetLoader {
  public:
    // Reads resources from `dataDir` (see paths::dataDir()).
    explicit FileAssetLoader(std::filesystem::path dataDir);

    // The text of <data folder>/<path>. A path that could leave the data folder (absolute,
    // with a ".." part, a backslash or a NUL) is refused without touching the disk.
    // Errors read "<path>: <fault>".
    Result<std::string> loadText(std::string_view path) override;

    const std::filesystem::path& dataDir() const { return dataDir_; }

  private:
    std::filesystem::path dataDir_;
};

// Refuses a resource path that is empty, absolute, or holds an empty, "." or ".." part, a
// backslash or a NUL; the error is the fault alone.
Status checkResourcePath(std::string_view path);

}  // namespace bonbon
