/*
 * Reads typed values out of JSON and reports a missing or unsuitable one as an `Error` with a
 * readable message instead of throwing. The field readers look a key up with `find`, build its
 * label with `name`, and leave integer checks to `asInt`; `describe` supplies the text for the
 * offending value.
 */
#include "leveldata/json_fields.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

namespace bonbon::jsonfields {
namespace {

// Longest piece of a value quoted in a message.
constexpr std::size_t kMaxQuoted = 40;

// Null stands for an absent key; a key holding JSON null is found and then fails the type check.
const json* find(const json& obj, std::string_view key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

}  // namespace

std::string describe(const json& value) {
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_array()) {
        return "an array";
    }
    // By default `dump` throws on invalid UTF-8; replacing the bad bytes keeps an error message
    // from raising an error itself.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kMaxQuoted) {
        text = text.substr(0, kMaxQuoted) + "...";
    }
    return text;
}

std::string name(std::string_view where, std::string_view key) {
    // With the place `"_itemsToOrder"[2]` and the key `item` this gives `"_itemsToOrder"[2]:
    // "item"`; with no place, just the quoted key.
    return at(where, fmt::format("\"{}\"", key));
}

std::string entryName(std::string_view where, std::string_view key, std::size_t index) {
    const std::string entry = fmt::format("\"{}\"[{}]", key, index);
    return where.empty() ? entry : fmt::format("{}.{}", where, entry);
}

std::string at(std::string_view where, std::string_view text) {
    return where.empty() ? std::string(text) : fmt::format("{}: {}", where, text);
}

Result<int> asInt(const json& value, std::string_view what) {
    // Floating-point numbers are refused even when whole, so 5.0 fails.
    if (!value.is_number_integer()) {
        return Error{fmt::format("{} must be an integer, not {}", what, describe(value))};
    }
    // Large positive values are compared as unsigned, since one above the signed 64-bit range
    // would turn negative if read as `int64_t`.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return Error{fmt::format("{} {} is out of range", what, u)};
        }
        return static_cast<int>(u);
    }
    const auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
        return Error{fmt::format("{} {} is out of range", what, i)};
    }
    return static_cast<int>(i);
}

Result<int> requireInt(const json& obj, std::string_view key, std::string_view where) {
    const json* v = find(obj, key);
    if (v == nullptr) {
        return Error{fmt::format("{} is missing", name(where, key))};
    }
    return asInt(*v, name(where, key));
}

Result<std::optional<int>> optionalInt(const json& obj, std::string_view key,
                                       std::string_view where) {
    const json* v = find(obj, key);
    if (v == nullptr) {
        // Success with an empty optional, so callers can tell an absent key from a bad value.
        return std::optional<int>{};
    }
    auto i = asInt(*v, name(where, key));
    if (!i) {
        return Error{i.error()};
    }
    return std::optional<int>{i.value()};
}

Result<const json*> arrayField(const json& obj, std::string_view key, std::string_view where,
                               bool required) {
    const json* v = find(obj, key);
    if (v == nullptr) {
        if (required) {
            return Error{fmt::format("{} is missing", name(where, key))};
        }
        // Null inside a successful result tells the caller that the optional array is absent.
        return static_cast<const json*>(nullptr);
    }
    if (!v->is_array()) {
        return Error{fmt::format("{} must be an array, not {}", name(where, key), describe(*v))};
    }
    return v;
}

Status requireObject(const json& value, std::string_view what) {
    if (!value.is_object()) {
        return Error{fmt::format("{} must be an object, not {}", what, describe(value))};
    }
    return {};
}

}  // namespace bonbon::jsonfields
