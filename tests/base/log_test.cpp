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
    log::setQuiet(false);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "shown");
}

}  // namespace
}  // namespace bonbon
