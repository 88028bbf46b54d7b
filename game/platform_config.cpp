/*
 * Lays the settings file over the compiled-in defaults and builds the store editions from the
 * result. loadEditionSettings() fetches the text and passes it to parseEditionSettings(), which
 * has no failure result: a problem is logged and the default stays. The edition constructors then
 * copy the values they need, so settings changed later do not reach an existing edition. The base
 * constructor sets the name, the remote file's address and the social page; each derived one adds
 * its links and language.
 */
#include "game/platform_config.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

#include "base/log.h"

namespace bonbon {
namespace {

// The remote file of each edition, under the configuration server.
constexpr const char* kPlayStoreRemoteFile = "playstore.json";
// The editor and debug editions use this file too, so a change to it reaches them as well.
constexpr const char* kAppStoreRemoteFile = "appstore.json";
constexpr const char* kYingYongBaoRemoteFile = "yingyongbao.json";

constexpr const char* kAppIdPlaceholder = "{appId}";

// `server` and `file` joined by exactly one "/".
std::string underServer(std::string_view server, std::string_view file) {
    std::string url(server);
    // The empty test must come first, because back() on an empty string is undefined. An empty
    // server gives "/playstore.json".
    if (url.empty() || url.back() != '/') {
        url.push_back('/');
    }
    url.append(file);
    return url;
}

// `link` with each "{appId}" replaced by `appId`.
std::string withAppId(std::string link, std::string_view appId) {
    std::string_view placeholder = kAppIdPlaceholder;
    // The search resumes behind the inserted identifier, so an identifier that contained the
    // placeholder could not loop forever. With "id{appId}" and "42" the match is at 2, seven
    // characters are replaced and the next search starts at 4.
    for (auto at = link.find(placeholder); at != std::string::npos;
         at = link.find(placeholder, at + appId.size())) {
        link.replace(at, placeholder.size(), appId);
    }
    return link;
}

}  // namespace

EditionSettings parseEditionSettings(std::string_view text, std::string_view source) {
    // Starts from the defaults, so the early returns and the skipped keys below need no fallback
    // of their own.
    EditionSettings settings;
    // The text settings by key; "ads" has no text field (its value is parsed).
    const std::array<std::pair<const char*, std::string*>, 9> fields{{
        {"configServer", &settings.configServer},
        {"officeURL", &settings.officeURL},
        {"playStorePage", &settings.playStorePage},
        {"appStoreId", &settings.appStoreId},
        {"appStoreReviewPage", &settings.appStoreReviewPage},
        {"appStoreAppPage", &settings.appStoreAppPage},
        {"packageDownload", &settings.packageDownload},
        {"placeholderPage", &settings.placeholderPage},
        {"ads", nullptr},
    }};
    // The last argument turns exceptions off: bad syntax gives a discarded value to test instead
    // of a throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        log::error("{0}: not valid JSON; using the built-in settings", source);
        return settings;
    }
    // Valid JSON can still be an array or a single value. Without this test an array would be
    // walked with its indexes as keys, each logged as an unknown setting.
    if (!doc.is_object()) {
        log::error("{0}: expected a JSON object of settings; using the built-in settings", source);
        return settings;
    }
    for (const auto& [key, value] : doc.items()) {
        auto field = std::find_if(fields.begin(), fields.end(),
                                  [&k = key](const auto& f) { return k == f.first; });
        // The order of these tests matters, as the last branch writes through `field->second`: by
        // then the key is known, the value is a string and the entry is not the null one of "ads".
        // A numeric "ads" value already stops at the type test.
        if (field == fields.end()) {
            log::error("{0}: unknown setting \"{1}\" ignored", source, key);
        } else if (!value.is_string()) {
            log::error("{0}: setting \"{1}\" must be a text; keeping the built-in value", source,
                       key);
        } else if (field->second == nullptr) {
            // "ads", the only setting that is not a free text.
            auto kind = parseAdKind(value.get<std::string>());
            if (kind) {
                settings.ads = kind.value();
            } else {
                log::error("{0}: setting \"{1}\": {2}; keeping the built-in value", source, key,
                           kind.error());
            }
        } else {
            *field->second = value.get<std::string>();
        }
    }
    return settings;
}

EditionSettings loadEditionSettings(AssetLoader& assets) {
    auto text = assets.loadText(kSettingsFile);
    if (!text) {
        log::error("cannot read the settings: {0}; using the built-in settings", text.error());
        return EditionSettings{};
    }
    return parseEditionSettings(text.value(), kSettingsFile);
}

PlatformConfig::PlatformConfig(std::string editionId, const EditionSettings& settings,
                               std::string_view remoteFile)
    : id(std::move(editionId)),
      remoteConfigURL(underServer(settings.configServer, remoteFile)),
      officeURL(settings.officeURL) {}

PlatformConfigPlayStore::PlatformConfigPlayStore(const EditionSettings& settings)
    : PlatformConfig("Play Store", settings, kPlayStoreRemoteFile) {
    ratingURL = settings.playStorePage;
    downloadURL = settings.playStorePage;
    language = SystemLanguage::English;
}

PlatformConfigAppStore::PlatformConfigAppStore(const EditionSettings& settings,
                                               SystemLanguage deviceLanguage)
    : PlatformConfig("App Store", settings, kAppStoreRemoteFile), appId(settings.appStoreId) {
    // The member is set in the initializer list, before this body runs, so both links can be built
    // from it.
    ratingURL = withAppId(settings.appStoreReviewPage, appId);
    downloadURL = withAppId(settings.appStoreAppPage, appId);
    // Device code 40 becomes Chinese (6) and every other code English (10), so `language` holds
    // one of the two text languages.
    language = deviceLanguage == SystemLanguage::ChineseSimplified ? SystemLanguage::Chinese
                                                                   : SystemLanguage::English;
}

PlatformConfigYingYongBao::PlatformConfigYingYongBao(const EditionSettings& settings)
    : PlatformConfig("Ying Yong Bao", settings, kYingYongBaoRemoteFile) {
    // An unset optional, not an empty string, marks an edition without a rating page.
    ratingURL = std::nullopt;
    downloadURL = settings.packageDownload;
    language = SystemLanguage::Chinese;
}

// Shares its name and remote file with the debug edition; the two differ only in their links.
PlatformConfigEditor::PlatformConfigEditor(const EditionSettings& settings)
    : PlatformConfig("Develop", settings, kAppStoreRemoteFile) {
    ratingURL = settings.playStorePage;
    // This field is a plain string, so having no download page is expressed as empty text.
    downloadURL.clear();
    language = SystemLanguage::English;
}

PlatformConfigDebug::PlatformConfigDebug(const EditionSettings& settings)
    : PlatformConfig("Develop", settings, kAppStoreRemoteFile) {
    ratingURL = settings.placeholderPage;
    downloadURL = settings.placeholderPage;
    language = SystemLanguage::English;
}

}  // namespace bonbon
