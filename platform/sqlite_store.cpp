/*
 * Keeps typed values by key in an SQLite table, with a layer of unsaved writes on top. The setters
 * only fill pending_; the getters look there first and then in the table, and flush() writes the
 * whole layer in one transaction. open() connects to the file, moves it aside and starts afresh
 * when the file is to blame, and otherwise falls back to a store in memory, so callers get a
 * usable store either way. The prepared statements are shared between calls, so each use must end
 * with a reset.
 */
#include "platform/sqlite_store.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/log.h"

namespace bonbon {

namespace fs = std::filesystem;

// Why a database could not be used, and whether the file itself is to blame (then it is moved
// aside and a fresh one made) or something passing (another process, the system).
struct SqliteStore::Failure {
    bool fileAtFault = false;
    std::string reason;
};

struct SqliteStore::Statements {
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    // Statements that were never prepared are still null, which sqlite3_finalize ignores, so a
    // half-filled set can be destroyed too.
    ~Statements() {
        for (sqlite3_stmt* s : {select, upsert, begin, commit, rollback}) {
            sqlite3_finalize(s);
        }
    }
};

namespace {

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with; readStored() compares that class with kind.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* kSelectSql = "SELECT kind, value FROM kv WHERE key = ?1";
// Here excluded is the row the insert offered. Kind is updated together with value because a key
// may be set again with another type.
constexpr const char* kUpsertSql =
    "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Whether an SQLite result code blames the file's contents: only then is the file moved aside.
// Everything else (no free file descriptor, a folder where the journal goes, permissions, a
// lock held by another process) passes, and the player's record must survive it untouched.
bool blamesFile(int rc) {
    // Extended result codes keep the primary code in their low byte, so 267, a special case of
    // SQLITE_CORRUPT, is masked to 11 and still matches.
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

// SQLite keeps only the message of the latest call on a connection, so this has to run before
// another call replaces it.
std::string describe(sqlite3* db, int rc) {
    const char* msg = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return msg != nullptr ? msg : sqlite3_errstr(rc);
}

// At most this much of SQLite's integrity-check answer goes into the log (it names every bad
// cell of every bad page, one per line).
constexpr std::size_t kLoggedAnswerBytes = 160;

// The start of `answer`, cut at kLoggedAnswerBytes.
std::string firstWords(const std::string& answer) {
    return answer.size() <= kLoggedAnswerBytes ? answer
                                               : answer.substr(0, kLoggedAnswerBytes) + "…";
}

// Runs statements without results; false, with the reason and code, when they fail.
bool execute(sqlite3* db, const char* sql, std::string& reason, int& rcOut) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        reason = err != nullptr ? err : sqlite3_errstr(rc);
        // The message was allocated by SQLite and is freed only after being copied into reason;
        // freeing null does nothing.
        sqlite3_free(err);
        rcOut = rc;
        return false;
    }
    return true;
}

// The one-text answer of a pragma such as journal_mode or quick_check.
bool pragmaText(sqlite3* db, const char* sql, std::string& answer, int& rcOut) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        // Only the first row is read. A row turns rc into SQLITE_OK, while a statement that ends
        // without one leaves SQLITE_DONE and so counts as a failure.
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            answer = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    rcOut = rc;
    return rc == SQLITE_OK;
}

// "record.db.damaged-20261223-111200" beside `file`, with "-2", "-3"… when taken.
fs::path asideName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = file.string() + ".damaged-" + stamp;
    fs::path candidate = base;
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link also counts as taken. A free
    // name matters because rename replaces an existing file on POSIX systems.
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// Moves `file` (and its journal files) to a timestamped name; the new name, or an error.
bool moveAside(const fs::path& file, fs::path& aside, std::string& error) {
    aside = asideName(file);
    std::error_code ec;
    // The database goes first: if it cannot be moved, its journal files stay beside it and nothing
    // has changed.
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file.string() + suffix;
        if (fs::exists(fs::symlink_status(side, ec))) {
            // The same suffix on the new name keeps the journal paired with the database it
            // belongs to.
            fs::rename(side, aside.string() + suffix, ec);
            if (ec) {
                // A journal left under the old name would be replayed into the fresh file.
                fs::remove(side, ec);
            }
        }
    }
    return true;
}

}  // namespace

