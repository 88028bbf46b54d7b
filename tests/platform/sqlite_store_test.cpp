// The SQLite store against real files: what reaches the disk, damaged and unusable files,
// and two processes sharing one profile.
#include "platform/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "base/log.h"
#include "platform/paths.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

namespace fs = std::filesystem;

// Runs `sql` on the database at `file` with a connection of its own; the first column of
// every row, as text.
std::vector<std::string> query(const fs::path& file, const char* sql) {
    // The flags leave out SQLITE_OPEN_CREATE, so a missing file is not created by the check
    // itself. A failed open or prepare gives an empty vector, which then differs from the rows a
    // caller expects.
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(stmt, 0);
                // SQLite's text pointer lasts only until the next step, so the row is copied into
                // a string at once. A null column becomes the word "NULL".
                rows.emplace_back(t ? reinterpret_cast<const char*>(t) : "NULL");
            }
        }
        sqlite3_finalize(stmt);
    }
    // SQLite may hand out a connection even when the open fails, so the close stands outside the
    // `if`; closing a null pointer does nothing.
    sqlite3_close(db);
    return rows;
}

// Files in `dir` whose names start with `prefix`.
std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// A record with enough keys to fill several database pages.
void writeFullRecord(const fs::path& file) {
    // Writes 2021 keys: "money" and two for each of 1010 levels. The store is destroyed on return,
    // before a caller starts to spoil the file.
    auto store = SqliteStore::open(file);
    store->setInt("money", 1234);
    for (int n = 1; n <= 1010; ++n) {
        store->setInt("levelScore_" + std::to_string(n), n * 100);
        store->setInt("levelStar_" + std::to_string(n), n % 4);
    }
    // ASSERT in a helper leaves only the helper: the calling test records the failure but runs on.
    ASSERT_TRUE(store->flush());
}

