// The level HUD: the bar and its star marks, moves and time, the goal slots, the props, the
// star tip, the banner and the clicks it forwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/log.h"
#include "ui_harness.h"

namespace bonbon::test {
namespace {

// Keeps the clicks in arrival order as strings, prop index included, so one comparison checks
// which calls came, how many and in what order.
struct RecordingDelegate : UILevelDelegate {
    std::vector<std::string> calls;
    void UILevel_onClickPause() override { calls.push_back("pause"); }
    void UILevel_onSelectProp(int i) override { calls.push_back("prop " + std::to_string(i)); }
};

// A visual without a text part reads as "", so a wrong widget fails the comparison instead of
// dereferencing null; `v` itself must not be null.
std::string text(Visual* v) {
    return v->text() != nullptr ? v->text()->text : "";
}

class Hud : public ::testing::Test {
  protected:
    UiWorld w;
    // Bound to a member of `w`, so it has to stay declared after it.
    UILevel& hud = w.hud;

    // A level start as the board view does it, then a score.
    void start(std::vector<int> stars) {
        // The reset has to come first: setScore(0) alone changes the number shown but leaves the
        // bar where an earlier level left it.
        hud.reset();
        hud.setScore(0);
        hud.setStarScores(stars);
    }
};

TEST_F(Hud, StarMarksSitAtTheirScoresOnABarFullAtOnePointTwoTimesTheThird) {
    start({1000, 2000, 3000});
    // 1.2 * 3000 = 3600. A mark sits at progressMax * score / scoreMax, so the first is at 471.25
    // * 1000 / 3600 = 130.9.
    EXPECT_EQ(hud.scoreMax, 3600);
    EXPECT_NEAR(hud.stars[0]->localPosition().x, 130.9, 0.05);
    EXPECT_NEAR(hud.stars[1]->localPosition().x, 261.8, 0.05);
    EXPECT_NEAR(hud.stars[2]->localPosition().x, 392.7, 0.05);
}

TEST_F(Hud, TheBarSettlesAtTheScoreAndOpensTheStarsItPassed) {
    struct Case {
        int score;
        float bar;
        std::array<bool, 3> open;
    };
    // Being a float, it keeps `full * 1000 / 3600` out of integer arithmetic; 1000 / 3600 on its
    // own would be 0. Scores from 3600 up expect the bar to stop at `full`.
    const float full = UILevel::progressMax;
    for (const Case& c :
         {Case{0, 0, {false, false, false}}, Case{1000, full * 1000 / 3600, {true, false, false}},
          Case{2000, full * 2000 / 3600, {true, true, false}},
          Case{3000, full * 3000 / 3600, {true, true, true}}, Case{3600, full, {true, true, true}},
          Case{999999, full, {true, true, true}}}) {
        start({1000, 2000, 3000});
        hud.setScore(c.score);
        // Longer than the 3.93 s a climb over the whole bar takes, so the bar is at rest for every
        // score here.
        w.run(5);
        EXPECT_NEAR(hud.barX(), c.bar, 1e-3) << c.score;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(hud.starOpen(i), c.open[static_cast<std::size_t>(i)])
                << c.score << " star " << i;
        }
    }
}

TEST_F(Hud, TheBarClimbsAtMostOneHundredTwentyUnitsASecondOpeningStarsInOrder) {
    start({1000, 2000, 3000});
    hud.setScore(3600);
    // -1 marks a star not yet seen open; only the first frame that finds it open is stored.
    std::array<int, 3> openedAt{-1, -1, -1};
    for (int f = 1; f <= 300; ++f) {
        // One kFrame rounds to exactly one step in run(), so `f` counts frames.
        w.run(kFrame);
        // 120 units a second are 2 units a frame; the small extra absorbs float rounding.
        EXPECT_LE(hud.barX(), 120.0f * f / 60 + 1e-3f);
        for (int i = 0; i < 3; ++i) {
            if (openedAt[static_cast<std::size_t>(i)] < 0 && hud.starOpen(i)) {
                openedAt[static_cast<std::size_t>(i)] = f;
            }
        }
    }
    // 471.25 units at 120 a second: full after 3.93 s (236 frames).
    EXPECT_NEAR(hud.barX(), UILevel::progressMax, 1e-3);
    EXPECT_LT(openedAt[0], openedAt[1]);
    EXPECT_LT(openedAt[1], openedAt[2]);
    // After 196 frames the bar is at 392, just short of the mark; frame 197 brings it to 394 and
    // past it.
    EXPECT_EQ(openedAt[2], 197);  // 392.7 / 2 units a frame
}

TEST_F(Hud, ResetMovesTheBarBackAndClosesTheStarsAgain) {
    start({1000, 2000, 3000});
    hud.setScore(2500);
    w.run(5);
    // Without an open star here, the closed ones after the restart would prove nothing.
    ASSERT_TRUE(hud.starOpen(1));
    start({1000, 2000, 3000});
    EXPECT_EQ(hud.barX(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(hud.starOpen(i));
    }
    // setScore(0) shows 0 but keeps the bar where it is.
    hud.setScore(1800);
    hud.setScore(0);
    EXPECT_EQ(digits(hud.txtCurScore), "0");
    // The stored score survives a setScore(0); only the digits change.
    EXPECT_EQ(hud.score, 1800);
}

TEST_F(Hud, TimeShowsAsMinutesAndSeconds) {
    // Both parts are padded to two digits: 75 s is 1 * 60 + 15, shown as "01:15".
    struct Case {
        int seconds;
        const char* shown;
    };
    for (const Case& c :
         {Case{75, "01:15"}, Case{600, "10:00"}, Case{0, "00:00"}, Case{59, "00:59"}}) {
        hud.setTime(c.seconds);
        EXPECT_EQ(digits(hud.txtlastMoveCount), c.shown);
    }
    // Time and moves share one number widget. Time mode shrinks it to 0.72, so going back to moves
    // must restore the full scale. The captions are those shown with no Localization in the kit.
    hud.setMode(1);
    EXPECT_EQ(text(hud.txtMode), "Time");
    EXPECT_FLOAT_EQ(hud.txtlastMoveCount->scale().x, 0.72f);
    hud.setMode(0);
    EXPECT_EQ(text(hud.txtMode), "Moves");
    EXPECT_FLOAT_EQ(hud.txtlastMoveCount->scale().x, 1);
    hud.setLastMove(23);
    EXPECT_EQ(digits(hud.txtlastMoveCount), "23");
}

// Each new value replaces the whole number: no glyph of a longer earlier one stays behind.
TEST_F(Hud, ANumberShowsOnlyWhatItWasLastGiven) {
    hud.setLastMove(120);
    hud.setLastMove(7);
    EXPECT_EQ(digits(hud.txtlastMoveCount), "7");
    hud.setTime(600);
    hud.setLastMove(9);
    EXPECT_EQ(digits(hud.txtlastMoveCount), "9");
    hud.setScore(10450);
    hud.reset();
    hud.setScore(0);
    EXPECT_EQ(digits(hud.txtCurScore), "0");
    hud.setPropCount(0, 12);
    hud.setPropCount(0, 1);
    EXPECT_EQ(digits(hud.propCount[0]), "1");
    hud.initTargetCollect({150}, {"ui/goal/1"}, 1);
    hud.updateTargetCollect({120}, {150});
    // Setting up the same slot again must clear both numbers: "120" goes back to "0" and "/150"
    // becomes "/5".
    hud.initTargetCollect({5}, {"ui/goal/1"}, 1);
    EXPECT_EQ(digits(hud.targetCountCur[0]), "0");
    EXPECT_EQ(digits(hud.targetCountTotal[0]), "/5");
}

// "12/30" reads as one number under its icon: the count ends where the total begins, and the
// pair is centred on the icon, as the count grows too.
TEST_F(Hud, AGoalsCountAndTotalReadAsOneNumberCentredUnderItsIcon) {
    hud.initTargetCollect({30, 8}, {"ui/goal/1", "ui/goal/1"}, 1);
    // The glyphs' left and right edges in the goal group, and their centres left to right.
    struct Row {
        // Reversed extremes, so the first visible glyph replaces both.
        float left = 1e9f, right = -1e9f;
    };
    // Measures only active glyphs that have a sprite, so hidden ones don't widen the row. Adding
    // the owner's position puts counts, totals and icons in the same coordinates; this holds while
    // the owner itself is unscaled.
    auto row = [](const Visual* owner) {
        Row r;
        for (std::size_t i = 0; i < owner->childCount(); ++i) {
            const Visual& g = owner->child(i);
            if (g.active() && g.sprite() != nullptr) {
                float half = g.sprite()->sizeInUnits().x * g.scale().x / 2;
                float x = owner->localPosition().x + g.localPosition().x;
                r.left = std::min(r.left, x - half);
                r.right = std::max(r.right, x + half);
            }
        }
        return r;
    };
    // Goes from one digit to two, so the pair has to be centred anew as it widens; the second goal
    // stays at 0/8 and is checked each time too.
    for (int now : {0, 7, 12, 29}) {
        hud.updateTargetCollect({now, 0}, {30, 8});
        for (std::size_t i = 0; i < 2; ++i) {
            Row count = row(hud.targetCountCur[i]), total = row(hud.targetCountTotal[i]);
            float icon = hud.targetImages[i]->localPosition().x;
            EXPECT_LT(count.left, total.left) << now;
            EXPECT_LT(count.right, total.right) << now;
            EXPECT_NEAR((count.left + total.right) / 2, icon, 0.5f) << now;
        }
    }
    EXPECT_EQ(digits(hud.targetCountCur[0]) + digits(hud.targetCountTotal[0]), "29/30");
}

TEST_F(Hud, GoalSlotsCountUpAndTickAtExactlyTheirTotal) {
    // Three goals leave the fourth slot unused, and it must be hidden. The test atlas has only
    // "ui/goal/1", so just counts and visibility are checked here, not pictures.
    hud.initTargetCollect({12, 5, 30}, {"ui/goal/1", "ui/goal/16", "ui/goal/7"}, 1);
    EXPECT_TRUE(hud.groupTarget->active());
    EXPECT_FALSE(hud.groupTargetScore->active());
    EXPECT_EQ(digits(hud.targetCountTotal[0]), "/12");
    EXPECT_EQ(digits(hud.targetCountCur[0]), "0");
    EXPECT_FALSE(hud.targetImages[3]->active());
    EXPECT_FALSE(hud.targetCountCur[3]->active());

    // One call covers the three cases: 11 of 12 is below, 5 of 5 is equal, 31 of 30 is beyond.
    hud.updateTargetCollect({11, 5, 31}, {12, 5, 30});
    // Below the total: counting.
    EXPECT_EQ(digits(hud.targetCountCur[0]), "11");
    EXPECT_FALSE(hud.ticks[0]->active());
    // Exactly the total: the tick replaces the counts.
    EXPECT_TRUE(hud.ticks[1]->active());
    EXPECT_FALSE(hud.targetCountCur[1]->active());
    EXPECT_FALSE(hud.targetCountTotal[1]->active());
    // Beyond it: not shown, the last value stays.
    EXPECT_EQ(digits(hud.targetCountCur[2]), "0");
    EXPECT_FALSE(hud.ticks[2]->active());

    // A score goal takes the place of the collect goals: the two groups are never shown together
    // here.
    hud.initTargetScore(4500);
    EXPECT_FALSE(hud.groupTarget->active());
    EXPECT_TRUE(hud.groupTargetScore->active());
    EXPECT_EQ(digits(hud.txtTargetScore), "4500");
}

TEST_F(Hud, PropsShowTheirCountsLocksAndTheArmedMarker) {
    // openProp takes the flag first, setPropOpen the index first. Bool and int convert silently,
    // so swapped arguments would still compile.
    hud.openProp(true, 0);
    hud.setPropOpen(2, false);
    EXPECT_TRUE(hud.props[0]->visual->active());
    EXPECT_FALSE(hud.propsLock[0]->active());
    EXPECT_FALSE(hud.props[2]->visual->active());
    EXPECT_TRUE(hud.propsLock[2]->active());
    hud.setPropCount(1, 3);
    EXPECT_EQ(digits(hud.propCount[1]), "3");

    hud.propTipOn(1);
    ASSERT_NE(hud.propTip, nullptr);
    Vec3 marker = hud.propTip->position();
    Vec3 prop = hud.props[1]->visual->position();
    EXPECT_NEAR(marker.x, prop.x, 1e-3);
    EXPECT_NEAR(marker.y, prop.y, 1e-3);
    EXPECT_LT(marker.z, prop.z);  // nearer the viewer
    hud.propTipOn(0);             // moves the one marker
    EXPECT_NEAR(hud.propTip->position().x, hud.props[0]->visual->position().x, 1e-3);
    hud.propTipOff();
    EXPECT_EQ(hud.propTip, nullptr);
    // The marker leaves the tree as well, not just the pointer.
    EXPECT_EQ(findNamed(w.root, "propTip"), nullptr);
}

TEST_F(Hud, PauseAndPropClicksGoToTheDelegateOnceOneIsSet) {
    // These two taps must leave no trace: the list compared at the end holds only the three made
    // after setDelegate.
    w.tap("UILevel.btnExit");
    w.tap("UILevel.props[2]");  // nothing happens without a delegate
    RecordingDelegate del;
    hud.setDelegate(&del);
    w.tap("UILevel.btnExit");
    w.tap("UILevel.props[0]");
    w.tap("UILevel.props[2]");
    EXPECT_EQ(del.calls, (std::vector<std::string>{"pause", "prop 0", "prop 2"}));
}

TEST_F(Hud, AStarTipStaysOneSecondAfterTheLastClick) {
    start({1000, 2000, 3000});
    // Has to exist before the tap whose log line it is to catch.
    log::Capture logs;
    w.tap("UILevel.stars[1]");
    EXPECT_TRUE(logs.has("click star 1"));
    // The number's parent is what gets shown and hidden, not the number.
    Visual* tip = hud.txtStarScore->parent();
    EXPECT_TRUE(tip->active());
    EXPECT_EQ(digits(hud.txtStarScore), "2000");
    w.run(0.6);
    // Restarts the second: without that the tip would be gone at the next check, 1.2 s after the
    // first click.
    w.tap("UILevel.stars[2]");
    EXPECT_EQ(digits(hud.txtStarScore), "3000");
    w.run(0.6);
    EXPECT_TRUE(tip->active());  // 1.2 s after the first click, 0.6 s after the second
    // Now 0.6 + 0.45 = 1.05 s after the second click, just past its end.
    w.run(0.45);
    EXPECT_FALSE(tip->active());
}

TEST_F(Hud, ABannerShowsForOnePointThreeSecondsAndANewOneReplacesIt) {
    hud.enco("banner/combo/1");
    EXPECT_TRUE(hud.imgTip->active());
    w.run(1.0);
    hud.enco("banner/combo/3");
    EXPECT_TRUE(hud.imgTip->active());
    // The first banner's own 1.3 s end hides the banner.
    w.run(0.32);
    // 1.0 s and 0.32 s run as 60 and 19 frames, 79 in all, one more than the 78 of 1.3 s. The
    // second banner has had only 19 frames: showing it does not extend the time.
    EXPECT_FALSE(hud.imgTip->active());
}

TEST_F(Hud, ChineseTextsGetTheChineseBanner) {
    Localization loc = loadTables();
    // Set before `zh` is built from the kit; the fixture's own HUD was built without a
    // Localization.
    w.kit.loc = &loc;
    UILevel zh(w.root, w.tweens, w.scheduler, w.kit);
    // Chosen after the HUD is built, so the language has to be looked up when a banner is shown,
    // not at construction.
    loc.select(Localization::kChinese);
    zh.enco("banner/combo/1");
    EXPECT_EQ(zh.imgTip->sprite()->name, "banner/zh/combo/1");
    // A banner without a Chinese version keeps its own.
    zh.enco("banner/combo/3");
    EXPECT_EQ(zh.imgTip->sprite()->name, "banner/combo/3");
}

TEST_F(Hud, TheAdvertBannerLiftsTheLowerBar) {
    float y = hud.bottom->localPosition().y;
    // The argument 0.12 comes out as 12 units of the bar's local position, added to where it
    // stood.
    hud.adapt(0.12f);
    EXPECT_NEAR(hud.bottom->localPosition().y, y + 12, 1e-4);
}

}  // namespace
}  // namespace bonbon::test
