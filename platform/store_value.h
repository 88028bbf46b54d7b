// One value of the key-value store with its kind, shared by the store backends (the SQLite
// store keeps its unsaved writes in this form, the in-memory store all of its values).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace bonbon {

// The kind codes as the SQLite store writes them to its file; never renumber.
enum class StoreKind : int { Int = 0, Float = 1, Text = 2 };

// Alternatives in the order of StoreKind.
using StoreValue = std::variant<int, float, std::string>;

// Values by key, with lookups by string_view.
using StoreMap = std::map<std::string, StoreValue, std::less<>>;

inline StoreKind kindOf(const StoreValue& v) {
    return static_cast<StoreKind>(v.index());
}

// The value as T when it holds a T, else `fallback` (a read of the wrong kind).
template <typename T>
T valueOr(const StoreValue& v, const T& fallback) {
    if (const T* p = std::get_if<T>(&v)) {
        return *p;
    }
    return fallback;
}

inline std::string valueOr(const StoreValue& v, std::string_view fallback) {
    if (const auto* p = std::get_if<std::string>(&v)) {
        return *p;
    }
    return std::string(fallback);
}

}  // namespace bonbon
