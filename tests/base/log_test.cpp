/*
 * Logs through the global functions while a capture is alive and compares the captured lines with
 * the expected text: how numbered placeholders are filled, what quiet mode drops and how control
 * characters are shown. Each capture has its own scope, so the counts of lines start from zero.
 */
#include "base/log.h"

#include <gtest/gtest.h>

namespace bonbon {
namespace {

TEST(Log, NumberedPlaceholdersAndCapture) {
    log::Capture capture;
    log::info("change state to {0}", "Idle");
    log::error("duplicate add spec {0}-{1}", 3, 4);
    log::info("{1} before {0}", "b", "a");
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_TRUE(capture.has("change state to Idle"));
    EXPECT_TRUE(capture.hasError("duplicate add spec 3-4"));
    EXPECT_FALSE(capture.hasError("change state to Idle"));
    EXPECT_TRUE(capture.has("a before b"));
}

TEST(Log, QuietDropsOnlyInformation) {
    log::Capture capture;
    log::setQuiet(true);
    log::info("hidden");
    log::error("shown");
    // Quiet is a global setting that outlives the capture, so it is switched back for the tests
    // that follow.
    log::setQuiet(false);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "shown");
}

TEST(Log, EveryLineIsOneLineWhateverItQuotes) {
    struct Case {
        std::string quoted;
        std::string shown;
    };
    // The length 26 counts 18 characters of JSON, the NUL and 7 of garbage; without it the string
    // would end at the NUL.
    const Case cases[] = {
        {"*** in database main ***\nPage 3: btreeInitPage() returns error code 11",
         "*** in database main ***\\nPage 3: btreeInitPage() returns error code 11"},
        {"a\r\nb", "a\\r\\nb"},
        {"tab\there", "tab\\there"},
        {std::string("{\"new_version\":10}\0garbage", 26), "{\"new_version\":10}\\x00garbage"},
        {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
        // Printable text, back-slashes and other scripts pass as they are.
        {"level 3 \\ 关卡 3", "level 3 \\ 关卡 3"},
    };
    for (const Case& c : cases) {
        log::Capture capture;
        log::error("record unusable: {0}", c.quoted);
        log::info("{0}", c.quoted);
        ASSERT_EQ(capture.lines().size(), 2u);
        EXPECT_EQ(capture.lines()[0].text, "record unusable: " + c.shown);
        EXPECT_EQ(capture.lines()[1].text, c.shown);
    }
}

}  // namespace
}  // namespace bonbon