// Opens and checks a database, then prepares its statements. On failure it returns null with
// failure filled in, and the half-made store is destroyed on the way out, which closes the file
// before open() tries to move it. SQLITE_OPEN_NOMUTEX means that two threads must not use the
// connection at the same time.
std::unique_ptr<SqliteStore> SqliteStore::connect(const std::string& path, int busyTimeoutMs,
                                                  Failure& failure) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    int rc =
        sqlite3_open_v2(path.c_str(), &store->db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code, std::string reason) {
        failure.fileAtFault = blamesFile(code);
        failure.reason = std::move(reason);
        return nullptr;
    };
    if (rc != SQLITE_OK) {
        return fail(rc, describe(store->db_, rc));
    }
    // Turned on before the steps below, so their codes may carry extra detail; blamesFile() strips
    // it again.
    sqlite3_extended_result_codes(store->db_, 1);
    sqlite3_busy_timeout(store->db_, busyTimeoutMs);
    // SQLite may open a write-protected file read-only even though writing was asked for, so a
    // successful open is not enough. The code used here does not blame the file, which therefore
    // stays in place.
    if (sqlite3_db_readonly(store->db_, "main") == 1) {
        return fail(SQLITE_READONLY, "the file cannot be written (check its permissions)");
    }
    std::string answer;
    std::string reason;
    // Opening does not read the file yet, so one that is no database is typically noticed here.
    // The answer is not compared, because a database in memory reports its own journal mode
    // instead of WAL.
    if (!pragmaText(store->db_, "PRAGMA journal_mode=WAL", answer, rc)) {
        return fail(rc, describe(store->db_, rc));
    }
    // In WAL mode, FULL syncs the journal at each commit, so that a finished flush() survives a
    // power cut.
    if (!execute(store->db_, "PRAGMA synchronous=FULL", reason, rc)) {
        return fail(rc, reason);
    }
    if (!pragmaText(store->db_, "PRAGMA quick_check", answer, rc)) {
        return fail(rc, describe(store->db_, rc));
    }
    // A damaged database can answer without an error code, listing its problems as text. Passing
    // SQLITE_CORRUPT makes fail() blame the file.
    if (answer != "ok") {
        return fail(SQLITE_CORRUPT, "integrity check: " + firstWords(answer));
    }
    // An existing kv table is accepted whatever its columns are; a mismatch shows up when the
    // statements are prepared.
    if (!execute(store->db_, kSchema, reason, rc)) {
        return fail(rc, reason);
    }
    // Handed to the store before preparing, so that an early return finalizes the statements made
    // so far.
    store->stmts_ = std::make_unique<Statements>();
    Statements& s = *store->stmts_;
    const std::pair<sqlite3_stmt**, const char*> all[] = {{&s.select, kSelectSql},
                                                          {&s.upsert, kUpsertSql},
                                                          {&s.begin, "BEGIN IMMEDIATE"},
                                                          {&s.commit, "COMMIT"},
                                                          {&s.rollback, "ROLLBACK"}};
    for (auto [slot, sql] : all) {
        rc = sqlite3_prepare_v3(store->db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
        if (rc != SQLITE_OK) {
            // A plain error here is a database of some other program: its "kv" table has other
            // columns. Anything else (out of memory, input and output) passes.
            failure.fileAtFault = (rc & 0xff) == SQLITE_ERROR || blamesFile(rc);
            failure.reason = failure.fileAtFault
                                 ? "not a record database (" + describe(store->db_, rc) + ")"
                                 : describe(store->db_, rc);
            return nullptr;
        }
    }
    return store;
}

// Goes through the same connect() as a file, so reads, writes and flush() work alike, but file_
// and persistent_ keep their defaults.
std::unique_ptr<SqliteStore> SqliteStore::inMemory() {
    Failure failure;
    auto store = connect(":memory:", 0, failure);
    if (!store) {
        // Only an out-of-memory system gets here; nothing sensible is left to do.
        log::error("cannot make a record in memory: {0}", failure.reason);
        std::abort();
    }
    return store;
}

