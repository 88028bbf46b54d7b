/*
 * Turns two pieces of start-up text into choices: an edition id into a newly made platform
 * configuration, and a desktop locale into the name of a text table. Ids must match whole and with
 * the same capitals, while locales match by prefix, so "zh_TW" also gives the Chinese table. A
 * miss is an Error for the id but an empty string for the locale.
 */
#include "shell/editions.h"

#include <fmt/format.h>

#include "platform/localization.h"

namespace bonbon {

Result<std::shared_ptr<PlatformConfig>> makeEdition(std::string_view id,
                                                    const EditionSettings& settings) {
    if (id.empty() || id == "Play Store") {
        return std::shared_ptr<PlatformConfig>(std::make_shared<PlatformConfigPlayStore>(settings));
    }
    if (id == "App Store") {
        return std::shared_ptr<PlatformConfig>(
            std::make_shared<PlatformConfigAppStore>(settings, SystemLanguage::English));
    }
    if (id == "Ying Yong Bao") {
        return std::shared_ptr<PlatformConfig>(
            std::make_shared<PlatformConfigYingYongBao>(settings));
    }
    if (id == "Develop") {
        return std::shared_ptr<PlatformConfig>(std::make_shared<PlatformConfigDebug>(settings));
    }
    return Error{
        fmt::format("unknown edition '{0}'; known: 'Play Store', 'App Store', "
                    "'Ying Yong Bao', 'Develop'",
                    id)};
}

std::string desktopTable(std::string_view locale) {
    if (locale.starts_with("zh")) {
        return std::string(Localization::kChinese);
    }
    if (locale.starts_with("en")) {
        return std::string(Localization::kEnglish);
    }
    return {};
}

}  // namespace bonbon
