/*
 * Checks how a player's progress moves between a Record and the key-value store beneath it. Most
 * tests fill a MemoryStore, build a Record over it and call init, which either loads the stored
 * values or writes the first-run ones. Later changes are then checked from both sides, through the
 * Record's getters and by reading the raw keys. The first test uses an on-disk store instead, to
 * show that the values outlive the process, and the last one covers the base class, which has no
 * store.
 */
#include "game/record.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "game/game_context.h"
#include "platform/headless/memory_store.h"
#include "platform/sqlite_store.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

TEST(Record, FirstRunStartsWithTheSettingsCoinsAndLevelOneAndSavesThem) {
    test::TempDir dir;
    {
        auto store = openRecordStore(dir.path());
        // The capture must exist before init runs, or the lines checked below would be missed.
        log::Capture capture;
        Record record(*store);
        record.init();
        EXPECT_EQ(record.getMoney(), 200);
        EXPECT_EQ(record.getOpenMax(), 1);
        EXPECT_EQ(record.getLevelStar(1), 0);
        EXPECT_EQ(record.getLevelStar(500), 0);
        // getAvatar gives 0 here too, so only hasAvatar tells "none chosen" from avatar 0.
        EXPECT_FALSE(record.hasAvatar());
        EXPECT_FALSE(record.hasRating());
        EXPECT_EQ(record.getAvatar(), 0);
        EXPECT_TRUE(record.getSoundOn());
        EXPECT_TRUE(record.getMusicOn());
        EXPECT_TRUE(capture.has("init money 200"));
        EXPECT_TRUE(capture.has("record max level 1"));
        EXPECT_TRUE(capture.has("record coin 200"));
    }
    // init flushed: a new process finds the first-run values on disk.
    auto store = openRecordStore(dir.path());
    // The default of -1 is no first-run value, so a key that was not written cannot pass.
    EXPECT_EQ(store->getInt("money", -1), 200);
    EXPECT_EQ(store->getInt("openMax", -1), 1);
}

// The "money" key alone decides whether a store counts as a first run: the openMax of 7 and the
// stars left here are disregarded without it.
TEST(Record, AStoreWithoutMoneyStartsOver) {
    MemoryStore store;
    store.setInt("openMax", 7);
    store.setInt("levelStar_3", 2);
    Record record(store);
    record.init();
    EXPECT_EQ(record.getMoney(), 200);
    EXPECT_EQ(record.getOpenMax(), 1);
    EXPECT_EQ(record.getLevelStar(3), 0);
    EXPECT_EQ(store.getInt("money"), 200);
    EXPECT_EQ(store.getInt("openMax"), 1);
    // init flushes by itself; nothing here calls save.
    EXPECT_EQ(store.unflushedWrites(), 0u);
}

TEST(Record, FirstRunCoinsComeFromTheSettings) {
    MemoryStore store;
    GameContext::initMoney = 75;
    Record record(store);
    record.init();
    // The setting is global, so it is restored for the tests that follow. The record took its 75
    // coins in init and is not affected.
    GameContext::resetDefaults();
    EXPECT_EQ(record.getMoney(), 75);
    EXPECT_EQ(store.getInt("money"), 75);
}

TEST(Record, StarsAreLoadedBelowOpenMaxOnly) {
    MemoryStore store;
    store.setInt("money", 10);
    store.setInt("openMax", 5);
    for (int n = 1; n <= 9; ++n) {
        // n % 3 + 1 gives 2, 3, 1, 2 for levels 1 to 4 and is never 0, so a level that was not
        // loaded cannot look loaded.
        store.setInt("levelStar_" + std::to_string(n), n % 3 + 1);
    }
    Record record(store);
    record.init();
    EXPECT_EQ(record.getMoney(), 10);
    EXPECT_EQ(record.getOpenMax(), 5);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(record.getLevelStar(n), n % 3 + 1) << n;
    }
    // The store holds 3 stars for level 5 and 1 for level 9, yet both read 0: loading stops below
    // openMax, and level 5 is openMax itself.
    EXPECT_EQ(record.getLevelStar(5), 0);
    EXPECT_EQ(record.getLevelStar(9), 0);
    // The setter, unlike the loading, is not limited by openMax.
    record.setLevelStar(9, 3);
    EXPECT_EQ(record.getLevelStar(9), 3);
    EXPECT_EQ(store.getInt("levelStar_9"), 3);
}

TEST(Record, CoinsAndOpenLevelsAreMirroredInTheStore) {
    MemoryStore store;
    Record record(store);
    record.init();
    record.changeMoney(-30);
    record.changeMoney(5);
    // 200 - 30 + 5 = 175.
    EXPECT_EQ(record.getMoney(), 175);
    EXPECT_EQ(store.getInt("money"), 175);
    record.addOpenMax();
    record.addOpenMax();
    EXPECT_EQ(record.getOpenMax(), 3);
    EXPECT_EQ(store.getInt("openMax"), 3);
    record.setOpenMax(40);
    EXPECT_EQ(store.getInt("openMax"), 40);
    record.setMoney(-5);  // stored unchanged: nothing is validated
    EXPECT_EQ(store.getInt("money"), -5);
    // Setters write to the store at once but leave the flush to save.
    EXPECT_GT(store.unflushedWrites(), 0u);
    record.save();
    EXPECT_EQ(store.unflushedWrites(), 0u);
}