// Tries the file at most twice: once as found and, if the file was to blame and could be moved,
// once more as a fresh one. Every other way out is the store in memory, with the reason logged.
std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, Options options) {
    auto inMemoryBecause = [](const std::string& line) {
        log::error("{0}; this run's progress will not be kept", line);
        return inMemory();
    };
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            return inMemoryBecause(fmt::format("cannot make the profile folder {0}: {1}",
                                               file.parent_path().string(), ec.message()));
        }
    }
    Failure failure;
    std::unique_ptr<SqliteStore> store;
    if (fs::is_directory(file, ec)) {
        // SQLite would report a folder only as a file it cannot open, which does not blame the
        // file. Setting the fault by hand gets the folder moved aside.
        failure = {true, "a folder is in its place"};
    } else {
        store = connect(file.string(), options.busyTimeoutMs, failure);
    }
    if (!store) {
        // Even a blamed file must still be there to be moved; a dangling link counts as present.
        if (!failure.fileAtFault || !fs::exists(fs::symlink_status(file, ec))) {
            return inMemoryBecause(
                fmt::format("cannot open the record {0}: {1}; the file is left as it is",
                            file.string(), failure.reason));
        }
        fs::path aside;
        std::string moveError;
        if (!moveAside(file, aside, moveError)) {
            return inMemoryBecause(
                fmt::format("the record {0} is unusable ({1}) and cannot be "
                            "moved aside: {2}",
                            file.string(), failure.reason, moveError));
        }
        // Kept apart from failure, so that the log can give both the reason for the move and the
        // reason the fresh file failed.
        Failure again;
        store = connect(file.string(), options.busyTimeoutMs, again);
        if (!store) {
            return inMemoryBecause(fmt::format(
                "the record {0} is unusable ({1}), moved it to {2}, and a fresh one cannot be "
                "made: {3}",
                file.string(), failure.reason, aside.string(), again.reason));
        }
        log::error("the record {0} is unusable ({1}): moved it to {2} and started a fresh record",
                   file.string(), failure.reason, aside.string());
    }
    store->file_ = file;
    store->persistent_ = true;
    return store;
}

SqliteStore::~SqliteStore() {
    // Statements go first, since sqlite3_close refuses to close a connection that still has some.
    // Values still pending are not written here; only flush() does that.
    stmts_.reset();
    sqlite3_close(db_);
}

// Accepts a row only when its kind and its storage class agree; otherwise it returns false and
// leaves out untouched, so callers treat the key as absent.
bool SqliteStore::readStored(std::string_view key, StoreValue& out) {
    sqlite3_stmt* stmt = stmts_->select;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(stmt);
    bool found = false;
    if (rc == SQLITE_ROW) {
        auto kind = static_cast<StoreKind>(sqlite3_column_int(stmt, 0));
        int type = sqlite3_column_type(stmt, 1);
        if (kind == StoreKind::Int && type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
            // SQLite integers have 64 bits: a stored 3000000000 exceeds INT_MAX and counts as not
            // found instead of being cut down.
            if (v >= INT_MIN && v <= INT_MAX) {
                out = static_cast<int>(v);
                found = true;
            }
        } else if (kind == StoreKind::Float && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            out = static_cast<float>(sqlite3_column_double(stmt, 1));
            found = true;
        } else if (kind == StoreKind::Text && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            // The length comes from SQLite, so text with zero bytes inside is read whole. The copy
            // is needed because the reset below ends the life of the pointer.
            out = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
            found = true;
        }
    } else if (rc != SQLITE_DONE) {
        log::error("cannot read \"{0}\" from the record: {1}", key, describe(db_, rc));
    }
    // Also ends the read, which would otherwise hold an old view of the database open. Clearing
    // the bindings drops the pointer to the caller's key.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return found;
}

StoreMap SqliteStore::allValues() {
    // Starting from the pending values lets them win over stored ones with the same key.
    StoreMap all = pending_;
    if (db_ == nullptr) {
        return all;
    }
    std::vector<std::string> keys;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key FROM kv ORDER BY key", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        keys.emplace_back(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        // Set back to SQLITE_OK so that the loop test passes again. After the loop SQLITE_DONE
        // means the list is complete; an error from preparing or stepping is logged, and the keys
        // read so far are still used.
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) {
        log::error("cannot list the record: {0}", describe(db_, rc));
    }
    sqlite3_finalize(stmt);
    for (const std::string& key : keys) {
        StoreValue v;
        if (!all.contains(key) && readStored(key, v)) {
            all.emplace(key, std::move(v));
        }
    }
    return all;
}

