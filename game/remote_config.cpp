#include "game/remote_config.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <memory>

#include "base/log.h"
#include "game/game_context.h"

namespace bonbon {
namespace {

// The random query number is drawn from 0 to this, inclusive.
constexpr int kMaxQueryNumber = INT_MAX - 1;
// At most this much of an answer goes into the log.
constexpr std::size_t kLoggedAnswerChars = 200;

// The answer as it goes into the log: a long one is cut (the log writes out its control bytes).
std::string logged(std::string_view text) {
    std::string line(text.substr(0, kLoggedAnswerChars));
    if (text.size() > kLoggedAnswerChars) {
        line += "…";
    }
    return line;
}

// The first control byte of `text` other than the line breaks and tabs JSON allows between
// its tokens, or npos. (The JSON reader would take a NUL for the end of the text and accept
// whatever follows it.)
std::size_t firstControlByte(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f) {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string remoteConfigRequestURL(const PlatformConfig& platform, PlatformRandom& random) {
    return fmt::format("{0}?r={1}", platform.remoteConfigURL, random.range(0, kMaxQueryNumber + 1));
}

std::optional<int> readNewVersion(std::string_view text, std::string& error) {
    if (const std::size_t at = firstControlByte(text); at != std::string_view::npos) {
        error = fmt::format("the answer holds the control byte 0x{0:02x} at offset {1}",
                            static_cast<unsigned char>(text[at]), at);
        return std::nullopt;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "the answer is not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    auto it = doc.find("new_version");
    if (it == doc.end() || !it->is_number_integer()) {
        error = "the answer has no integer \"new_version\"";
        return std::nullopt;
    }
    auto value = it->get<std::int64_t>();
    if (value < INT_MIN || value > INT_MAX) {
        error = "\"new_version\" is out of range";
        return std::nullopt;
    }
    return static_cast<int>(value);
}

Routine loadRemoteConfig(Http& http, PlatformRandom& random, const PlatformConfig& platform,
                         RemoteConfigHooks hooks) {
    std::shared_ptr<const HttpRequest> request = http.get(remoteConfigRequestURL(platform, random));
    while (!request->done()) {
        co_await nextFrame();
    }
    if (request->isError()) {
        log::error("remote config failed: {0}", request->error());
        co_return;
    }
    log::info("remote config {0}", logged(request->text()));
    std::string error;
    std::optional<int> newVersion = readNewVersion(request->text(), error);
    if (!newVersion) {
        log::error("remote config ignored: {0}", error);
        co_return;
    }
    if (*newVersion > platform.version) {
        GameContext::tipNewVersion = true;
    }
    if (hooks.isMapShowing && hooks.isMapShowing() && hooks.tipNewVersion) {
        hooks.tipNewVersion();
    }
    if (hooks.showRivals) {
        hooks.showRivals();
    }
}

}  // namespace bonbon
