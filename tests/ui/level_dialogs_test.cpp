// The level dialogs show what they are given and forward their buttons: driven through the
// stack with taps, with a recording delegate standing for the game controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/level_codes.h"
#include "platform/headless/headless_audio.h"
#include "ui/ui_alerts.h"
#include "ui/ui_enter_level.h"
#include "ui/ui_offer_dialogs.h"
#include "ui/ui_pause.h"
#include "ui/ui_price.h"
#include "ui/ui_result_dialogs.h"
#include "ui/ui_terms.h"
#include "ui_harness.h"

namespace bonbon::test {
namespace {

// Fills each level dialog with known data, reads back the labels, sprites and active flags it ends
// up with, and taps its buttons by widget name. Tests that tap push the dialog on w.dm first,
// while tests that only read labels use it unpushed. The text and sprite helpers turn a visual
// into a plain string, with an empty one for missing content, so a wrong widget fails a comparison
// instead of dereferencing null. Button effects are observed through a recording delegate or small
// lambdas, and timed effects by stepping the world frame by frame.
std::string text(const Visual* v) {
    return v->text() != nullptr ? v->text()->text : "";
}
std::string spriteOf(const Visual* v) {
    return v->sprite() != nullptr ? v->sprite()->name : "";
}

// Stands for the game controller: boosters 0 and 1 open, coins for `affordable` choices.
struct RecordingEnter : UIEnterLevelDelegate {
    // One entry per use, cancel or play call, in order. openSpec leaves no entry, so the dialog
    // may ask it as often as it likes without upsetting the comparison.
    std::vector<std::string> calls;
    std::array<bool, 3> open{true, true, false};
    // Counts purchases still possible, not coins: an accepted use lowers it by one and a cancel
    // raises it by one.
    int affordable = 1;
    // The result tells the dialog whether the booster was paid for. The call is logged before the
    // check, so a refused tap still appears in the list.
    bool UIEnterLevel_useProp(int i) override {
        calls.push_back("use " + std::to_string(i));
        if (affordable <= 0) {
            return false;
        }
        --affordable;
        return true;
    }
    void UIEnterLevel_cancelProp(int i) override {
        calls.push_back("cancel " + std::to_string(i));
        ++affordable;
    }
    // Receives the level index given to setData, so the dialog titled "Level 8" reports 7.
    void onTouchPlay(int level) override { calls.push_back("play " + std::to_string(level)); }
    // The index is not checked and must be 0 to 2.
    bool openSpec(int i) override { return open[static_cast<std::size_t>(i)]; }
};

// googletest builds a new fixture for each test, so a language selected or a dialog pushed in one
// test does not reach the next.
class Dialogs : public ::testing::Test {
  protected:
    // Declared before the world, which keeps its address: members are destroyed in reverse order,
    // so the tables outlive their user.
    Localization loc = loadTables();
    UiWorld w{&loc};
};

TEST_F(Dialogs, EntryShowsStarsGoalAndWhichBoostersAreOpen) {
    UIEnterLevel enter(w.dm);
    RecordingEnter del;
    // Set before setData, so the open and locked states checked at the end rest on this delegate's
    // answers.
    enter.del = &del;
    struct Case {
        int stars;
        std::vector<std::string> shown;
    };
    const std::string on = "ui/star/open", off = "ui/star/closed";
    // The same dialog is refilled for each case, and star i is lit when i is below the count: 2
    // stars give on, on, off.
    for (const Case& c :
         {Case{0, {off, off, off}}, Case{2, {on, on, off}}, Case{3, {on, on, on}}}) {
        enter.setData(c.stars, "Reach 4500 points", 3, 41, "Level 42");
        std::vector<std::string> shown;
        for (int i = 0; i < 3; ++i) {
            shown.push_back(spriteOf(enter.stars[static_cast<std::size_t>(i)]));
        }
        EXPECT_EQ(shown, c.shown) << c.stars;
    }
    // The mode number passed as 3 picks the icon by name. The index 41 is not shown; the title
    // arrives ready made.
    EXPECT_EQ(spriteOf(enter.targetIcon), "ui/mode/3");
    EXPECT_EQ(text(enter.txtLevel), "Level 42");
    EXPECT_EQ(text(enter.txtTarget), "Reach 4500 points");
    // For each booster either the use button or the lock is active, never both: 0 is open and 2 is
    // locked.
    EXPECT_TRUE(enter.btnUse[0]->visual->active());
    EXPECT_FALSE(enter.btnLock[0]->active());
    EXPECT_FALSE(enter.btnUse[2]->visual->active());
    EXPECT_TRUE(enter.btnLock[2]->active());
}

TEST_F(Dialogs, ABoosterIsChosenOnlyWhenPaidForAndUnchoosingGivesItBack) {
    UIEnterLevel enter(w.dm);
    RecordingEnter del;
    enter.del = &del;
    enter.setData(1, "goal", 0, 7, "Level 8");
    w.dm.push(enter);
    w.tap("UIEnterLevel.btnUse[0]");  // paid
    w.tap("UIEnterLevel.btnUse[1]");  // no coins left: stays unchosen
    w.tap("UIEnterLevel.btnUse[2]");  // locked: not on screen, nothing happens
    // The single purchase went to booster 0, so affordable is now 0 and booster 1 was refused.
    EXPECT_EQ(enter.useSpec, (std::array<bool, 3>{true, false, false}));
    w.tap("UIEnterLevel.btnUse[0]");  // unchosen: the price goes back
    w.tap("UIEnterLevel.btnUse[1]");  // now affordable
    w.tap("UIEnterLevel.btnPlay");
    // Affordable runs 1, 0, refused, 1, 0 over these calls. There is no "use 2", because the tap
    // on the locked booster never reached the delegate.
    EXPECT_EQ(del.calls,
              (std::vector<std::string>{"use 0", "use 1", "cancel 0", "use 1", "play 7"}));
    EXPECT_EQ(enter.useSpec, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(spriteOf(enter.useSpecImage[0]), "ui/booster/choose");
    EXPECT_EQ(spriteOf(enter.useSpecImage[1]), "ui/booster/chosen");
    enter.resetSpecs();
    EXPECT_EQ(enter.useSpec, (std::array<bool, 3>{false, false, false}));
}

TEST_F(Dialogs, EntryMovesUpByHalfTheAdvertBanner) {
    UIEnterLevel enter(w.dm);
    // Read before adapting, so the test checks only the shift and not the dialog's resting place.
    float y = enter.root().localPosition().y;
    enter.adapt(0.12f);
    // A banner of 0.12 counts as 12 units, and half of that is 6; the tolerance absorbs float
    // rounding.
    EXPECT_NEAR(enter.root().localPosition().y, y + 6, 1e-4);
}

TEST_F(Dialogs, PauseSwitchesFlipWhatTheyShowAndReportTheNewState) {
    UIPause pause(w.dm);
    std::vector<std::string> heard;
    pause.onMusicOn = [&](bool v) { heard.push_back(v ? "music on" : "music off"); };
    pause.onSoundOn = [&](bool v) { heard.push_back(v ? "sound on" : "sound off"); };
    // The callbacks are already attached here, so the exact list of three entries below also shows
    // that these setters report nothing.
    pause.setMusicOn(true);
    pause.setSoundOn(false);
    w.dm.push(pause);
    w.tap("UIPause.btnMusicOn");
    w.tap("UIPause.btnSoundOn");
    w.tap("UIPause.btnMusicOn");
    // Music starts on and is tapped twice, ending on; sound starts off and is tapped once. Each
    // callback gets the state after the flip.
    EXPECT_EQ(heard, (std::vector<std::string>{"music off", "sound on", "music on"}));
    EXPECT_TRUE(pause.musicShownOn());
    EXPECT_TRUE(pause.soundShownOn());
    EXPECT_EQ(spriteOf(pause.btnMusicOn->visual->findChild("icon")), "ui/music/on");
    EXPECT_EQ(spriteOf(pause.btnSoundOn->visual->findChild("icon")), "ui/sound/on");
    EXPECT_EQ(pause.btnClose, nullptr);  // Resume is the way back
    EXPECT_EQ(text(pause.txtTitle), "Paused");
}

TEST_F(Dialogs, WonDialogShowsTheStarsOneAfterAnotherEarnedOnesWithSoundAndBurst) {
    HeadlessAudio audio;
    w.dm.setSound(&audio, 2);
    UISuccess won(w.dm);
    // An empty sound is enough, since only the number of plays is counted.
    won.clipStar = audio.addSound(PcmSound{});
    won.setData(1, 5230, 3, "Level 4");
    EXPECT_EQ(text(won.txtScore), "5230");
    EXPECT_FALSE(won.btnRetry->visual->active());  // nothing wires it
    w.dm.push(won);
    // -1 means not seen yet, so each slot keeps the first frame on which its star was active.
    std::vector<int> shownAt(3, -1);
    // 60 frames make one second, which leaves room after the last star at frame 37.
    for (int f = 1; f <= 60; ++f) {
        w.run(kFrame);
        for (std::size_t i = 0; i < 3; ++i) {
            if (shownAt[i] < 0 && won.stars[i]->active()) {
                shownAt[i] = f;
            }
        }
    }
    // 0.2, 0.4 and 0.6 s (12, 24, 36 frames; a wait resumes the frame after it is over).
    EXPECT_EQ(shownAt, (std::vector<int>{13, 25, 37}));
    EXPECT_EQ(spriteOf(won.stars[0]), "ui/star/open");
    EXPECT_EQ(spriteOf(won.stars[1]), "ui/star/closed");
    // All three stars appear, but with one star earned only the first gets its burst.
    EXPECT_TRUE(won.starEffects[0]->active());
    EXPECT_FALSE(won.starEffects[1]->active());
    EXPECT_FALSE(won.starEffects[2]->active());
    // Counts everything played since the test began, so opening the dialog and showing the two
    // unearned stars must be silent.
    EXPECT_EQ(audio.played().size(), 1u);
}

TEST_F(Dialogs, LostDialogSaysWhyInTheSelectedLanguage) {
    UIFailed lost(w.dm);
    lost.setData(880, 3, "Level 4");
    EXPECT_EQ(text(lost.txtScore), "880");
    struct Case {
        int code;
        const char* english;
    };
    for (const Case& c : {Case{OverCode::Moveout, "You ran out of moves."},
                          Case{OverCode::Timeout, "You ran out of time."},
                          Case{OverCode::Bomb, "A pepper bomb burst!"},
                          Case{OverCode::NoShuffle, "No more swaps are possible."}}) {
        // The code is first mapped to a term and the term is then translated, which is why one
        // table of codes can be checked against plain sentences.
        lost.setReason(UIFailed::reasonTerm(c.code));
        EXPECT_EQ(text(lost.txtReason), c.english);
    }
    loc.select(Localization::kChinese);
    // setReason is not called again, so the label must have kept its term, the one for NoShuffle
    // from the last case, for the refresh to translate.
    loc.refresh(w.root);
    EXPECT_EQ(text(lost.txtReason), "已经没有可以交换的糖果了。");
}

TEST_F(Dialogs, ContinueOfferShowsItsTipAndCost) {
    UIContinue offer(w.dm);
    struct Case {
        std::string_view tip;
        const char* shown;
    };
    for (const Case& c :
         {Case{terms::kMoreTime, "Get 30 more seconds?"},
          Case{terms::kMoreMoves, "Get 5 more moves?"},
          Case{terms::kRemoveBomb, "Remove the exploded pepper bomb and play on?"}}) {
        // One dialog is refilled for every tip, so text left over from the previous case would
        // fail.
        offer.setData(c.tip, 30);
        EXPECT_EQ(text(offer.txtTip), c.shown);
        EXPECT_EQ(text(offer.txtCost), "30");
    }
}

TEST_F(Dialogs, AlertsTakeTheirTermsAndTheRatingRewardIsFilledIn) {
    UIAlert quit(w.dm);
    quit.setData(terms::kSureToQuit, terms::kQuit, terms::kStay);
    EXPECT_EQ(text(quit.txtTip), "Sure to quit the game?");
    // The term is the lookup key and differs from the English sentence shown above.
    EXPECT_EQ(quit.tipTerm(), "Sure to quit game");
    EXPECT_EQ(text(quit.txtNo), "Stay");
    // The close button is the answer no.
    bool no = false;
    // This handler only sets a flag, so the closing checked below does not come from it.
    quit.btnClose->onClick = [&](ClickAble&) { no = true; };
    w.dm.push(quit);
    w.tap("UIAlert.close");
    EXPECT_TRUE(no);
    EXPECT_TRUE(w.dm.isClosing(quit));

    UIAlert1 rating(w.dm);
    rating.setDataMoney(terms::kRating, terms::kGo, 400);
    EXPECT_EQ(text(rating.txtTip), "Enjoying Bonbon Trail? Rate it and get 400 coins!");
    EXPECT_EQ(rating.tipTerm(), "rating");
    EXPECT_EQ(text(rating.txtYes), "Go");
}

TEST_F(Dialogs, PriceListWritesTheSettingsPrices) {
    UIPrice prices(w.dm);
    // The two rows differ in their first two prices, so swapping them would be noticed.
    prices.setData({20, 30, 40}, {10, 10, 40});
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < 3; ++i) {
        shown.push_back(text(prices.txtSpecs[i]));
    }
    for (std::size_t i = 0; i < 3; ++i) {
        shown.push_back(text(prices.txtProps[i]));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"20", "30", "40", "10", "10", "40"}));
}

