// The remote configuration fetch, end to end: a real HTTP client, a real server on
// 127.0.0.1, and the routine driven frame by frame as the game's loop drives it.
#include "game/remote_config.h"

#include <gtest/gtest.h>

#include <thread>

#include "base/log.h"
#include "game/game_context.h"
#include "platform/curl_http.h"
#include "tests/game/http_fixture.h"

namespace bonbon {
namespace {

// The game time that one tick passes to the scheduler, in seconds.
constexpr double kFrame = 1.0 / 60;

// An edition whose remote file is `url` (the fixture's server stands in for the edition's).
class TestEdition final : public PlatformConfig {
  public:
    explicit TestEdition(const std::string& url) : PlatformConfig("Test", EditionSettings{}, "") {
        remoteConfigURL = url;
    }
};

// The highest number the random source can give.
class HighestRandom final : public PlatformRandom {
  public:
    // The upper bound is exclusive, so hi - 1 is the largest result a caller may see.
    int range(int /*lo*/, int hi) override { return hi - 1; }
    double value() override { return 0; }
};

struct Outcome {
    int tips = 0;
    int rivals = 0;
    // Starts true and is only ever combined with &=, so one hook call on another thread leaves it
    // false for good.
    bool onMainThread = true;
};

class RemoteConfigTest : public ::testing::Test {
  protected:
    // The flag under test is a static of GameContext and outlives a test, so it is reset on both
    // sides: no test inherits a flag or leaves one behind.
    void SetUp() override { GameContext::resetDefaults(); }
    void TearDown() override { GameContext::resetDefaults(); }

