// The desktop's house advert: it stands for the rewarded video, calls its completion exactly
// once for every advert it shows (watched: skip false; closed early: skip true), takes every
// touch while it shows, and counts down by the frames it is given alone.
#include "ui/ui_ad_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ad_adapters.h"
#include "tests/ui/ui_harness.h"

namespace bonbon {
namespace {

using test::kFrame;

struct Done {
    AdChannel channel;
    bool skip;
    bool operator==(const Done&) const = default;
};

// The card over the test interface, first in the touch order (then the stack, then the HUD).
struct CardWorld {
    explicit CardWorld(Localization* loc = nullptr)
        : world(loc), card(world.root, world.kit, camera) {
        // The camera shows what the harness's root covers: 9 units across, centred on it.
        camera.position = world.root.position().xy();
        camera.halfHeight = 8;
        chain.add(card);
        chain.add(world.dm);
        chain.add(world.hud);
        card.listener = [this](AdChannel c, std::string_view op, bool paid) {
            heard.push_back(std::string(adChannelName(c)) + " " + std::string(op) +
                            (paid ? " paid" : ""));
        };
    }
    ShowAdDone recorder(std::vector<Done>& into) {
        return [&into](AdChannel c, bool skip) { into.push_back({c, skip}); };
    }
    // Frames of the advert alone: no tween, no routine runs.
    void frames(double seconds) {
        int n = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < n; ++i) {
            card.frame(kFrame);
        }
    }
    TouchReceiver* tap(std::string_view name) {
        Visual* v = findWidget(world.root, name);
        EXPECT_NE(v, nullptr) << name;
        if (v == nullptr) {
            return nullptr;
        }
        Vec2 at = v->position().xy();
        TouchReceiver* r = chain.dispatch(TouchStep::Down, at);
        chain.dispatch(TouchStep::Up, at);
        return r;
    }

    Camera camera;
    test::UiWorld world;
    AdLocal card;
    TouchChain chain;
    std::vector<std::string> heard;
};

TEST(AdLocal, WatchedToTheEndPaysTheVideoOnce) {
    CardWorld w;
    std::vector<Done> done;
    w.card.init();
    ASSERT_TRUE(w.card.showFullscreen(w.recorder(done)));
    EXPECT_TRUE(w.card.showing());
    EXPECT_TRUE(w.card.root->activeInHierarchy());
    // The level's routines and tweens are dropped while it shows: the card needs neither.
    w.world.scheduler.clear();
    w.world.tweens.killAll();
    w.frames(AdLocal::kSeconds - 0.1);
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(w.card.showing());
    w.frames(0.2);
    EXPECT_EQ(done, (std::vector<Done>{{AdChannel::AdsVideo, false}}));
    EXPECT_FALSE(w.card.showing());
    EXPECT_FALSE(w.card.root->activeInHierarchy());
    w.frames(10);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(w.heard, (std::vector<std::string>{"AdsVideo request", "AdsVideo show",
                                                 "AdsVideo done paid", "AdsVideo request"}));
}

TEST(AdLocal, ClosedEarlyReportsASkipOnce) {
    CardWorld w;
    std::vector<Done> done;
    ASSERT_TRUE(w.card.showFullscreen(w.recorder(done)));
    w.frames(2);
    EXPECT_EQ(w.tap("AdLocal.close"), &w.card);
    EXPECT_EQ(done, (std::vector<Done>{{AdChannel::AdsVideo, true}}));
    EXPECT_FALSE(w.card.showing());
    // Nothing more: not the countdown's end, not a second tap where the "×" was.
    w.frames(AdLocal::kSeconds);
    EXPECT_NE(w.tap("AdLocal.close"), &w.card);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(w.heard,
              (std::vector<std::string>{"AdsVideo show", "AdsVideo done", "AdsVideo request"}));
}

TEST(AdLocal, WhileItShowsEveryTouchIsItsAndOnlyTheCloseAnswers) {
    CardWorld w;
    int paused = 0;
    w.world.hud.btnExit->onClick = [&](ClickAble&) { ++paused; };
    EXPECT_EQ(w.tap("UILevel.btnExit"), &w.world.hud);  // no advert: the HUD hears it
    EXPECT_EQ(paused, 1);
    std::vector<Done> done;
    ASSERT_TRUE(w.card.showFullscreen(w.recorder(done)));
    w.frames(1);
    EXPECT_EQ(w.tap("UILevel.btnExit"), &w.card);
    EXPECT_EQ(w.tap("AdLocal.txtTitle"), &w.card);
    EXPECT_EQ(paused, 1);
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(w.card.showing());
    // A touch held down on the "×" while the countdown ends does not close the next advert.
    Vec2 x = findWidget(w.world.root, "AdLocal.close")->position().xy();
    EXPECT_EQ(w.chain.dispatch(TouchStep::Down, x), &w.card);
    w.frames(AdLocal::kSeconds);
    EXPECT_EQ(done, (std::vector<Done>{{AdChannel::AdsVideo, false}}));
    ASSERT_TRUE(w.card.showFullscreen(w.recorder(done)));
    w.chain.dispatch(TouchStep::Up, x);
    EXPECT_TRUE(w.card.showing());
    EXPECT_EQ(done.size(), 1u);
}

TEST(AdLocal, ASecondRequestReplacesThePendingCompletion) {
    CardWorld w;
    std::vector<Done> first, second;
    ASSERT_TRUE(w.card.showFullscreen(w.recorder(first)));
    w.frames(2);
    ASSERT_TRUE(w.card.showFullscreen(w.recorder(second)));
    // The card on screen goes on: its countdown is not started again.
    EXPECT_NEAR(w.card.secondsLeft(), AdLocal::kSeconds - 2, 0.05);
    w.frames(AdLocal::kSeconds - 2 + 0.1);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<Done>{{AdChannel::AdsVideo, false}}));
    EXPECT_EQ(w.heard, (std::vector<std::string>{"AdsVideo show", "AdsVideo done paid",
                                                 "AdsVideo request"}));
}

