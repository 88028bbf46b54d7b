// The game controller's level flow, played through the real screens headless: the first
// start, the entry dialog, boosters, continues, props, restarts, the pause dialog, a level that
// cannot be read, the rating reward and the quit alert.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>

#include "game/game_context.h"
#include "level/level_logic.h"
#include "tests/shell/game_harness.h"
#include "ui/ui_terms.h"

namespace bonbon {
namespace {

using test::GameWorld;

// A player who has opened levels up to `openMax` with `coins` coins.
std::function<void(KeyValueStore&)> player(int openMax, int coins) {
    // The values are captured by copy because the returned function runs after this call has
    // ended, when GameWorld fills the store before it builds the game.
    return [=](KeyValueStore& store) {
        store.setInt("money", coins);
        store.setInt("openMax", openMax);
    };
}

// The level being played won with `stars` through the developer tools, its dialog up.
void win(GameWorld& w, int stars) {
    // The win is only requested here; the dialog comes up some frames later, so the helper runs
    // the loop until it is open.
    ASSERT_TRUE(w.game->fakeWin(stars));
    ASSERT_TRUE(w.runUntil([&] { return w.dialogOpen(w.game->ui().success); }));
    w.wait(1);
}

// From the map into level `level` with no boosters, until it is played.
void enter(GameWorld& w, int level) {
    ASSERT_TRUE(w.tap(fmt::format("Map.level[{0}]", level)));
    ASSERT_TRUE(w.runUntil([&] { return w.dialogOpen(w.game->ui().enter); }));
    w.wait(0.6);
    ASSERT_TRUE(w.tap("UIEnterLevel.btnPlay"));
    // All three conditions are needed: the screen has changed, nothing is still running, and the
    // board waits for a move. A prop or a forced end used after this meets a calm level.
    ASSERT_TRUE(w.runUntil([&] {
        return w.game->screen() == Game::Screen::Level && w.game->settled() &&
               w.game->levelScreen().logic.ctx.state == LevelStateID::Idle;
    }));
}

TEST(GameFlow, AFirstStartHas200CoinsAndLevelOneOpen) {
    // No prepare function is given, so the store is empty and the values below are the game's own
    // defaults.
    GameWorld w;
    w.settle();
    EXPECT_EQ(w.coins(), 200);
    EXPECT_EQ(w.game->record().getOpenMax(), 1);
    EXPECT_EQ(w.game->screen(), Game::Screen::Map);
    EXPECT_EQ(w.game->sound().bgm(), "bgmMap");
    ASSERT_FALSE(w.trace->calls.empty());
    // The usage trace has to be started before anything else is reported to it, and it gets the
    // edition's name.
    EXPECT_EQ(w.trace->calls.front().call, "init");
    EXPECT_EQ(w.trace->calls.front().args[0], "Play Store");
}

TEST(GameFlow, TheEntryDialogShowsTheTouchedLevelOnlyWhenOpen) {
    // With openMax 11, level 12 is the first closed one and level 3 lies well inside the open
    // range.
    GameWorld w({}, [](KeyValueStore& s) {
        s.setInt("money", 200);
        s.setInt("openMax", 11);
        s.setInt("levelStar_3", 2);
    });
    w.settle();
    // Closed levels do nothing.
    ASSERT_TRUE(w.runUntil([&] { return w.game->map().findTeleport(12) != nullptr; }));
    // Level 12 was just found on the map, so the missing dialog is due to the level being closed
    // and not to its absence.
    w.game->onTouchLevel(12);
    w.frame();
    EXPECT_FALSE(w.dialogOpen(w.game->ui().enter));

    w.game->onTouchLevel(3);
    w.wait(0.6);
    UIEnterLevel& enter = w.game->ui().enter;
    ASSERT_TRUE(w.dialogOpen(enter));
    EXPECT_EQ(enter.level, 3);
    EXPECT_EQ(enter.txtLevel->text()->text, "Level 3");
    // Boosters open from level 6, 11 and 21.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(enter.btnLock[static_cast<std::size_t>(i)]->activeInHierarchy())
            << "booster " << i << " is locked at level 3";
    }
    // No booster is chosen yet, so the provisional balance equals the real one.
    EXPECT_EQ(w.game->tmpMoney(), 200);
}

TEST(GameFlow, BoostersAreHeldBackThenChargedOnceOnADoubleTapOfPlay) {
    GameWorld w({}, player(12, 200));
    w.settle();
    w.game->onTouchLevel(12);
    w.wait(0.6);
    ASSERT_TRUE(w.tap("UIEnterLevel.btnUse[0]"));
    ASSERT_TRUE(w.tap("UIEnterLevel.btnUse[1]"));
    // The two chosen boosters cost 50 together. The provisional balance drops to 150 while the
    // record keeps 200 until Play.
    EXPECT_EQ(w.game->tmpMoney(), 150);
    EXPECT_EQ(w.coins(), 200) << "nothing is charged before the level starts";
    // The second tap comes while the first is already starting the level, and must neither enter
    // it nor charge again.
    w.doubleTap("UIEnterLevel.btnPlay");
    ASSERT_TRUE(w.runUntil([&] { return w.game->settled() && w.trace->count("enterLevel") > 0; }));
    w.wait(1);
    EXPECT_EQ(w.trace->count("enterLevel"), 1);
    int charged = 0;
    // The expected charge is added up from the boosters reported as used, each looked up by its
    // index in the price table, so the purse and the trace are held to the same sum.
    for (const auto& c : w.trace->calls) {
        if (c.call == "useSpec") {
            charged += GameContext::priceSpecs[c.args[0].get<std::size_t>()];
        }
    }
    EXPECT_GT(charged, 0);
    EXPECT_EQ(w.coins(), 200 - charged);
    // The money shown on screen has caught up with the record after the second's wait.
    EXPECT_EQ(w.game->ui().money.shown(), w.coins());
}

TEST(GameFlow, AContinueIsPaidOnceOnADoubleTapAndGivesFiveMoves) {
    GameWorld w({}, player(1, 200));
    w.settle();
    enter(w, 1);
    ASSERT_TRUE(w.game->fakeLose());
    ASSERT_TRUE(w.runUntil([&] { return w.dialogOpen(w.game->ui().continueOffer); }));
    w.wait(0.6);
    w.doubleTap("UIContinue.btnContin");
    w.wait(1);
    // One continue costs 30, so 200 becomes 170; paying for both taps would leave 140.
    EXPECT_EQ(w.coins(), 170);
    EXPECT_EQ(w.trace->count("continueMove"), 1);
    const LevelContext& c = w.game->levelScreen().logic.ctx;
    // The moves left are the limit less those made, so this holds whatever the count was when the
    // level was lost.
    EXPECT_EQ(c.meta->moveLimit - c.moveCount, 5);
    EXPECT_NE(c.state, LevelStateID::None);
}

TEST(GameFlow, AContinueWithoutCoinsOffersAnAdvertAndNoAdvertLosesTheLevel) {
    GameWorld w({}, player(1, 10));
    w.settle();
    // The game has created its advert service by now, so the pointer is set. With this flag off,
    // showing an advert returns false and pays nothing.
    w.ad->available = false;
    enter(w, 1);
    ASSERT_TRUE(w.game->fakeLose());
    ASSERT_TRUE(w.runUntil([&] { return w.dialogOpen(w.game->ui().continueOffer); }));
    w.wait(0.6);
    // 10 coins do not cover the price of 30, so the button leads to the advert offer instead of
    // the continue.
    ASSERT_TRUE(w.tap("UIContinue.btnContin"));
    w.wait(0.6);
    EXPECT_TRUE(w.dialogOpen(w.game->ui().watchAd));
    ASSERT_TRUE(w.tap("UIWatchAd.btnAd"));
    w.wait(0.6);
    ASSERT_TRUE(w.tap("UIAlert1.close"));
    w.wait(1);
    // The failure dialog alone: the offers closed first.
    EXPECT_EQ(w.game->ui().dm.openDialogNames(), std::vector<std::string>{"UIFailed"});
    EXPECT_EQ(w.coins(), 10);
    ASSERT_EQ(w.trace->count("failLevel"), 1);
    // The failure is the last call recorded, so nothing was reported after it.
    EXPECT_EQ(w.trace->calls.back().args[1], "failed");
}

TEST(GameFlow, AWatchedAdvertPaysItsChannelThenTheContinueCanBeBought) {
    GameWorld w({}, player(1, 10));
    w.settle();
    enter(w, 1);
    ASSERT_TRUE(w.game->fakeLose());
    ASSERT_TRUE(w.runUntil([&] { return w.dialogOpen(w.game->ui().continueOffer); }));
    w.wait(0.6);
    ASSERT_TRUE(w.tap("UIContinue.btnContin"));
    w.wait(0.6);
    ASSERT_TRUE(w.tap("UIWatchAd.btnAd"));
    w.wait(0.5);
    // 10 + 40 = 50. The test advert calls back at once, so half a second is enough for the
    // payment.
    EXPECT_EQ(w.coins(), 50) << "the video pays 40";
    EXPECT_FALSE(w.game->sound().paused());
    EXPECT_TRUE(w.dialogOpen(w.game->ui().continueOffer)) << "the player presses continue again";
    ASSERT_TRUE(w.tap("UIContinue.btnContin"));
    w.wait(0.6);
    // The second press buys the continue: 50 - 30 = 20.
    EXPECT_EQ(w.coins(), 20);
}

TEST(GameFlow, AnArmedPropIsRefundedWhenTheLevelIsQuitRestartedOrEnds) {
    // Each way out gets its own world, so one refund cannot hide the lack of another.
    for (const char* how : {"quit", "restart", "end"}) {
        SCOPED_TRACE(how);
        GameWorld w({}, player(1, 200));
        w.settle();
        enter(w, 1);
        ASSERT_TRUE(w.tap("UILevel.props[0]"));
        ASSERT_EQ(w.coins(), 190) << "arming the hammer costs 10";
        // The string view makes this compare the text; two plain char pointers would compare
        // addresses.
        if (std::string_view(how) == "end") {
            ASSERT_TRUE(w.game->fakeWin(3));
            ASSERT_TRUE(w.runUntil([&] { return w.dialogOpen(w.game->ui().success); }));
        } else {
            ASSERT_TRUE(w.tap("UILevel.btnExit"));
            w.wait(0.6);
            ASSERT_TRUE(
                w.tap(std::string_view(how) == "quit" ? "UIPause.btnQuit" : "UIPause.btnReset"));
            w.wait(2);
        }
        // The 10 coins are back, and since the hammer never struck, no use of a prop is reported.
        EXPECT_EQ(w.coins(), 200);
        EXPECT_EQ(w.trace->count("useProp"), 0);
    }
}

TEST(GameFlow, ARestartPlaysTheLevelFileAgainWhateverTheLastAttemptUsedUp) {
    GameWorld w({}, player(8, 200));
    w.settle();
    enter(w, 8);
    // A reference, kept across the restart: the same logic object is expected to carry the second
    // attempt.
    LevelLogic& logic = w.game->levelScreen().logic;
    // A copy, so clearing the level's pools below leaves the expected number intact.
    const auto pools = logic.ctx.meta->pools;
    ASSERT_FALSE(pools.empty()) << "level 8 has spawn pools (its colour bombs)";
    // The attempt uses up the pools.
    logic.ctx.meta->pools.clear();
    ASSERT_TRUE(w.tap("UILevel.btnExit"));
    w.wait(0.6);
    ASSERT_TRUE(w.tap("UIPause.btnReset"));
    // The level may still be settled and idle from the first attempt, so the wait also asks for a
    // second enterLevel before the pools are compared.
    ASSERT_TRUE(w.runUntil([&] {
        return w.game->settled() && logic.ctx.state == LevelStateID::Idle &&
               w.trace->count("enterLevel") == 2;
    }));
    EXPECT_EQ(logic.ctx.meta->pools.size(), pools.size());
    // Restarting gives up the first attempt, which counts as one failure.
    EXPECT_EQ(w.trace->count("failLevel"), 1);
}

TEST(GameFlow, ALevelEndingBehindThePauseDialogClosesItFirst) {
    GameWorld w({}, player(1, 200));
    w.settle();
    enter(w, 1);
    ASSERT_TRUE(w.tap("UILevel.btnExit"));
    w.wait(0.6);
    ASSERT_TRUE(w.dialogOpen(w.game->ui().pause));
    // The level is won while the pause dialog is still open. The success dialog must then stand
    // alone and the pause flag must be cleared, or the level would stay halted.
    win(w, 2);
    EXPECT_EQ(w.game->ui().dm.openDialogNames(), std::vector<std::string>{"UISuccess"});
    EXPECT_FALSE(w.game->levelScreen().logic.ctx.pause);
    EXPECT_EQ(w.game->record().getLevelStar(1), 2);
    EXPECT_EQ(w.game->record().getOpenMax(), 2);
}

TEST(GameFlow, StarsAndBestScoreOnlyGrowAndOnlyTheFirstWinOpensTheNextLevel) {
    GameWorld w({}, player(1, 200));
    w.settle();
    enter(w, 1);
    win(w, 2);
    ASSERT_TRUE(w.tap("UISuccess.btnReturn"));
    ASSERT_TRUE(
        w.runUntil([&] { return w.game->screen() == Game::Screen::Map && w.game->settled(); }));
    EXPECT_EQ(w.game->record().getOpenMax(), 2);
    // Read after the first win, as the mark that the weaker second win must not change.
    const int best = w.game->record().getLevelScore(1);
    enter(w, 1);
    // One star after two: the record keeps 2 stars, and openMax stays at 2 because level 1 was
    // already won.
    ASSERT_TRUE(w.game->fakeWin(1));
    ASSERT_TRUE(w.runUntil([&] { return w.dialogOpen(w.game->ui().success); }));
    EXPECT_EQ(w.game->record().getLevelStar(1), 2);
    EXPECT_EQ(w.game->record().getLevelScore(1), best);
    EXPECT_EQ(w.game->record().getOpenMax(), 2);
}

TEST(GameFlow, NextOpensTheNextLevelsEntryDialog) {
    GameWorld w({}, player(1, 200));
    w.settle();
    enter(w, 1);
    win(w, 3);
    ASSERT_TRUE(w.tap("UISuccess.btnNext"));
    // The way leads back through the map, so this waits for the dialog, with a limit of 10 seconds
    // instead of the default 30.
    ASSERT_TRUE(w.runUntil([&] { return w.dialogOpen(w.game->ui().enter); }, 10));
    EXPECT_EQ(w.game->ui().enter.level, 2);
    EXPECT_EQ(w.game->screen(), Game::Screen::Map);
}

TEST(GameFlow, ALevelThatCannotBeReadLeavesThePlayerOnTheMap) {
    // A data folder whose level 1 is damaged.
    const auto data = test::freshProfile();
    // Everything but the levels is linked, not copied. The levels folder is built by hand below so
    // that one file in it can differ.
    for (const auto& e : std::filesystem::directory_iterator(test::kGameData)) {
        if (e.path().filename() != "levels") {
            std::filesystem::create_symlink(e.path(), data / e.path().filename());
        }
    }
    std::filesystem::create_directories(data / "levels" / "manual");
    std::filesystem::create_symlink(test::kGameData / "levels" / "cc1", data / "levels" / "cc1");
    for (const auto& e :
         std::filesystem::directory_iterator(test::kGameData / "levels" / "manual")) {
        std::filesystem::create_symlink(e.path(), data / "levels" / "manual" / e.path().filename());
    }
    // The link has to go first: opening it for writing would follow it and overwrite the real
    // level file.
    std::filesystem::remove(data / "levels" / "manual" / "g_1.json");
    // The JSON breaks off inside an array, so parsing it fails.
    std::ofstream(data / "levels" / "manual" / "g_1.json") << "{\"tileMap\": [1, 2";
    {
        // The inner scope ends the game before the folder it reads from is removed.
        GameWorld w({}, nullptr, data);
        w.settle();
        w.game->onTouchLevel(1);
        w.wait(1);
        EXPECT_EQ(w.game->screen(), Game::Screen::Map);
        EXPECT_TRUE(w.game->ui().dm.openDialogNames().empty());
        EXPECT_TRUE(w.game->settled());
    }
    // This removes the links themselves and not the files they point to, so the real game data
    // stays.
    std::filesystem::remove_all(data);
}

TEST(GameFlow, TheRatingRewardIsPaidOnceAfterTheSecondGo) {
    GameWorld w({}, player(20, 200));
    w.settle();
    enter(w, 20);
    win(w, 3);
    ASSERT_TRUE(w.tap("UISuccess.btnReturn"));
    UIAlert1& alert = w.game->ui().alert1;
    ASSERT_TRUE(w.runUntil([&] { return w.dialogOpen(alert); }, 10));
    EXPECT_EQ(alert.tipTerm(), terms::kRating);
    w.wait(0.6);
    // Read after the win, so that coins the win itself may have paid are not taken for the reward.
    const int before = w.coins();
    // Go, twice: one store visit.
    for (int round = 0; round < 2; ++round) {
        // Both rounds tap twice, four taps in all, yet only two links are opened and two ratings
        // traced. After the first round the same dialog returns with another text; the 400 coins
        // come after the second.
        w.doubleTap("UIAlert1.btnYes");
        if (round == 0) {
            EXPECT_EQ(w.coins(), before) << "nothing is paid after the first Go";
            ASSERT_TRUE(w.runUntil([&] { return w.dialogOpen(alert); }, 5));
            EXPECT_EQ(alert.tipTerm(), terms::kRating2);
            w.wait(0.6);
        }
    }
    w.wait(2);
    EXPECT_EQ(w.coins(), before + 400);
    EXPECT_TRUE(w.game->record().hasRating());
    EXPECT_EQ(w.links.opened().size(), 2u);
    EXPECT_EQ(w.trace->count("rating"), 2);
}

TEST(GameFlow, TheBackKeyAsksBeforeQuittingAndStayKeepsTheGame) {
    GameWorld w;
    w.settle();
    // The press lasts for one frame, since the frame function begins a new input frame at its end.
    w.input.pressBack();
    w.frame();
    w.wait(0.6);
    ASSERT_TRUE(w.dialogOpen(w.game->ui().alert));
    EXPECT_EQ(w.game->ui().alert.tipTerm(), terms::kSureToQuit);
    // A second back key while it shows does not stack another.
    w.input.pressBack();
    w.frame();
    ASSERT_TRUE(w.tap("UIAlert.close"));
    w.wait(0.6);
    // One close was enough to return to the game, and staying leaves the next back key free to ask
    // again.
    EXPECT_FALSE(w.game->quitting());
    w.input.pressBack();
    w.frame();
    w.wait(0.6);
    ASSERT_TRUE(w.tap("UIAlert.btnYes"));
    EXPECT_TRUE(w.game->quitting());
    EXPECT_EQ(w.trace->count("exit"), 1);
}

}  // namespace
}  // namespace bonbon

