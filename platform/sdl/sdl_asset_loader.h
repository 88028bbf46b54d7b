// Text resources for the window, read through SDL's file streams (which also reach packaged
// assets where the platform keeps them) from the game's data folder.
#pragma once

#include <filesystem>

#include "platform/asset_loader.h"

namespace bonbon {

class SdlAssetLoader : public AssetLoader {
  public:
    explicit SdlAssetLoader(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}
    // Refuses absolute paths and paths that climb out of the data folder.
    Result<std::string> loadText(std::string_view path) override;

  private:
    std::filesystem::path dataDir_;
};

}  // namespace bonbon