// A stored row that readStored() rejects counts as missing here, just as it does in the getters.
bool SqliteStore::hasKey(std::string_view key) {
    if (pending_.find(key) != pending_.end()) {
        return true;
    }
    StoreValue stored;
    return readStored(key, stored);
}

int SqliteStore::getInt(std::string_view key, int fallback) {
    // A pending value settles the answer, even when it is of another kind: the stored row is older
    // and is not consulted.
    if (auto it = pending_.find(key); it != pending_.end()) {
        return valueOr(it->second, fallback);
    }
    StoreValue stored;
    return readStored(key, stored) ? valueOr(stored, fallback) : fallback;
}

float SqliteStore::getFloat(std::string_view key, float fallback) {
    if (auto it = pending_.find(key); it != pending_.end()) {
        return valueOr(it->second, fallback);
    }
    StoreValue stored;
    return readStored(key, stored) ? valueOr(stored, fallback) : fallback;
}

std::string SqliteStore::getString(std::string_view key, std::string_view fallback) {
    if (auto it = pending_.find(key); it != pending_.end()) {
        return valueOr(it->second, fallback);
    }
    StoreValue stored;
    return readStored(key, stored) ? valueOr(stored, fallback) : std::string(fallback);
}

void SqliteStore::setInt(std::string_view key, int value) {
    put(key, value);
}

void SqliteStore::setFloat(std::string_view key, float value) {
    put(key, value);
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
    // Copied into a string, because the value waits in pending_ after the caller's text may be
    // gone.
    put(key, std::string(value));
}

// Touches memory only. Setting a key twice before a flush keeps the later value, so a single row
// is written.
void SqliteStore::put(std::string_view key, StoreValue value) {
    if (auto it = pending_.find(key); it != pending_.end()) {
        it->second = std::move(value);
    } else {
        pending_.emplace(std::string(key), std::move(value));
    }
}

// Writes every pending value inside the open transaction.
bool SqliteStore::writePending() {
    sqlite3_stmt* stmt = stmts_->upsert;
    for (const auto& [key, value] : pending_) {
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, static_cast<int>(kindOf(value)));
        std::visit(
            [stmt](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) {
                    sqlite3_bind_int(stmt, 3, v);
                } else if constexpr (std::is_same_v<T, float>) {
                    // Every finite float fits a double exactly, so narrowing it again in
                    // readStored() gives back the same number.
                    sqlite3_bind_double(stmt, 3, static_cast<double>(v));
                } else {
                    // Bound without a copy: the text belongs to pending_, which must not change
                    // until the bindings are cleared below.
                    sqlite3_bind_text(stmt, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
                }
            },
            value);
        int rc = sqlite3_step(stmt);
        // Reset before the result is checked, so that the shared statement is ready for reuse even
        // after a failure.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) {
            return false;
        }
    }
    return true;
}

// Saves all pending values or none. They are cleared only after the commit succeeds, so after a
// failure the getters still see them and the next call tries again.
bool SqliteStore::flush() {
    if (pending_.empty()) {
        return true;
    }
    // BEGIN IMMEDIATE takes the write lock at once, so a wait for another process happens here and
    // not halfway through the values.
    int rc = sqlite3_step(stmts_->begin);
    sqlite3_reset(stmts_->begin);
    if (rc == SQLITE_DONE) {
        if (writePending()) {
            rc = sqlite3_step(stmts_->commit);
            sqlite3_reset(stmts_->commit);
            if (rc == SQLITE_DONE) {
                pending_.clear();
                return true;
            }
        } else {
            rc = sqlite3_errcode(db_);
        }
    }
    // Taken before the rollback, which would replace the connection's message.
    std::string reason = describe(db_, rc);
    // Zero means a transaction is still open. If the begin failed, or SQLite already rolled back
    // by itself, there is nothing to undo.
    if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_step(stmts_->rollback);
        sqlite3_reset(stmts_->rollback);
    }
    log::error("cannot save the record: {0}; will try again at the next save", reason);
    return false;
}

std::unique_ptr<SqliteStore> openRecordStore(const fs::path& profileDir) {
    return SqliteStore::open(profileDir / kRecordFileName);
}

}  // namespace bonbon