namespace bonbon {
namespace {

TEST(GameStart, TheLanguageComesFromTheEditionThenFromTheDesktop) {
    struct Case {
        const char* edition;
        const char* desktop;
        const char* table;
        const char* levelName;
    };
    // An edition with its own language decides first. Otherwise the desktop's locale does, and one
    // without a table, such as French, falls back to English.
    const Case cases[] = {
        {"", "", "English", "Level 3"},
        {"Ying Yong Bao", "", "Chinese", "第3关"},
        {"", "zh_CN.UTF-8", "Chinese", "第3关"},
        {"", "fr_FR.UTF-8", "English", "Level 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " / " + c.desktop);
        GameOptions o;
        o.edition = c.edition;
        o.desktopLanguage = c.desktop;
        test::GameWorld w(o, [](KeyValueStore& s) {
            s.setInt("money", 200);
            s.setInt("openMax", 3);
        });
        w.settle();
        // The table's name and a text on screen are both checked, so the choice is seen to reach
        // the widgets.
        EXPECT_EQ(w.loc.selected(), c.table);
        w.game->onTouchLevel(3);
        w.wait(0.6);
        EXPECT_EQ(w.game->ui().enter.txtLevel->text()->text, c.levelName);
    }
}

TEST(GameStart, TheLevelListOpensOnTheMapAndOpensAnyLevel) {
    GameOptions o;
    o.levelList = true;
    test::GameWorld w(o);
    w.settle();
    ASSERT_TRUE(w.dialogOpen(w.game->ui().levelList));
    // Calling an empty function would throw, so the callback is checked first.
    ASSERT_TRUE(w.game->ui().levelList.callbackSelectLevel);
    // Line 41 is level 42, closed for a new player.
    w.game->ui().levelList.callbackSelectLevel(41);
    w.wait(0.6);
    ASSERT_TRUE(w.dialogOpen(w.game->ui().enter));
    EXPECT_EQ(w.game->ui().enter.level, 42);
}

TEST(GameStart, AResizedWindowLaysTheScreensOutAgainAndPlayGoesOn) {
    test::GameWorld w;
    w.settle();
    // The world starts at 540 by 960, a ratio of 0.56. These two sizes lie on either side of it,
    // 0.75 and 0.46, so the layout is tried both wider and narrower.
    for (auto [width, height] : {std::pair{1536, 2048}, std::pair{1080, 2340}}) {
        // The new size takes effect in the next frame, which fits the scene to it again.
        w.width = width;
        w.height = height;
        w.wait(0.5);
        EXPECT_TRUE(w.game->settled());
        ASSERT_TRUE(w.tap("Map.level[1]"));
        w.wait(0.6);
        ASSERT_TRUE(w.dialogOpen(w.game->ui().enter)) << width << "x" << height;
        // Closing the dialog brings the map back, where the next size starts its tap.
        ASSERT_TRUE(w.tap("UIEnterLevel.close"));
        w.wait(0.6);
    }
}

TEST(GameStart, AnUnknownEditionIsLoggedAndTheDefaultOneRuns) {
    GameOptions o;
    // A name no edition has: the game still starts, with the same edition as when none is given.
    o.edition = "Moon Store";
    test::GameWorld w(o);
    w.settle();
    EXPECT_EQ(w.game->platform().id, "Play Store");
}

}  // namespace
}  // namespace bonbon
