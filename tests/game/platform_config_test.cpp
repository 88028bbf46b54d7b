/*
 * Checks how the settings of an edition are read and what the editions and GameContext make of
 * them. Settings come from a JSON text or the data directory and fall back to built-in values;
 * each edition then builds its links and language from them, and GameContext takes its language
 * from the edition it holds. Problems in the settings are reported through the log, so these tests
 * capture it and compare the exact lines. GameContext is shared static state, which its test
 * resets before and after use.
 */
#include "game/platform_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "base/log.h"
#include "game/game_context.h"
#include "platform/headless/file_asset_loader.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

namespace fs = std::filesystem;

// The values differ from one another, so a link built from the wrong field shows up in the
// comparisons. `ads` is left at its default.
EditionSettings someSettings() {
    EditionSettings s;
    s.configServer = "https://config.test/remote";
    s.officeURL = "https://social.test/page";
    s.playStorePage = "https://play.test/app";
    s.appStoreId = "555";
    // The placeholder stands here twice on purpose: replacing just the first one would leave
    // "{appId}" in the link.
    s.appStoreReviewPage = "https://apps.test/id{appId}/review?x={appId}";
    s.appStoreAppPage = "https://apps.test/id{appId}";
    s.packageDownload = "https://dl.test/game.apk";
    s.placeholderPage = "https://placeholder.test/";
    return s;
}

TEST(Editions, EachCarriesItsLinksFromTheSettings) {
    EditionSettings s = someSettings();
    PlatformConfigPlayStore play(s);
    EXPECT_EQ(play.id, "Play Store");
    EXPECT_EQ(play.ratingURL, "https://play.test/app");
    EXPECT_EQ(play.downloadURL, "https://play.test/app");
    // The address is the config server, a slash and a file name that belongs to the edition.
    EXPECT_EQ(play.remoteConfigURL, "https://config.test/remote/playstore.json");
    EXPECT_EQ(play.officeURL, "https://social.test/page");
    EXPECT_EQ(play.language, SystemLanguage::English);

    PlatformConfigAppStore app(s, SystemLanguage::English);
    EXPECT_EQ(app.id, "App Store");
    EXPECT_EQ(app.appId, "555");
    // Both placeholders are filled from appStoreId, giving id555 in the path and x=555 in the
    // query.
    EXPECT_EQ(app.ratingURL, "https://apps.test/id555/review?x=555");
    EXPECT_EQ(app.downloadURL, "https://apps.test/id555");
    EXPECT_EQ(app.remoteConfigURL, "https://config.test/remote/appstore.json");

    PlatformConfigYingYongBao yyb(s);
    EXPECT_EQ(yyb.id, "Ying Yong Bao");
    // This edition has no rating page at all, which is told by an absent value, so code that opens
    // the page has to test for it first.
    EXPECT_FALSE(yyb.ratingURL.has_value());
    EXPECT_EQ(yyb.downloadURL, "https://dl.test/game.apk");
    EXPECT_EQ(yyb.remoteConfigURL, "https://config.test/remote/yingyongbao.json");
    EXPECT_EQ(yyb.language, SystemLanguage::Chinese);

    PlatformConfigEditor editor(s);
    EXPECT_EQ(editor.id, "Develop");
    EXPECT_EQ(editor.ratingURL, "https://play.test/app");
    EXPECT_EQ(editor.downloadURL, "");
    // The editor and debug editions have no remote file of their own and read the one of the App
    // Store edition.
    EXPECT_EQ(editor.remoteConfigURL, "https://config.test/remote/appstore.json");

    PlatformConfigDebug debug(s);
    EXPECT_EQ(debug.id, "Develop");
    EXPECT_EQ(debug.ratingURL, "https://placeholder.test/");
    EXPECT_EQ(debug.downloadURL, "https://placeholder.test/");
    EXPECT_EQ(debug.remoteConfigURL, "https://config.test/remote/appstore.json");

    for (const PlatformConfig* p :
         std::initializer_list<const PlatformConfig*>{&play, &app, &yyb, &editor, &debug}) {
        EXPECT_EQ(p->version, 9) << p->id;
    }
}

TEST(Editions, AppStoreTextsFollowTheDeviceLanguage) {
    EditionSettings s = someSettings();
    // The device language is mapped, not copied: ChineseSimplified selects the Chinese texts,
    // while plain Chinese gets English ones.
    EXPECT_EQ(PlatformConfigAppStore(s, SystemLanguage::ChineseSimplified).language,
              SystemLanguage::Chinese);
    EXPECT_EQ(PlatformConfigAppStore(s, SystemLanguage::Chinese).language, SystemLanguage::English);
    EXPECT_EQ(PlatformConfigAppStore(s, SystemLanguage::English).language, SystemLanguage::English);
}

