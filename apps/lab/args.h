// Small readers of command-line values shared by the lab's commands.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "engine/level_context.h"

namespace bonbon::lab {

// The whole of `s` as an int, or nothing.
inline std::optional<int> toInt(const std::string& s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

// The most threads a command may run its work on: more than the cores of any machine we run on,
// few enough that the system can start them all.
inline constexpr int kMaxJobs = 256;

// The value of the `--jobs` at `args[i]` (moving `i` onto it): a whole number from 1 to
// kMaxJobs, else the one-line fault.
inline Result<int> parseJobs(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) {
        return Error{fmt::format("--jobs needs a number from 1 to {0}", kMaxJobs)};
    }
    const std::string& value = args[++i];
    const auto n = toInt(value);
    if (!n || *n < 1 || *n > kMaxJobs) {
        return Error{fmt::format("--jobs '{0}' is not a number from 1 to {1}", value, kMaxJobs)};
    }
    return *n;
}

// A `--specs` list such as "0,2": the boosters chosen, or nothing when it is not such a list.
inline std::optional<std::array<bool, SpecKindCount>> parseSpecs(const std::string& list) {
    std::array<bool, SpecKindCount> specs{};
    for (std::size_t s = 0; s <= list.size();) {
        const auto end = std::min(list.find(',', s), list.size());
        const auto n = toInt(list.substr(s, end - s));
        if (!n || *n < 0 || *n >= SpecKindCount) {
            return std::nullopt;
        }
        specs[static_cast<std::size_t>(*n)] = true;
        s = end + 1;
    }
    return specs;
}

}  // namespace bonbon::lab
