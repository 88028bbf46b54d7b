/*
 * Turns one command-line switch at a time into GameWindowArgs. The caller walks the arguments and
 * passes its own index, which moves on when a switch takes a value. Each value is checked before
 * it is stored, so a bad one returns an error with its field in `out` unchanged.
 */
#include "shell/game_args.h"

#include <fmt/format.h>

#include <charconv>

#include "shell/editions.h"

namespace bonbon {

Result<bool> parseGameArg(const std::vector<std::string>& args, std::size_t& i,
                          GameWindowArgs& out) {
    const std::string& a = args[i];
    // With nothing after the switch this gives an empty string, so a missing value fails like an
    // empty one. The next argument is taken whatever it is: "--seed --rich" reads "--rich" as the
    // seed and fails.
    auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
    if (a == "--seed") {
        const std::string v = value();
        std::uint32_t n = 0;
        // The whole text must be used: "12x" stops at the x, and 4294967296 sets ec as out of
        // range.
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (v.empty() || ec != std::errc() || end != v.data() + v.size()) {
            return Error{fmt::format("--seed needs a number from 0 to 4294967295, got '{0}'", v)};
        }
        out.seed = n;
    } else if (a == "--profile") {
        const std::string v = value();
        if (v.empty()) {
            return Error{"--profile needs a folder"};
        }
        out.profile = v;
    } else if (a == "--date") {
        const std::string v = value();
        LocalClock probe;
        if (!probe.setDate(v)) {
            return Error{fmt::format("--date needs a date YYYY-MM-DD, got '{0}'", v)};
        }
        out.date = v;
    } else if (a == "--edition") {
        const std::string v = value();
        // The edition is built only to test the name, then dropped.
        if (auto e = makeEdition(v, EditionSettings{}); !e || v.empty()) {
            return Error{fmt::format("--edition: {0}",
                                     v.empty() ? std::string("needs an edition") : e.error())};
        }
        out.game.edition = v;
    } else if (a == "--ads") {
        auto kind = parseAdKind(value());
        if (!kind) {
            return Error{fmt::format("--ads: {0}", kind.error())};
        }
        out.ads = kind.value();
    } else if (a == "--rich") {
        out.game.rich = true;
    } else {
        return false;
    }
    return true;
}

}  // namespace bonbon
