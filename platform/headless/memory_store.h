// A key-value store that lives in memory only: for tests of the store's callers and for
// tools that must not touch the player's profile. Flushing keeps nothing; it only counts.
#pragma once

#include <cstddef>

#include "platform/key_value_store.h"
#include "platform/store_value.h"

namespace bonbon {

class MemoryStore final : public KeyValueStore {
  public:
    bool hasKey(std::string_view key) override;
    int getInt(std::string_view key, int fallback = 0) override;
    float getFloat(std::string_view key, float fallback = 0) override;
    std::string getString(std::string_view key, std::string_view fallback = {}) override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool flush() override;

    // Writes since the last flush (0 once everything is flushed).
    std::size_t unflushedWrites() const { return unflushed_; }
    // Flushes so far.
    std::size_t flushCount() const { return flushes_; }
    // Every value, for tests that look at what was written.
    const StoreMap& values() const { return values_; }

  private:
    void put(std::string_view key, StoreValue value);

    StoreMap values_;
    std::size_t unflushed_ = 0;
    std::size_t flushes_ = 0;
};

}  // namespace bonbon
