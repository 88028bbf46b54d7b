// The money bar, the coin fly-in and the level list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "platform/headless/headless_audio.h"
#include "ui/ui_level_list.h"
#include "ui/ui_money.h"
#include "ui_harness.h"

namespace bonbon::test {
namespace {

// Checks the widgets around the level map: the coin bar, the map overlay, the coin fly-in and the
// level list. Each test builds its own world and places the widget under its root or, for the
// list, on the dialog stack. Time moves only through w.run, so animations are judged after exact
// spans, and taps find their target by widget name.
std::string text(const Visual* v) {
    return v->text() != nullptr ? v->text()->text : "";
}

TEST(Money, TheBarShowsTheCountTakesTheScreensColourAndRisesForTheBanner) {
    UiWorld w;
    UIMoney money(w.root, w.tweens, w.kit);
    money.setMoney(250, false);
    EXPECT_EQ(DigitText::shown(*money.txtCount), "250");
    // The scale sits on the parent of the digits, so that is where shrinking is measured.
    EXPECT_EQ(money.txtCount->parent()->scale().x, 1.0f);
    // A rich player's count is drawn smaller, to stay between the coin and the button.
    money.setMoney(1234567, false);
    EXPECT_EQ(DigitText::shown(*money.txtCount), "1234567");
    EXPECT_LT(money.txtCount->parent()->scale().x, 1.0f);
    money.setMoney(250, false);
    EXPECT_EQ(money.txtCount->parent()->scale().x, 1.0f);
    // None of the three unanimated calls above may have started a tween; this must be checked
    // before the animated one below.
    EXPECT_EQ(w.tweens.active(), 0u);
    money.setMoney(290, true);
    EXPECT_GT(w.tweens.active(), 0u);  // the shake
    money.levelMode();
    EXPECT_EQ(money.imgBg->color(), money.colorLevel);
    money.mapMode();
    EXPECT_EQ(money.imgBg->color(), money.colorMap);
    money.place({200, 560});
    money.adapt(0.12f);
    // The bar rises by the whole banner: 560 plus 100 times 0.12 is 572.
    EXPECT_NEAR(money.root->localPosition().y, 572, 1e-4);
}

TEST(MapOverlay, TheNoteButtonIsHiddenForChineseAndTheLowerBarRisesForTheBanner) {
    UiWorld w;
    TouchSurface touches;
    UIMap map(w.root, w.kit, touches);
    map.init(true);
    EXPECT_FALSE(map.btnNote->visual->active());
    // A second init on the same overlay must bring the button back, so the flag is applied both
    // ways.
    map.init(false);
    EXPECT_TRUE(map.btnNote->visual->active());
    map.place(-640);
    map.adapt(0.12f);
    EXPECT_NEAR(map.bottom->localPosition().y, -628, 1e-4);
}

TEST(Money, TheAddButtonIsItsOwnReceiver) {
    UiWorld w;
    UIMoney money(w.root, w.tweens, w.kit);
    // A fresh chain drops the harness's own receivers, leaving the stack and then the bar. No
    // dialog is open, so the touch goes on to the bar.
    w.chain = TouchChain();
    w.chain.add(w.dm);
    w.chain.add(money);
    int adds = 0;
    money.btnAdd->onClick = [&](ClickAble&) { ++adds; };
    EXPECT_EQ(w.tap("UIMoney.btnAdd"), &money);
    EXPECT_EQ(adds, 1);
}

TEST(CoinFlyIn, ASecondRewardRestartsItForAFreshTwoSeconds) {
    UiWorld w;
    HeadlessAudio audio;
    UIGetCoin fly(w.root, w.tweens, w.scheduler, w.kit);
    fly.audio = &audio;
    fly.clipSound = audio.addSound(PcmSound{});
    fly.flow(50);
    EXPECT_TRUE(fly.root->active());
    EXPECT_EQ(text(fly.count), "+50");
    w.run(1.0);
    fly.flow(20);
    EXPECT_EQ(text(fly.count), "+20");
    w.run(1.5);  // 2.5 s after the first: still up
    EXPECT_TRUE(fly.root->active());
    // 2.05 s after the second reward, just past its two seconds.
    w.run(0.55);
    EXPECT_FALSE(fly.root->active());
    // One play for each flow call, the restart included.
    EXPECT_EQ(audio.played().size(), 2u);
}

TEST(LevelList, OneLinePerLevelGroupedByEpisode) {
    UiWorld w;
    UILevelList list(w.dm, {3, 2});
    // Capturing starts before the push so that the list's opening message is caught.
    log::Capture logs;
    w.dm.push(list);
    EXPECT_TRUE(logs.has("level list start"));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.content->childCount(); ++i) {
        names.push_back(list.content->child(i).name());
    }
    // Each name is episode, level within the episode, and level overall, all counted from 1: the
    // fourth level opens episode 2 as 2_1_4.
    EXPECT_EQ(names, (std::vector<std::string>{"1_1_1", "1_2_2", "1_3_3", "2_1_4", "2_2_5"}));
    // Five lines at 100 units each.
    EXPECT_FLOAT_EQ(list.contentHeight, 500);

    // Tapping a line without a callback only logs; with one it reports the index.
    w.tap("2_1_4");
    // The index counts from 0, so overall level 4 is logged as 3.
    EXPECT_TRUE(logs.has("select level 3"));
    std::vector<int> chosen;
    list.callbackSelectLevel = [&](int i) { chosen.push_back(i); };
    w.tap("1_2_2");
    EXPECT_EQ(chosen, (std::vector<int>{1}));
}

TEST(LevelList, TheGamesListHasEveryCatalogueLevelAndShowsOnlyTheLinesInView) {
    std::vector<int> episodes = UILevelList::catalogueEpisodes();
    int total = 0;
    for (int n : episodes) {
        total += n;
    }
    EXPECT_EQ(total, 1010);
    EXPECT_EQ(episodes[0], 10);
    EXPECT_EQ(episodes[2], 15);

    UiWorld w;
    UILevelList list(w.dm, episodes);
    w.dm.push(list);
    ASSERT_EQ(list.content->childCount(), 1010u);
    // Episode 1 holds 10 levels, so child 12, the 13th level, is the third of episode 2.
    EXPECT_EQ(list.content->child(12).name(), "2_3_13");
    // Counts the active lines; the others still exist as children but are switched off.
    auto shown = [&] {
        int n = 0;
        for (std::size_t i = 0; i < list.content->childCount(); ++i) {
            n += list.content->child(i).active() ? 1 : 0;
        }
        return n;
    };
    EXPECT_LT(shown(), 20);
    // Far beyond the end on purpose: the list has to stop at its last line, which also brings that
    // line into view for the tap below.
    list.scrollTo(1e9f);
    EXPECT_TRUE(list.content->child(1009).active());
    EXPECT_FALSE(list.content->child(0).active());
    std::vector<int> chosen;
    list.callbackSelectLevel = [&](int i) { chosen.push_back(i); };
    w.tap("68_15_1010");
    EXPECT_EQ(chosen, (std::vector<int>{1009}));
}

}  // namespace
}  // namespace bonbon::test
