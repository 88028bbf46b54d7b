// The advert adapters that show nothing of their own, and the names of the three kinds.
#include "game/ad_adapters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bonbon {
namespace {

TEST(AdDummy, PaysThePlacementAtOnce) {
    AdDummy ad;
    std::vector<std::string> heard;
    // The listener writes a log of what it hears, so that the completion callback can check how
    // far the advert had come when it was called.
    ad.listener = [&](AdChannel c, std::string_view op, bool paid) {
        heard.push_back(std::string(adChannelName(c)) + " " + std::string(op) +
                        (paid ? " paid" : ""));
    };
    int calls = 0;
    bool shown = ad.showFullscreen([&](AdChannel channel, bool skip) {
        ++calls;
        EXPECT_EQ(channel, AdChannel::AdsPlacement);
        EXPECT_FALSE(skip);
        // The completion comes after the listener heard the advert end.
        EXPECT_EQ(heard.size(), 2u);
    });
    EXPECT_TRUE(shown);
    // No frame() call was needed: the completion ran inside showFullscreen, before it returned.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"AdsPlacement show", "AdsPlacement done paid"}));
    EXPECT_FALSE(ad.showing());
    // A second advert pays again, once.
    EXPECT_TRUE(ad.showFullscreen([&](AdChannel, bool) { ++calls; }));
    // The counter was not reset, so one call for each of the two adverts makes 2.
    EXPECT_EQ(calls, 2);
}

TEST(AdNone, NeverShowsAndNeverCallsBack) {
    AdNone ad;
    int heard = 0;
    ad.listener = [&](AdChannel, std::string_view, bool) { ++heard; };
    ad.init();
    int calls = 0;
    EXPECT_FALSE(ad.showFullscreen([&](AdChannel, bool) { ++calls; }));
    // 600 frames of 1/60 s are ten seconds of play, enough to show up a callback that is merely
    // delayed.
    for (int f = 0; f < 600; ++f) {
        ad.frame(1.0 / 60);
    }
    EXPECT_FALSE(ad.showing());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(heard, 0);
}

TEST(AdKind, NamesAndTheirErrors) {
    // Each name must parse back to the kind it came from, so adKindName and parseAdKind have to
    // change together.
    for (AdKind k : {AdKind::Local, AdKind::Instant, AdKind::None}) {
        auto parsed = parseAdKind(adKindName(k));
        ASSERT_TRUE(parsed) << adKindName(k);
        EXPECT_EQ(parsed.value(), k);
    }
    EXPECT_EQ(adKindName(AdKind::Instant), "instant");
    // Matching is exact: a capital letter or a trailing blank is enough to be refused, and the
    // error quotes the input so that such a blank can be seen.
    for (const char* bad : {"", "Local", "video", "none "}) {
        auto parsed = parseAdKind(bad);
        ASSERT_FALSE(parsed) << bad;
        EXPECT_EQ(parsed.error(), std::string("unknown advert kind \"") + bad +
                                      "\": expected local, instant or none");
    }
}

}  // namespace
}  // namespace bonbon