TEST(SqliteStore, FlushReachesTheFileAndUnflushedWritesDoNot) {
    test::TempDir dir;
    fs::path file = dir / "profile" / "record.db";
    {
        // The "profile" folder does not exist yet, so opening has to make it as well as the file.
        auto store = SqliteStore::open(file);
        EXPECT_TRUE(store->persistent());
        store->setInt("money", 500);
        store->setFloat("ai_level_4", 12.5f);
        store->setString("lastPlayTime", "then");
        ASSERT_TRUE(store->flush());
        store->setInt("money", 999);  // never saved
        EXPECT_EQ(store->getInt("money"), 999);
        // While open, another connection sees the saved state only.
        EXPECT_EQ(query(file, "SELECT value FROM kv WHERE key = 'money'"),
                  std::vector<std::string>{"500"});
    }
    // WAL mode is kept in the database file itself, so a fresh connection reports it after the
    // store has closed.
    EXPECT_EQ(query(file, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // The expected rows fix the stored format: kind 0 is an integer, 1 a float, 2 a string. 12.5
    // has an exact binary form, so its text is exact too.
    EXPECT_EQ(
        query(file, "SELECT key || '=' || kind || ':' || value FROM kv ORDER BY key"),
        (std::vector<std::string>{"ai_level_4=1:12.5", "lastPlayTime=2:then", "money=0:500"}));
    auto again = SqliteStore::open(file);
    // 500 and not 999: destroying a store does not save what was set after the last flush.
    EXPECT_EQ(again->getInt("money"), 500);
    EXPECT_EQ(again->getFloat("ai_level_4"), 12.5f);
    EXPECT_EQ(again->getString("lastPlayTime"), "then");
}

TEST(SqliteStore, ProfileFolderComesFromTheEnvironment) {
    test::TempDir dir;
    ::setenv("BONBON_PROFILE", (dir / "p").c_str(), 1);
    {
        // The variable must be set before profileDir() is asked for the folder.
        auto store = openRecordStore(paths::profileDir());
        store->setInt("money", 7);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(store->file(), dir / "p" / kRecordFileName);
    }
    ::unsetenv("BONBON_PROFILE");
    // The name is spelled out here, while the check above uses the constant: changing
    // kRecordFileName would orphan existing records, and this line would fail.
    EXPECT_TRUE(fs::exists(dir / "p" / "record.db"));
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

// Each way a record file can be spoiled; the store must move it aside and start afresh.
const Damage kDamages[] = {
    {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
    {"random bytes",
     [](const fs::path& f) {
         // The fixed seed gives the same 20000 bytes on every run, so a failure can be repeated.
         std::mt19937 gen(7);
         std::ofstream out(f, std::ios::binary | std::ios::trunc);
         for (int i = 0; i < 20000; ++i) {
             out.put(static_cast<char>(gen()));
         }
     }},
    {"header only", [](const fs::path& f) { fs::resize_file(f, 100); }},
    {"a folder in its place",
     [](const fs::path& f) {
         // The file must go first, since a folder cannot be made over it. The inner folder makes
         // the outer one non-empty, so a plain remove of it would fail.
         fs::remove(f);
         fs::create_directories(f / "inside");
     }},
    {"another program's database",
     [](const fs::path& f) {
         fs::remove(f);
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         // This file is sound SQLite and even has a table called kv, but without the key and value
         // columns. Only a look at the table's columns can tell that it is not a record.
         sqlite3_exec(db, "CREATE TABLE kv (id INTEGER PRIMARY KEY, data BLOB)", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
     }},
};

TEST(SqliteStore, ADamagedFileIsMovedAsideAndAFreshRecordStarts) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        test::TempDir dir;
        fs::path file = dir / "record.db";
        writeFullRecord(file);
        damage.apply(file);

        // The capture starts after the record is written and spoiled, so the one line counted
        // below comes from opening the damaged file.
        log::Capture capture;
        auto store = SqliteStore::open(file);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].level, log::Level::Error);
        EXPECT_NE(capture.lines()[0].text.find("moved it to " + file.string() + ".damaged-"),
                  std::string::npos)
            << capture.lines()[0].text;
        EXPECT_EQ(filesStartingWith(dir.path(), "record.db.damaged-").size(), 1u);

        EXPECT_TRUE(store->persistent());
        EXPECT_FALSE(store->hasKey("money"));
        store->setInt("money", 200);
        ASSERT_TRUE(store->flush());
        // The first store must be closed before the file is opened again, and the capture emptied
        // after that, so the last check sees only what the second opening logs.
        store.reset();
        capture.clear();
        EXPECT_EQ(SqliteStore::open(file)->getInt("money"), 200);
        EXPECT_TRUE(capture.lines().empty());
    }
}

TEST(SqliteStore, ASpoiledPageIsNamedOnOneShortLine) {
    test::TempDir dir;
    fs::path file = dir / "record.db";
    writeFullRecord(file);
    {
        // Cells of a table page pointing past its end: the header still reads well.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // With 4096-byte pages this is byte 100 of the fourth page, beyond its header and inside
        // the array of two-byte cell pointers. The 200 bytes overwrite 100 pointers with 65535
        // each, far past the page's end. Opening with both `in` and `out` keeps the rest of the
        // file.
        f.seekp(4096 * 3 + 100);
        f << std::string(200, '\xff');
    }
    log::Capture capture;
    auto store = SqliteStore::open(file);
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string& line = capture.lines()[0].text;
    // SQLite's answer holds a line break and a line per bad cell: written out, and cut.
    EXPECT_NE(line.find("(integrity check: *** in database main ***\\nOn tree page"),
              std::string::npos)
        << line;
    // Up to 100 bad cells with a line each would run far past 400 characters, so this fails if the
    // answer is logged uncut.
    EXPECT_LT(line.size(), 400u) << line;
    EXPECT_NE(line.find("moved it to"), std::string::npos) << line;
    EXPECT_TRUE(store->persistent());
}

TEST(SqliteStore, TwoDamagesInOneSecondKeepBothFiles) {
    test::TempDir dir;
    fs::path file = dir / "record.db";
    log::Capture capture;
    for (int i = 0; i < 2; ++i) {
        // After the first pass a fresh record stands at this path; it has to go before a folder
        // can take its place. On the first pass there is nothing to remove.
        fs::remove_all(file);
        fs::create_directories(file);
        SqliteStore::open(file);
    }
    // Both passes normally fall within the same second, so a name built from the time alone would
    // collide and leave one file instead of two.
    EXPECT_EQ(filesStartingWith(dir.path(), "record.db.damaged-").size(), 2u);
}

// The whole content of `file`.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A good record holding the player's 777 coins.
void writeGoodRecord(const fs::path& file) {
    // The store is destroyed on return, so callers take the bytes of a record that no store holds
    // open.
    auto store = SqliteStore::open(file);
    store->setInt("money", 777);
    ASSERT_TRUE(store->flush());
}

// What a store opened under a passing cause must show: one error line naming the record and
// keeping it, and a record in memory that works for this run.
void expectARunInMemory(const log::Capture& capture, SqliteStore& store, const fs::path& file) {
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string& line = capture.lines()[0].text;
    EXPECT_EQ(capture.lines()[0].level, log::Level::Error);
    EXPECT_NE(line.find("cannot open the record " + file.string()), std::string::npos) << line;
    EXPECT_NE(line.find("the file is left as it is"), std::string::npos) << line;
    EXPECT_FALSE(store.persistent());
    store.setInt("money", 5);
    // flush() succeeds in memory too, so game code needs no special case; persistent() is what
    // tells the two kinds of run apart.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.getInt("money"), 5);
}

// The record after the cause has passed: the same bytes, nothing moved aside, 777 coins.
void expectTheRecordSurvived(const fs::path& file, const std::string& before) {
    // The bytes are compared before the store is opened again, because that opening may itself
    // write to the file.
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_TRUE(filesStartingWith(file.parent_path(), "record.db.damaged-").empty());
    log::Capture capture;
    auto store = SqliteStore::open(file);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("money"), 777);
    EXPECT_TRUE(capture.lines().empty());
}

