// The key-value store of the game: one SQLite database file (WAL journal) in the profile
// folder, one table of key, kind and value. Writes are kept in memory and visible to reads at
// once; `flush` writes them all in one transaction, durably, so a crash loses at most the
// writes since the last flush and never leaves half of a group of changes.
//
// Opening never fails. A file SQLite finds damaged (malformed, not a database, a database of
// another program) or a folder in its place is moved aside under a timestamped name and a fresh
// record starts. Any other failure (no free file descriptor, a folder where the journal goes,
// permissions, a lock held too long) leaves the file as it is, and the store keeps its values in
// memory for this run, as it does when a damaged file cannot be replaced. Either way one error
// line in the log says what happened.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/key_value_store.h"
#include "platform/store_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bonbon {

// The record's file name inside the profile folder.
inline constexpr const char* kRecordFileName = "record.db";

class SqliteStore final : public KeyValueStore {
  public:
    struct Options {
        // How long a write waits for another process holding the database before it fails.
        int busyTimeoutMs = 5000;
    };

    // Opens or creates the database at `file` (making its folder), recovering as described
    // above when the file cannot be used.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, Options options);
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file) {
        return open(file, Options{});
    }
    // A store that keeps nothing after the run (the fallback of `open`).
    static std::unique_ptr<SqliteStore> inMemory();

    // Unflushed writes are dropped, as by a crash: the game saves before it quits.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool hasKey(std::string_view key) override;
    int getInt(std::string_view key, int fallback = 0) override;
    float getFloat(std::string_view key, float fallback = 0) override;
    std::string getString(std::string_view key, std::string_view fallback = {}) override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool flush() override;
    // Every value, the written and the pending ones, by key (the scenario's state line).
    StoreMap allValues();

    // Whether the values outlive the run (false for the in-memory fallback).
    bool persistent() const { return persistent_; }
    // The database file in use (empty for a store in memory).
    const std::filesystem::path& file() const { return file_; }

  private:
    struct Failure;
    struct Statements;

    SqliteStore() = default;
    // Opens `path` ("" or ":memory:" for memory) and prepares everything; the failure tells
    // whether the file itself is at fault.
    static std::unique_ptr<SqliteStore> connect(const std::string& path, int busyTimeoutMs,
                                                Failure& failure);
    // The stored value under `key` into `out`; false when absent or unreadable.
    bool readStored(std::string_view key, StoreValue& out);
    void put(std::string_view key, StoreValue value);
    bool writePending();

    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> stmts_;
    StoreMap pending_;
    std::filesystem::path file_;
    bool persistent_ = false;
};

// The player's record store: `kRecordFileName` in `profileDir` (see paths::profileDir()).
std::unique_ptr<SqliteStore> openRecordStore(const std::filesystem::path& profileDir);

}  // namespace bonbon