// Both sums leave the int range, where plain signed arithmetic would be undefined; changeMoney
// stops at the nearer limit instead.
TEST(Record, CoinsSaturateInsteadOfWrappingAround) {
    MemoryStore store;
    Record record(store);
    record.init();
    record.setMoney(INT_MAX - 10);
    record.changeMoney(400);
    EXPECT_EQ(record.getMoney(), INT_MAX);
    record.setMoney(INT_MIN + 1);
    record.changeMoney(-30);
    EXPECT_EQ(record.getMoney(), INT_MIN);
}

TEST(Record, ScoresAreReadFromTheStoreEachTime) {
    MemoryStore store;
    Record record(store);
    record.init();
    EXPECT_EQ(record.getLevelScore(12), 0);
    record.setLevelScore(12, 45210);
    EXPECT_EQ(record.getLevelScore(12), 45210);
    // Written behind the record's back: a score kept in memory would still read 45210.
    store.setInt("levelScore_12", 50000);
    EXPECT_EQ(record.getLevelScore(12), 50000);
}

TEST(Record, SoundAndMusicSwitchesAreStoredInverted) {
    MemoryStore store;
    store.setInt("soundOn", 1);
    // Any value but 0 means off, not just the 1 that the setter writes.
    store.setInt("musicOn", 7);
    Record record(store);
    record.init();
    EXPECT_FALSE(record.getSoundOn());
    EXPECT_FALSE(record.getMusicOn());
    record.setSoundOn(true);
    EXPECT_EQ(store.getInt("soundOn", -1), 0);
    EXPECT_TRUE(record.getSoundOn());
    record.setMusicOn(false);
    EXPECT_EQ(store.getInt("musicOn", -1), 1);
    record.setMusicOn(true);
    EXPECT_EQ(store.getInt("musicOn", -1), 0);
    EXPECT_TRUE(record.getMusicOn());
}

TEST(Record, RatingAndAvatarCountByPresence) {
    MemoryStore store;
    Record record(store);
    record.init();
    record.markRating();
    EXPECT_TRUE(record.hasRating());
    EXPECT_EQ(store.getInt("rating"), 1);
    // Avatar 0 is a real choice, so storing it must turn hasAvatar true.
    record.setAvatar(0);
    EXPECT_TRUE(record.hasAvatar());
    EXPECT_EQ(record.getAvatar(), 0);
    record.setAvatar(4);
    EXPECT_EQ(record.getAvatar(), 4);
    EXPECT_EQ(store.getInt(Record::KEY_AVATAR), 4);
}

TEST(Record, RivalLevelsReadBackWhetherStoredAsIntOrFloat) {
    MemoryStore store;
    Record record(store);
    record.init();
    store.setInt("ai_level_3", 37);
    store.setFloat("ai_level_4", 37.6f);
    EXPECT_EQ(record.getAILevel(3), 37.0f);
    EXPECT_EQ(record.getAILevel(4), 37.6f);
    EXPECT_EQ(record.getAILevel(5), 0.0f);
    // The key held an int until now; after this it holds a float, and the fraction survives.
    record.setAILevel(3, 38.25f);
    EXPECT_EQ(store.getFloat("ai_level_3"), 38.25f);
    EXPECT_EQ(record.getAILevel(3), 38.25f);
    record.setAIIcon(19, 11);
    EXPECT_EQ(record.getAIIcon(19), 11);
    EXPECT_EQ(store.getInt("ai_icon_19"), 11);
    EXPECT_EQ(record.getAIIcon(18), 0);
}

TEST(Record, TextValuesUnderTheirOwnKeys) {
    MemoryStore store;
    Record record(store);
    // Text values need no init, and a key without a value reads as empty text.
    EXPECT_EQ(record.getString("lastPlayTime"), "");
    record.setString("lastPlayTime", "2026-12-23 11:05:00");
    EXPECT_EQ(record.getString("lastPlayTime"), "2026-12-23 11:05:00");
    EXPECT_EQ(store.getString("lastPlayTime"), "2026-12-23 11:05:00");
}

// The base record's defaults, which an edition's record inherits for what it leaves out.
TEST(IRecord, DefaultsAreHarmless) {
    IRecord record;
    record.init();
    // The base class drops what it is given, so the coins still read 0 below.
    record.setMoney(50);
    record.save();
    EXPECT_EQ(record.getMoney(), 0);
    EXPECT_EQ(record.getOpenMax(), 0);
    EXPECT_EQ(record.getLevelStar(1), 0);
    EXPECT_EQ(record.getLevelScore(1), 0);
    EXPECT_FALSE(record.getSoundOn());
    EXPECT_FALSE(record.getMusicOn());
    EXPECT_FALSE(record.hasRating());
    EXPECT_FALSE(record.hasAvatar());
    // Not all defaults are zero: the avatar is -1 and a rival's level 1, where Record gives 0 for
    // both when nothing is stored.
    EXPECT_EQ(record.getAvatar(), -1);
    EXPECT_EQ(record.getAILevel(0), 1.0f);
    EXPECT_EQ(record.getAIIcon(0), 0);
    EXPECT_EQ(record.getString("lastPlayTime"), "");
}

}  // namespace
}  // namespace bonbon