struct PassingCause {
    const char* name;
    // True when the cause stops even root. The permission cases are false, and the test skips them
    // when run as root, where the open would simply succeed.
    bool bindsTheSuperuser;
    std::function<void(const fs::path&)> apply;
    std::function<void(const fs::path&)> undo;
};

// Causes that lie outside the record's contents: a good record must come through them.
const PassingCause kPassingCauses[] = {
    {"a folder where the journal goes", true,
     [](const fs::path& f) { fs::create_directories(f.string() + "-wal"); },
     [](const fs::path& f) { fs::remove_all(f.string() + "-wal"); }},
    {"a file it may only read", false,
     [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read); },
     [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write); }},
    {"a file it may not read", false,
     [](const fs::path& f) { fs::permissions(f, fs::perms::none); },
     [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write); }},
};

TEST(SqliteStore, AGoodRecordComesThroughAPassingCauseUntouched) {
    for (const PassingCause& cause : kPassingCauses) {
        if (!cause.bindsTheSuperuser && ::geteuid() == 0) {
            continue;  // file permissions do not bind the superuser
        }
        SCOPED_TRACE(cause.name);
        test::TempDir dir;
        fs::path file = dir / "record.db";
        writeGoodRecord(file);
        // Read before the cause is applied: one of the causes takes away the right to read the
        // file.
        const std::string before = bytesOf(file);
        cause.apply(file);
        {
            log::Capture capture;
            auto store = SqliteStore::open(file);
            expectARunInMemory(capture, *store, file);
        }
        // The store above is already closed here. Undoing comes before the check, which has to
        // read the bytes and open the record normally.
        cause.undo(file);
        expectTheRecordSurvived(file, before);
    }
}