TEST(GameContext, DefaultsAndTheEditionsLanguage) {
    // The values are static, so the reset makes the test independent of whatever ran before it in
    // the same process.
    GameContext::resetDefaults();
    EXPECT_EQ(GameContext::priceSpecs, (std::array<int, 3>{20, 30, 40}));
    EXPECT_EQ(GameContext::priceProps, (std::array<int, 3>{10, 10, 40}));
    EXPECT_EQ(GameContext::specOpenLevel, (std::array<int, 3>{6, 11, 21}));
    EXPECT_EQ(GameContext::propOpenLevel, (std::array<int, 3>{1, 11, 21}));
    EXPECT_EQ(GameContext::adAward, (std::array<int, 3>{40, 5, 40}));
    EXPECT_EQ(GameContext::priceContinue, 30);
    EXPECT_EQ(GameContext::initMoney, 200);
    EXPECT_EQ(GameContext::rateAward, 400);
    EXPECT_EQ(GameContext::extraTime, 30);
    EXPECT_EQ(GameContext::extraMove, 5);
    EXPECT_EQ(GameContext::AdBannerHeight, 0.0f);
    EXPECT_FALSE(GameContext::tipNewVersion);

    EXPECT_FALSE(GameContext::isChinese());  // no edition yet
    // The answer follows the edition set at the moment, with nothing remembered from the one
    // before: this edition is Chinese, the next one English.
    GameContext::platform = std::make_shared<PlatformConfigYingYongBao>(someSettings());
    EXPECT_TRUE(GameContext::isChinese());
    GameContext::platform = std::make_shared<PlatformConfigPlayStore>(someSettings());
    EXPECT_FALSE(GameContext::isChinese());
    // The reset also drops the edition, so later tests do not inherit it.
    GameContext::resetDefaults();
    EXPECT_EQ(GameContext::platform, nullptr);
}

TEST(Settings, TheShippedFileMatchesTheBuiltInDefaults) {
    FileAssetLoader assets(BONBON_SOURCE_DATA_DIR);
    log::Capture capture;
    EditionSettings loaded = loadEditionSettings(assets);
    // Needed for the comparisons to mean anything: an unreadable file would yield the built-in
    // settings and match them, but it would also log an error.
    EXPECT_TRUE(capture.lines().empty());
    EditionSettings builtIn;
    EXPECT_EQ(loaded.configServer, builtIn.configServer);
    EXPECT_EQ(loaded.officeURL, builtIn.officeURL);
    EXPECT_EQ(loaded.playStorePage, builtIn.playStorePage);
    EXPECT_EQ(loaded.appStoreId, builtIn.appStoreId);
    EXPECT_EQ(loaded.appStoreReviewPage, builtIn.appStoreReviewPage);
    EXPECT_EQ(loaded.appStoreAppPage, builtIn.appStoreAppPage);
    EXPECT_EQ(loaded.packageDownload, builtIn.packageDownload);
    EXPECT_EQ(loaded.placeholderPage, builtIn.placeholderPage);
    EXPECT_EQ(loaded.ads, builtIn.ads);
    // Comparing file and built-in value only shows that they agree; this fixes which adapter they
    // agree on.
    EXPECT_EQ(builtIn.ads, AdKind::Local);
}