TEST_F(Dialogs, EveryWidgetCarriesItsNameForTheScenarioDriver) {
    // Builds the dialogs under w.root, where the names are searched without anything being pushed.
    AllDialogs all(w.dm);
    for (const char* name :
         {"UIEnterLevel.btnPlay",    "UIEnterLevel.btnUse[1]", "UIEnterLevel.btnHelp",
          "UIEnterLevel.btnWatchAd", "UIEnterLevel.close",     "UIPause.btnQuit",
          "UIPause.btnReset",        "UIPause.btnResume",      "UIPause.btnMusicOn",
          "UIPause.btnSoundOn",      "UISuccess.btnNext",      "UISuccess.btnReturn",
          "UIFailed.btnRetry",       "UIFailed.btnReturn",     "UIContinue.btnContin",
          "UIContinue.close",        "UIWatchAd.btnAd",        "UIWatchAd.close",
          "UIAlert.btnYes",          "UIAlert.close",          "UIAlert1.btnYes",
          "UIAlert1.close",          "UINote.btnSend",         "UINote.close",
          "UIPrice.close",           "UILevel.btnExit",        "UILevel.props[0]",
          "UILevel.props[2]",        "UILevel.stars[1]"}) {
        Visual* v = findNamed(w.root, name);
        // Has to stop the test, because the next line dereferences v.
        ASSERT_NE(v, nullptr) << name;
        EXPECT_TRUE(v->touchable()) << name;
    }
}

}  // namespace
}  // namespace bonbon::test