    // Runs the fetch of `path` to its end, ticking frames as the game would.
    Outcome fetch(const std::string& url, bool mapShowing) {
        Outcome outcome;
        std::thread::id main = std::this_thread::get_id();
        // The hooks refer to locals of this function, which is sound because the routine is driven
        // to its end before the function returns.
        RemoteConfigHooks hooks{
            [mapShowing] { return mapShowing; },
            [&] {
                ++outcome.tips;
                outcome.onMainThread &= std::this_thread::get_id() == main;
            },
            [&] {
                ++outcome.rivals;
                outcome.onMainThread &= std::this_thread::get_id() == main;
            },
        };
        TestEdition edition(url);
        Scheduler scheduler;
        Wait done = scheduler.start(loadRemoteConfig(http, random, edition, hooks));
        // A guard against a hang, not a time limit of the fetch.
        for (int frame = 0; frame < 60 * 30 && !done.done(); ++frame) {
            scheduler.advance(kFrame);
            // advance moves game time only; the transfer needs real time to make progress between
            // two ticks.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(done.done());
        return outcome;
    }

    test::HttpFixture server;
    // The shorter total timeout lets the "/slow" case end in about a second. The lambda is called
    // on the spot because the limits have to be complete when the client is constructed.
    CurlHttp http{[] {
        CurlHttp::Limits limits;
        limits.totalTimeoutMs = 1000;
        return limits;
    }()};
    // A fixed seed keeps the runs repeatable.
    StdPlatformRandom random{17};
};

TEST_F(RemoteConfigTest, ANewerVersionOnTheMapShowsTheNoticeAndTheRivals) {
    Outcome outcome = fetch(server.url("/playstore.json"), true);
    EXPECT_TRUE(GameContext::tipNewVersion);
    EXPECT_EQ(outcome.tips, 1);
    EXPECT_EQ(outcome.rivals, 1);
    EXPECT_TRUE(outcome.onMainThread);
}

// The tips hook follows the map, not the version: it is called once here although the flag stays
// false.
TEST_F(RemoteConfigTest, TheSameVersionAnnouncesNothingButShowsTheRivals) {
    Outcome outcome = fetch(server.url("/same.json"), true);
    EXPECT_FALSE(GameContext::tipNewVersion);
    EXPECT_EQ(outcome.tips, 1);  // the notice itself finds nothing due
    EXPECT_EQ(outcome.rivals, 1);
}

// With the map hidden the tips hook is skipped, while the flag is still set and the rivals hook
// still runs.
TEST_F(RemoteConfigTest, AnAnswerDuringALevelOnlySetsTheFlag) {
    Outcome outcome = fetch(server.url("/playstore.json"), false);
    EXPECT_TRUE(GameContext::tipNewVersion);
    EXPECT_EQ(outcome.tips, 0);
    EXPECT_EQ(outcome.rivals, 1);
}

// The cases fail at successive stages: connecting, waiting, the status, the size, the JSON text,
// its type, its field, and a stray control byte. In all of them the flag stays unset and neither
// hook is called.
TEST_F(RemoteConfigTest, EveryFailureIsLoggedOnceAndChangesNothing) {
    struct Case {
        std::string url;
        // Only the start of the expected error line, since the two transport failures go on with a
        // reason that is not fixed here.
        std::string line;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(test::closedPort()) + "/playstore.json",
         "remote config failed: "},
        {server.url("/slow"), "remote config failed: "},
        {server.url("/error"), "remote config failed: HTTP status 404"},
        {server.url("/huge"), "remote config failed: answer larger than 65536 bytes"},
        {server.url("/notjson"), "remote config ignored: the answer is not JSON"},
        {server.url("/array"), "remote config ignored: the answer is not a JSON object"},
        {server.url("/textversion"),
         "remote config ignored: the answer has no integer \"new_version\""},
        {server.url("/nul"),
         "remote config ignored: the answer holds the control byte 0x00 at offset 19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new capture for every case, so the count below covers one fetch.
        log::Capture capture;
        // The map is showing, so a failure that wrongly went on to the hooks would be counted in
        // tips as well as rivals.
        Outcome outcome = fetch(c.url, true);
        EXPECT_FALSE(GameContext::tipNewVersion);
        EXPECT_EQ(outcome.tips, 0);
        EXPECT_EQ(outcome.rivals, 0);
        int errors = 0;
        for (const auto& line : capture.lines()) {
            if (line.level == log::Level::Error) {
                ++errors;
                // rfind with position 0 can match at the start only, which makes it a prefix test.
                EXPECT_EQ(line.text.rfind(c.line, 0), 0u) << line.text;
            }
        }
        EXPECT_EQ(errors, 1);
    }
}

TEST_F(RemoteConfigTest, TheAnswerIsLoggedOnOneLine) {
    log::Capture capture;
    fetch(server.url("/playstore.json"), false);
    EXPECT_TRUE(capture.has(R"(remote config {"new_version": 10, "other": "ignored"})"));
    // Whatever the server sends is written out, a NUL included.
    capture.clear();
    // The text {"new_version": 10} takes bytes 0 to 18, so the NUL is at offset 19. The answer is
    // refused for it but still logged, with the NUL written as the four characters \x00.
    fetch(server.url("/nul"), false);
    EXPECT_TRUE(capture.has(R"(remote config {"new_version": 10}\x00garbage)"));
}

TEST_F(RemoteConfigTest, TheServerSeesTheRandomQuery) {
    log::Capture capture;
    // The server answers with the query it received, so the logged answer shows what was really
    // sent.
    fetch(server.url("/echo"), true);
    std::string expected = R"(remote config {"query": "r=)";
    bool seen = false;
    for (const auto& line : capture.lines()) {
        if (line.text.rfind(expected, 0) == 0) {
            std::string digits = line.text.substr(expected.size());
            // Cuts at the closing quote, leaving just the value of r; it must be non-empty and all
            // digits.
            digits = digits.substr(0, digits.find('"'));
            seen = !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
        }
    }
    EXPECT_TRUE(seen);
}

TEST(RemoteConfigURL, EachRequestCarriesAFreshRandomNumber) {
    TestEdition edition("https://config.test/playstore.json");
    StdPlatformRandom random(3);
    std::string first = remoteConfigRequestURL(edition, random);
    std::string second = remoteConfigRequestURL(edition, random);
    EXPECT_EQ(first.rfind("https://config.test/playstore.json?r=", 0), 0u) << first;
    EXPECT_NE(first, second);
    // The result 2147483646 is hi - 1 for a bound of 2147483647, so the largest number still fits
    // an int.
    HighestRandom highest;
    EXPECT_EQ(remoteConfigRequestURL(edition, highest),
              "https://config.test/playstore.json?r=2147483646");
}

TEST(RemoteConfigAnswer, OnlyAnIntegerNewVersionCounts) {
    struct Case {
        std::string text;
        std::optional<int> version;
    };
    // The texts holding a NUL are built with an explicit length, 19 + 1 + 7 = 27 and 19 + 1 = 20,
    // because a plain literal would end at the NUL. Carriage return, line feed and tab are
    // accepted between tokens; other control bytes and 0x7f are refused, even where the JSON
    // before them is complete.
    const Case cases[] = {
        {R"({"new_version": 10})", 10},
        {"{\r\n\t\"new_version\": 10\n}", 10},
        {std::string("{\"new_version\": 10}\0garbage", 27), std::nullopt},
        {std::string("{\"new_version\": 10}\0", 20), std::nullopt},
        {"{\"new_version\": 10}\x1b[2J", std::nullopt},
        {"{\"new_version\": 10,\x0c\"x\": 1}", std::nullopt},
        {"{\"new_version\": 10, \"note\": \"\x7f\"}", std::nullopt},
        {R"({"new_version": 9, "extra": [1, 2]})", 9},
        {R"({"new_version": 10.5})", std::nullopt},
        {R"({"new_version": null})", std::nullopt},
        {R"({"new_version": 99999999999})", std::nullopt},
        {R"({"version": 10})", std::nullopt},
        {"10", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(readNewVersion(c.text, error), c.version) << c.text;
        // The error text is filled exactly when no version is returned, so callers can rely on
        // either one.
        EXPECT_EQ(error.empty(), c.version.has_value()) << c.text;
    }
}

}  // namespace
}  // namespace bonbon