TEST(SqliteStore, AGoodRecordComesThroughARunOutOfFileDescriptors) {
    test::TempDir dir;
    fs::path file = dir / "record.db";
    writeGoodRecord(file);
    const std::string before = bytesOf(file);
    // The limit is lowered in a child process, so the test runner keeps its own descriptors.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Every descriptor below a low limit taken, as a player's system might have them.
        rlimit few{64, 64};
        if (::setrlimit(RLIMIT_NOFILE, &few) != 0) {
            _exit(3);
        }
        std::vector<int> taken;
        // dup() returns the lowest free descriptor and fails once 0 to 63 are all in use, which
        // leaves none for SQLite to open the record with.
        for (int fd = ::dup(0); fd >= 0; fd = ::dup(0)) {
            taken.push_back(fd);
        }
        // A failed EXPECT in the child would not reach the parent's results, so the findings are
        // gathered in a flag and passed on as the exit code.
        bool inMemory = false;
        {
            log::Capture capture;
            auto store = SqliteStore::open(file);
            inMemory =
                !store->persistent() && capture.lines().size() == 1 &&
                capture.lines()[0].text.find("the file is left as it is") != std::string::npos;
            store->setInt("money", 5);
            inMemory = inMemory && store->getInt("money") == 5;
        }
        for (int fd : taken) {
            ::close(fd);
        }
        // _exit skips destructors, so the child's copy of `dir` does not clean up the folder the
        // parent still needs.
        _exit(inMemory ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: cannot lower the limit, 4: not a run in memory";
    expectTheRecordSurvived(file, before);
}

TEST(SqliteStore, AProfileThatCannotBeMadeGivesARecordInMemory) {
    test::TempDir dir;
    // The temporary stream closes at the end of the statement, leaving an ordinary file. No folder
    // can be made beneath a file, whoever runs the test, so root needs no exception here.
    std::ofstream(dir / "blocker") << "a file where the profile folder should be";
    fs::path file = dir / "blocker" / "profile" / "record.db";
    log::Capture capture;
    auto store = SqliteStore::open(file);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, log::Level::Error);
    EXPECT_NE(capture.lines()[0].text.find("cannot make the profile folder"), std::string::npos);
    EXPECT_NE(capture.lines()[0].text.find("will not be kept"), std::string::npos);
    EXPECT_FALSE(store->persistent());
    store->setInt("money", 200);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->getInt("money"), 200);
}

TEST(SqliteStore, AProfileFolderItCannotWriteGivesARecordInMemory) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    }
    test::TempDir dir;
    fs::create_directories(dir / "locked");
    // The folder can be listed and entered, but no file can be created in it.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    log::Capture capture;
    auto store = SqliteStore::open(dir / "locked" / "record.db");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_FALSE(store->persistent());
}

// Each child process saves `rounds` groups: its own key and the shared "money".
void shareOneProfile(const fs::path& file, int child, int rounds) {
    // SQLite lets one connection write at a time. The long timeout makes a flush wait for the
    // other process instead of failing.
    auto store = SqliteStore::open(file, {.busyTimeoutMs = 10000});
    for (int i = 0; i < rounds; ++i) {
        store->setInt("child" + std::to_string(child) + "_" + std::to_string(i), i);
        store->setInt("money", store->getInt("money") + 1);
        if (!store->flush()) {
            _exit(1);
        }
    }
    // Leaving by _exit skips the store's destructor, so every group has to be in the database
    // through flush() alone. Code 1 means a failed flush, 2 a run in memory.
    _exit(store->persistent() ? 0 : 2);
}

TEST(SqliteStore, TwoProcessesOnOneProfileKeepEveryWrite) {
    test::TempDir dir;
    fs::path file = dir / "record.db";
    constexpr int kChildren = 2;
    constexpr int kRounds = 150;
    // Creates the database before the fork, so the children do not race to set it up. The
    // temporary store closes in this statement; an SQLite connection must not be carried across a
    // fork.
    SqliteStore::open(file)->flush();
    std::vector<pid_t> children;
    for (int c = 0; c < kChildren; ++c) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Does not return, so a child never goes on to fork or wait itself.
            shareOneProfile(file, c, kRounds);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(query(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    auto store = SqliteStore::open(file);
    for (int c = 0; c < kChildren; ++c) {
        for (int i = 0; i < kRounds; ++i) {
            // The default of -1 tells a lost key from round 0, whose saved value is 0.
            EXPECT_EQ(store->getInt("child" + std::to_string(c) + "_" + std::to_string(i), -1), i);
        }
    }
    // "money" is read before the flush that writes it, so rounds may overwrite each other
    // (last save wins), but never beyond the total.
    EXPECT_GE(store->getInt("money"), kRounds);
    // 300 is reached only if no round of one child overwrites a round of the other.
    EXPECT_LE(store->getInt("money"), kChildren * kRounds);
}

}  // namespace
}  // namespace bonbon
