// What every key-value store backend must do, run against each of them.
#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/memory_store.h"
#include "platform/sqlite_store.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

// Declared but not defined, so a store type added to Backends without its own specialization fails
// to compile.
template <typename Store>
struct Backend;

template <>
struct Backend<MemoryStore> {
    std::unique_ptr<KeyValueStore> make() { return std::make_unique<MemoryStore>(); }
};

template <>
struct Backend<SqliteStore> {
    // The folder belongs to the backend, which the fixture declares before the store; the store is
    // therefore destroyed first, while the folder object still exists.
    test::TempDir dir;
    std::unique_ptr<KeyValueStore> make() { return SqliteStore::open(dir / "record.db"); }
};

template <typename Store>
class KeyValueStoreTest : public ::testing::Test {
  protected:
    Backend<Store> backend;
    // Initialised from backend, so the order of these two members matters. A new fixture is built
    // for each test, which gives each one an empty store.
    std::unique_ptr<KeyValueStore> store = backend.make();
};

using Backends = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(KeyValueStoreTest, Backends);

TYPED_TEST(KeyValueStoreTest, WritesAreVisibleAtOnceAndAbsentKeysReadTheirDefaults) {
    // The fixture is a dependent base class in a typed test, so its members are reachable only
    // through this->.
    KeyValueStore& s = *this->store;
    EXPECT_FALSE(s.hasKey("money"));
    EXPECT_EQ(s.getInt("money", 200), 200);
    EXPECT_EQ(s.getFloat("ai_level_3", 1.5f), 1.5f);
    EXPECT_EQ(s.getString("lastPlayTime", "never"), "never");

    s.setInt("money", 350);
    s.setFloat("ai_level_3", 37.6f);
    s.setString("lastPlayTime", "2026-12-23 11:00:00");
    EXPECT_TRUE(s.hasKey("money"));
    EXPECT_EQ(s.getInt("money", 200), 350);
    EXPECT_EQ(s.getFloat("ai_level_3"), 37.6f);
    EXPECT_EQ(s.getString("lastPlayTime"), "2026-12-23 11:00:00");
    EXPECT_TRUE(s.flush());
    // The same reads are repeated after the flush because a backend may answer them from a
    // different place once the writes are saved.
    EXPECT_EQ(s.getInt("money", 200), 350);
    EXPECT_EQ(s.getFloat("ai_level_3"), 37.6f);
}

TYPED_TEST(KeyValueStoreTest, AReadOfTheWrongKindYieldsTheDefault) {
    KeyValueStore& s = *this->store;
    s.setInt("ai_level_1", 37);
    s.setFloat("ai_level_2", 37.6f);
    s.setString("name", "37");
    // The first pass reads values not yet flushed and ends with a flush, so the second reads them
    // afterwards. The flush ending the second pass has no new writes behind it and must still
    // report success.
    for (bool flushed : {false, true}) {
        SCOPED_TRACE(flushed ? "after flush" : "before flush");
        // Kinds are not converted, even where it would lose nothing: the integer 37 does not read
        // as 37.0, nor the text "37" as a number.
        EXPECT_EQ(s.getFloat("ai_level_1", -1), -1);
        EXPECT_EQ(s.getString("ai_level_1", "-"), "-");
        EXPECT_EQ(s.getInt("ai_level_2", -1), -1);
        EXPECT_EQ(s.getString("ai_level_2", "-"), "-");
        EXPECT_EQ(s.getInt("name", -1), -1);
        EXPECT_EQ(s.getFloat("name", -1), -1);
        EXPECT_TRUE(s.flush());
    }
}

TYPED_TEST(KeyValueStoreTest, AWriteReplacesTheValueAndItsKind) {
    KeyValueStore& s = *this->store;
    s.setInt("ai_level_0", 12);
    EXPECT_TRUE(s.flush());
    s.setFloat("ai_level_0", 12.25f);
    // The flushed 12 must not show through: the key now holds a float, so an integer read falls
    // back to -1 both before and after the new value is flushed.
    EXPECT_EQ(s.getInt("ai_level_0", -1), -1);
    EXPECT_EQ(s.getFloat("ai_level_0"), 12.25f);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.getInt("ai_level_0", -1), -1);
    EXPECT_EQ(s.getFloat("ai_level_0"), 12.25f);
}

TYPED_TEST(KeyValueStoreTest, KeysAndTextsAreStoredAsTheyAre) {
    KeyValueStore& s = *this->store;
    // The empty key is a valid one, and quotes, SQL text and format marks must pass through
    // untouched. The length 10 keeps the NUL and the six letters after it.
    const std::string odd[] = {"",          "it's",
                               "a\"b",      "x'); DROP TABLE kv; --",
                               "%s %n {0}", std::string("nul\0inside", 10),
                               "第1关"};
    // All the keys are written before the first is read back, so two keys that were confused with
    // each other would show up as a wrong text.
    for (const std::string& text : odd) {
        s.setString(text, text + "!");
    }
    EXPECT_TRUE(s.flush());
    for (const std::string& text : odd) {
        EXPECT_TRUE(s.hasKey(text)) << text;
        EXPECT_EQ(s.getString(text), text + "!");
    }
    // A store that cut keys at the NUL would have filed "nul\0inside" under this name.
    EXPECT_FALSE(s.hasKey("nul"));
}

TYPED_TEST(KeyValueStoreTest, ExtremeNumbersSurvive) {
    KeyValueStore& s = *this->store;
    s.setInt("min", INT_MIN);
    s.setInt("max", INT_MAX);
    s.setFloat("tiny", 1e-30f);
    s.setFloat("neg", -0.5f);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.getInt("min"), INT_MIN);
    EXPECT_EQ(s.getInt("max"), INT_MAX);
    // Compared exactly, so the float has to come back bit for bit; a store that rounded small
    // values, say through a short decimal text, would fail here.
    EXPECT_EQ(s.getFloat("tiny"), 1e-30f);
    EXPECT_EQ(s.getFloat("neg"), -0.5f);
}

}  // namespace
}  // namespace bonbon
