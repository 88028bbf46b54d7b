/*
 * Keeps values in a map and counts the writes since the last flush. The setters all go through
 * put, so a write of any kind replaces the old value, and reads see it at once, flushed or not.
 */
#include "platform/headless/memory_store.h"

namespace bonbon {

bool MemoryStore::hasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

int MemoryStore::getInt(std::string_view key, int fallback) {
    auto it = values_.find(key);
    // valueOr covers a key that holds another kind.
    return it == values_.end() ? fallback : valueOr(it->second, fallback);
}

float MemoryStore::getFloat(std::string_view key, float fallback) {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : valueOr(it->second, fallback);
}

std::string MemoryStore::getString(std::string_view key, std::string_view fallback) {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : valueOr(it->second, fallback);
}

void MemoryStore::setInt(std::string_view key, int value) {
    put(key, value);
}

void MemoryStore::setFloat(std::string_view key, float value) {
    put(key, value);
}

void MemoryStore::setString(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

bool MemoryStore::flush() {
    unflushed_ = 0;
    ++flushes_;
    return true;
}

// An equal value still counts as a write: setting one key twice adds 2 to unflushed_.
void MemoryStore::put(std::string_view key, StoreValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    ++unflushed_;
}

}  // namespace bonbon