TEST(Settings, AFileReplacesWhatItNamesAndKeepsTheRest) {
    log::Capture capture;
    EditionSettings s = parseEditionSettings(
        R"({"configServer": "http://10.0.0.5:8080", "appStoreId": "42"})", "settings.json");
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(s.configServer, "http://10.0.0.5:8080");
    EXPECT_EQ(s.appStoreId, "42");
    // A setting the file does not name keeps its built-in value.
    EXPECT_EQ(s.officeURL, EditionSettings{}.officeURL);
    EXPECT_EQ(PlatformConfigPlayStore(s).remoteConfigURL, "http://10.0.0.5:8080/playstore.json");
    // The replaced id goes into the built-in page address, so a file can change the id without
    // repeating the address: "42" ends up as id42.
    EXPECT_EQ(PlatformConfigAppStore(s, SystemLanguage::English).downloadURL,
              "https://apps.store.example/app/id42");
}

TEST(Settings, EachProblemIsOneErrorLineAndLosesNothingElse) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The first two rows spoil the whole document, so nothing of it is used. The last two spoil a
    // single setting, and the officeURL after it must still be taken over.
    const Case cases[] = {
        {"{\"configServer\": ", "settings.json: not valid JSON; using the built-in settings"},
        {"[\"https://x.test/\"]",
         "settings.json: expected a JSON object of settings; using the built-in settings"},
        {R"({"confgServer": "https://x.test/", "officeURL": "https://o.test/"})",
         "settings.json: unknown setting \"confgServer\" ignored"},
        {R"({"appStoreId": 42, "officeURL": "https://o.test/"})",
         "settings.json: setting \"appStoreId\" must be a text; keeping the built-in value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log::Capture capture;
        EditionSettings s = parseEditionSettings(c.text, "settings.json");
        // Asserted rather than expected, because the failure message below reads the first
        // captured line.
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.hasError(c.error)) << capture.lines()[0].text;
        EXPECT_EQ(s.configServer, EditionSettings{}.configServer);
        // The number 42 is not turned into the text "42"; a setting of the wrong type counts as
        // not given.
        EXPECT_EQ(s.appStoreId, EditionSettings{}.appStoreId);
        // Only the rows that set officeURL can show that a valid neighbour survives.
        if (std::string(c.text).find("officeURL") != std::string::npos) {
            EXPECT_EQ(s.officeURL, "https://o.test/");
        }
    }
}

TEST(Settings, TheAdvertAdapterIsOneOfThreeNames) {
    struct Case {
        const char* text;
        AdKind ads;
        const char* error;  // "" : none
    };
    // The refused rows also carry a valid appStoreId, which shows that a bad advert kind costs
    // that one setting only. For "video" the message of parseAdKind is embedded in the line that
    // names the file and the setting.
    const Case cases[] = {
        {R"({"ads": "instant"})", AdKind::Instant, ""},
        {R"({"ads": "none"})", AdKind::None, ""},
        {R"({"ads": "local"})", AdKind::Local, ""},
        {R"({"ads": "video", "appStoreId": "42"})", AdKind::Local,
         "settings.json: setting \"ads\": unknown advert kind \"video\": expected local, "
         "instant or none; keeping the built-in value"},
        {R"({"ads": 2, "appStoreId": "42"})", AdKind::Local,
         "settings.json: setting \"ads\" must be a text; keeping the built-in value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log::Capture capture;
        EditionSettings s = parseEditionSettings(c.text, "settings.json");
        EXPECT_EQ(s.ads, c.ads);
        if (*c.error == '\0') {
            // For "local" the silent log is the telling part, since the value equals the built-in
            // one.
            EXPECT_TRUE(capture.lines().empty());
        } else {
            ASSERT_EQ(capture.lines().size(), 1u);
            EXPECT_TRUE(capture.hasError(c.error)) << capture.lines()[0].text;
            EXPECT_EQ(s.appStoreId, "42");  // the rest of the file still counts
        }
    }
}

TEST(Settings, AFileThatCannotBeReadGivesTheBuiltInSettings) {
    test::TempDir dir;
    fs::create_directories(dir / "oversized");
    // Refused by its size before a byte of it is read.
    std::ofstream(dir / "oversized" / "settings.json") << R"({"appStoreId": "42"})";
    // The temporary stream is closed at the end of its statement, so the text is written before
    // the file grows. 100 * 1024 * 1024 is the 104857600 bytes quoted in the expected error, far
    // above the 4 MiB limit.
    fs::resize_file(dir / "oversized" / "settings.json", 100 * 1024 * 1024);
    struct Case {
        fs::path dataDir;
        std::string error;
    };
    // A missing file and an oversized one take the same way out: one error line with the loader's
    // reason, then the built-in settings.
    const Case cases[] = {
        {"/nonexistent-bonbon-data",
         "cannot read the settings: settings.json: missing file; using the built-in settings"},
        {dir / "oversized",
         "cannot read the settings: settings.json: too large: 104857600 bytes, more than the 4 "
         "MiB an input file may have; using the built-in settings"},
    };
    for (const Case& c : cases) {
        // The loader accepts a directory that does not exist; the failure appears only when the
        // settings are loaded.
        FileAssetLoader assets(c.dataDir);
        log::Capture capture;
        EditionSettings s = loadEditionSettings(assets);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.hasError(c.error)) << capture.lines()[0].text;
        // The oversized file begins with an appStoreId of "42", so a value taken from it in spite
        // of the refusal would be noticed here.
        EXPECT_EQ(s.appStoreId, EditionSettings{}.appStoreId);
    }
}

}  // namespace
}  // namespace bonbon
