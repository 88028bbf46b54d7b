// Choosing the edition the game runs as, and the text table the desktop asks for.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"
#include "game/platform_config.h"

namespace bonbon {

// The edition with the id `id` ("Play Store", "App Store", "Ying Yong Bao", "Develop"); empty:
// the edition the game uses (the Play Store one). An unknown id is an error that lists them.
Result<std::shared_ptr<PlatformConfig>> makeEdition(std::string_view id,
                                                    const EditionSettings& settings);
// The text table a desktop locale names ("zh_CN.UTF-8" → "Chinese", "en_GB" → "English");
// empty for any other (or no) locale.
std::string desktopTable(std::string_view locale);

}  // namespace bonbon
