// The player's record in the browser: the key-value store kept in the page's localStorage
// under "bonbon-trail/<key>", each value written with its kind ("i:12", "f:0.5", "s:text").
// Reads and writes go to a copy in memory (an in-memory store), read once at start; flush() writes
// what changed since the last flush. A value the storage holds in another form is skipped with one
// error line (the record goes on without it).
#pragma once

#include <set>
#include <string>

#include "base/result.h"
#include "platform/headless/memory_store.h"
#include "platform/key_value_store.h"
#include "platform/store_value.h"

namespace bonbon {

class WebStore final : public KeyValueStore {
  public:
    static constexpr std::string_view kPrefix = "bonbon-trail/";

    // Reads every value of the record from localStorage.
    WebStore();

    bool hasKey(std::string_view key) override;
    int getInt(std::string_view key, int fallback = 0) override;
    float getFloat(std::string_view key, float fallback = 0) override;
    std::string getString(std::string_view key, std::string_view fallback = {}) override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    // Writes every changed value; false (logged) when the browser refused one, which then
    // stays pending.
    bool flush() override;

  private:
    void changed(std::string_view key);

    MemoryStore values_;  // what the record holds now
    std::set<std::string, std::less<>> dirty_;
};

// The stored form of a value ("i:12") and back; an error names what is wrong with the text.
std::string encodeStoreValue(const StoreValue& value);
Result<StoreValue> decodeStoreValue(std::string_view text);

}  // namespace bonbon
