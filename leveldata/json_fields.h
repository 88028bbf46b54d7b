// Reading the fields of a parsed level file without trusting it: every value's kind is checked
// before it is taken, and every fault becomes a one-line message naming the key or value, e.g.
//   "grids"[3]: "row" must be an integer, not 2.5
// `where` names the object being read ("" for the file itself, "\"grids\"[3]" for an entry).
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace bonbon::jsonfields {

using nlohmann::json;

// A short text for a value in a message: 7.5, "abc", true, null, an object, an array.
std::string describe(const json& value);

// `where` and `key` joined for a message: "\"grids\"[3]: \"row\"" or "\"width\"".
std::string name(std::string_view where, std::string_view key);

// The name of entry `index` of the array `key` in `where`: "\"grids\"[3]".
std::string entryName(std::string_view where, std::string_view key, std::size_t index);

// "<where>: <text>", or the text alone at the top of the file.
std::string at(std::string_view where, std::string_view text);

// The value as an int: an integer number (no decimal point) that fits in an int.
// `what` names the value in the message.
Result<int> asInt(const json& value, std::string_view what);

// The int under `key` of the object `obj`; missing or of the wrong kind fails.
Result<int> requireInt(const json& obj, std::string_view key, std::string_view where);

// The int under `key` if the key is present (and an integer), nothing if it is absent.
Result<std::optional<int>> optionalInt(const json& obj, std::string_view key,
                                       std::string_view where);

// The array under `key`: null when the key is absent and `required` is false.
Result<const json*> arrayField(const json& obj, std::string_view key, std::string_view where,
                               bool required);

// Checks that `value` (named `what`) is an object.
Status requireObject(const json& value, std::string_view what);

}  // namespace bonbon::jsonfields
