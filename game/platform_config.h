// The store editions of the game. An edition names itself, carries its store links, where its
// remote configuration lives, the build's version and the language of its texts. Every link
// and the configuration server's address are settings (`EditionSettings`): compiled-in
// defaults, replaced by the data folder's "settings.json" when the game starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/ad_adapters.h"
#include "platform/asset_loader.h"

namespace bonbon {

// System-language codes of the platform; the values are the platform's own.
enum class SystemLanguage : int {
    Chinese = 6,
    English = 10,
    ChineseSimplified = 40,
};

// This build's version number, the same in every edition. A remote "new_version" above it
// announces an update.
inline constexpr int kBuildVersion = 9;

// Where the editions' settings are read from, relative to the data folder.
inline constexpr const char* kSettingsFile = "settings.json";

// Links and addresses of the editions. Key names in "settings.json" are the field names.
struct EditionSettings {
    // The configuration server; the editions' remote files live directly under it.
    std::string configServer = "https://config.bonbon-trail.example/";
    // The game's official social page, opened from the note dialog.
    std::string officeURL = "https://social.bonbon-trail.example/";
    // The app's page in the Play Store: rating and update both go there.
    std::string playStorePage = "https://play.store.example/apps/details?id=example.bonbontrail";
    // The app's identifier in the App Store and the two links built from it ("{appId}" is
    // replaced by the identifier).
    std::string appStoreId = "1000000009";
    std::string appStoreReviewPage = "https://apps.store.example/app/id{appId}?action=write-review";
    std::string appStoreAppPage = "https://apps.store.example/app/id{appId}";
    // A direct download of the installation package (Ying Yong Bao edition).
    std::string packageDownload = "https://download.bonbon-trail.example/bonbon-trail.apk";
    // The stand-in page of the debug edition.
    std::string placeholderPage = "https://www.example.com/";
    // The advert adapter: "local" (the house card), "instant" (pays at once) or "none".
    AdKind ads = AdKind::Local;
};

// The settings in `text` (a JSON object of the keys above; `source` names it in messages).
// Keys it does not set keep their defaults. Each problem (not JSON, not an object, an unknown
// key, a value that is not a text, an "ads" that names no adapter) is logged as one error line
// and skipped.
EditionSettings parseEditionSettings(std::string_view text, std::string_view source);

// The settings of "settings.json" in the data folder; the defaults (with an error line) when
// it cannot be read.
EditionSettings loadEditionSettings(AssetLoader& assets);

// One store edition. The derived classes' constructors fill the fields.
class PlatformConfig {
  public:
    virtual ~PlatformConfig() = default;

    // The edition's name: in the start-up log, and the channel of the usage tracking.
    std::string id;
    // Where the player rates the game; none disables the rating offer.
    std::optional<std::string> ratingURL;
    // Where the update notice sends the player.
    std::string downloadURL;
    // This edition's remote configuration file.
    std::string remoteConfigURL;
    int version = kBuildVersion;
    // The game's official social page.
    std::string officeURL;
    // Language of the texts: Chinese or English.
    SystemLanguage language = SystemLanguage::English;

  protected:
    PlatformConfig(std::string editionId, const EditionSettings& settings,
                   std::string_view remoteFile);
};

// The edition the game uses.
class PlatformConfigPlayStore : public PlatformConfig {
  public:
    explicit PlatformConfigPlayStore(const EditionSettings& settings);
};

class PlatformConfigAppStore : public PlatformConfig {
  public:
    // Chinese texts when `deviceLanguage` is simplified Chinese, else English.
    PlatformConfigAppStore(const EditionSettings& settings, SystemLanguage deviceLanguage);

    // The app's identifier in the App Store.
    std::string appId;
};

class PlatformConfigYingYongBao : public PlatformConfig {
  public:
    explicit PlatformConfigYingYongBao(const EditionSettings& settings);
};

// Development edition of the editor.
class PlatformConfigEditor : public PlatformConfig {
  public:
    explicit PlatformConfigEditor(const EditionSettings& settings);
};

// Development edition with stand-in links.
class PlatformConfigDebug : public PlatformConfig {
  public:
    explicit PlatformConfigDebug(const EditionSettings& settings);
};

}  // namespace bonbon
