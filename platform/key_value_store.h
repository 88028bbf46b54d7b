// The platform's persistent key-value store: where the player record lives between runs.
// Each key holds one value of one kind (int, float or text). Writes are visible to reads at
// once; `flush` makes every write so far permanent, as one group. Backends: the SQLite store
// (the game) and the in-memory store (tests of its callers).
#pragma once

#include <string>
#include <string_view>

namespace bonbon {

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    // ---- Reads -------------------------------------------------------------------------
    // Whether `key` holds a value of any kind.
    virtual bool hasKey(std::string_view key) = 0;
    // The int under `key`; `fallback` when absent or when the key holds another kind.
    virtual int getInt(std::string_view key, int fallback = 0) = 0;
    // The float under `key`; `fallback` when absent or when the key holds another kind.
    virtual float getFloat(std::string_view key, float fallback = 0) = 0;
    // The text under `key`; `fallback` when absent or when the key holds another kind.
    virtual std::string getString(std::string_view key, std::string_view fallback = {}) = 0;

    // ---- Writes (replace any value of any kind under the key) ---------------------------
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    // ---- Permanence ----------------------------------------------------------------------
    // Makes every write so far permanent, all or nothing. False (with an error logged by
    // the store) when that failed; the writes then stay pending for the next flush.
    virtual bool flush() = 0;
};

}  // namespace bonbon
