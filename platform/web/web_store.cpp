/*
 * Works on a copy of the record in memory and writes back only what changed. The constructor
 * decodes the stored pairs into values_; getters read only that copy, setters change it and note
 * the key in dirty_, and flush() encodes the noted keys' current values for the page. Encoding and
 * decoding mirror each other, so a new kind of value has to be added to both.
 */
#include "platform/web/web_store.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <type_traits>
#include <variant>

#include "base/log.h"
#include "platform/web/web_js.h"

namespace bonbon {

// The mark keeps the kinds apart: the number 12 becomes "i:12", the text "12" becomes "s:12".
std::string encodeStoreValue(const StoreValue& value) {
    switch (kindOf(value)) {
        case StoreKind::Int:
            return fmt::format("i:{0}", std::get<int>(value));
        case StoreKind::Float:
            // The shortest text that reads back as the same float.
            return fmt::format("f:{0}", std::get<float>(value));
        case StoreKind::Text:
            return "s:" + std::get<std::string>(value);
    }
    return {};
}

Result<StoreValue> decodeStoreValue(std::string_view text) {
    // Two characters are enough: "s:" is an empty text. "i:" and "f:" pass here but fail below for
    // want of digits.
    if (text.size() < 2 || text[1] != ':') {
        return Error{"no kind mark"};
    }
    const std::string_view body = text.substr(2);
    switch (text[0]) {
        case 'i': {
            int v = 0;
            const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
            // from_chars stops at the first character it cannot use, so the end is checked to
            // refuse "12x"; a number too large for int is reported through ec.
            if (ec != std::errc() || end != body.data() + body.size()) {
                return Error{fmt::format("'{0}' is not a whole number", body)};
            }
            return StoreValue{v};
        }
        case 'f': {
            // strtof: the browser's library has no floating-point from_chars.
            const std::string copy(body);
            char* end = nullptr;
            const float v = std::strtof(copy.c_str(), &end);
            // For an empty body strtof stops where it began, which is also the end of the text, so
            // emptiness needs its own test.
            if (copy.empty() || end != copy.c_str() + copy.size()) {
                return Error{fmt::format("'{0}' is not a number", body)};
            }
            return StoreValue{v};
        }
        case 's':
            return StoreValue{std::string(body)};
        default:
            return Error{fmt::format("unknown kind mark '{0}'", text[0])};
    }
}

WebStore::WebStore() {
    int length = 0;
    // The length comes back separately because the buffer has nulls inside it. Keys are used as
    // they arrive, so they must come without the prefix that flush() puts in front.
    char* all = bonbon_storage_load(std::string(kPrefix).c_str(), &length);
    // "key\0value\0" pairs.
    std::string_view rest(all, static_cast<std::size_t>(length));
    // Traced on "score\0i:12\0": k is 5, v is 10, the text is the four characters from 6, and 11
    // characters are dropped for the next round.
    while (!rest.empty()) {
        const auto k = rest.find('\0');
        if (k == std::string_view::npos) {
            break;
        }
        const auto v = rest.find('\0', k + 1);
        const std::string_view key = rest.substr(0, k);
        const std::string_view text =
            rest.substr(k + 1, v == std::string_view::npos ? std::string_view::npos : v - k - 1);
        if (auto value = decodeStoreValue(text)) {
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int>) {
                        values_.setInt(key, v);
                    } else if constexpr (std::is_same_v<T, float>) {
                        values_.setFloat(key, v);
                    } else {
                        values_.setString(key, v);
                    }
                },
                value.value());
        } else {
            log::error("record value '{0}' skipped: {1}", key, value.error());
        }
        // A last value without its closing null is still taken, then the loop must end: npos + 1
        // wraps to 0, so nothing would be removed and the same pair would be read forever.
        if (v == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(v + 1);
    }
    // The page's buffer is ours to free, but only now, since `key` and `text` are views into it.
    std::free(all);
    values_.flush();  // what was read is what the storage holds
}

bool WebStore::hasKey(std::string_view key) {
    return values_.hasKey(key);
}

int WebStore::getInt(std::string_view key, int fallback) {
    return values_.getInt(key, fallback);
}

float WebStore::getFloat(std::string_view key, float fallback) {
    return values_.getFloat(key, fallback);
}

std::string WebStore::getString(std::string_view key, std::string_view fallback) {
    return values_.getString(key, fallback);
}

void WebStore::setInt(std::string_view key, int value) {
    values_.setInt(key, value);
    changed(key);
}

void WebStore::setFloat(std::string_view key, float value) {
    values_.setFloat(key, value);
    changed(key);
}

void WebStore::setString(std::string_view key, std::string_view value) {
    values_.setString(key, value);
    changed(key);
}

void WebStore::changed(std::string_view key) {
    // The set compares string views directly, so a key already waiting costs no new string.
    if (!dirty_.contains(key)) {
        dirty_.emplace(key);
    }
}

bool WebStore::flush() {
    for (auto it = dirty_.begin(); it != dirty_.end();) {
        const std::string stored = std::string(kPrefix) + *it;
        // The lookup is used unchecked: a key gets into dirty_ only after its setter has put the
        // value into values_.
        const std::string text = encodeStoreValue(values_.values().find(*it)->second);
        if (bonbon_storage_set(stored.c_str(), text.c_str()) == 0) {
            log::error("the record could not be saved: the browser's storage refused '{0}'", *it);
            // Stops at the first refusal. Keys already written have left dirty_; this one and
            // those after it wait for the next flush().
            return false;
        }
        it = dirty_.erase(it);
    }
    values_.flush();
    return true;
}

}  // namespace bonbon