TEST(AdLocal, ACompletionThatAsksForTheNextAdvertGetsAFreshCard) {
    CardWorld w;
    std::vector<Done> done;
    ASSERT_TRUE(w.card.showFullscreen([&](AdChannel c, bool skip) {
        done.push_back({c, skip});
        EXPECT_TRUE(w.card.showFullscreen(w.recorder(done)));
    }));
    w.tap("AdLocal.close");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(w.card.showing());
    EXPECT_NEAR(w.card.secondsLeft(), AdLocal::kSeconds, 1e-9);
    w.frames(AdLocal::kSeconds + 0.1);
    EXPECT_EQ(done, (std::vector<Done>{{AdChannel::AdsVideo, true}, {AdChannel::AdsVideo, false}}));
}

TEST(AdLocal, TheCountdownShowsTheWholeSecondsLeft) {
    Localization loc = test::loadTables();
    for (const char* language : {"English", "Chinese"}) {
        SCOPED_TRACE(language);
        loc.select(language);
        CardWorld w(&loc);
        std::vector<Done> done;
        ASSERT_TRUE(w.card.showFullscreen(w.recorder(done)));
        bool english = std::string(language) == "English";
        EXPECT_EQ(w.card.txtWait->text()->text, english ? "Reward in 5 s" : "5秒后领取奖励");
        w.frames(1.2);
        EXPECT_EQ(w.card.txtWait->text()->text, english ? "Reward in 4 s" : "4秒后领取奖励");
        EXPECT_EQ(w.card.txtWait->text()->term, "ad card wait");
        w.frames(3);
        EXPECT_EQ(w.card.txtWait->text()->text, english ? "Reward in 1 s" : "1秒后领取奖励");
        EXPECT_EQ(findWidget(w.world.root, "AdLocal.txtReward")->text()->text, "+40");
    }
}

TEST(AdFactory, EachKindGetsItsAdapter) {
    test::UiWorld world;
    Camera camera;
    auto local = makeAd(AdKind::Local, world.root, world.kit, camera);
    auto instant = makeAd(AdKind::Instant, world.root, world.kit, camera);
    auto none = makeAd(AdKind::None, world.root, world.kit, camera);
    EXPECT_NE(dynamic_cast<AdLocal*>(local.get()), nullptr);
    EXPECT_NE(dynamic_cast<AdDummy*>(instant.get()), nullptr);
    EXPECT_NE(dynamic_cast<AdNone*>(none.get()), nullptr);
    EXPECT_EQ(adTouches(*local), dynamic_cast<AdLocal*>(local.get()));
    EXPECT_EQ(adTouches(*instant), nullptr);
    EXPECT_EQ(adTouches(*none), nullptr);
    // Only the card builds anything on screen, and it starts hidden.
    Visual* card = findWidget(world.root, "AdLocal");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->activeInHierarchy());
}

}  // namespace
}  // namespace bonbon
