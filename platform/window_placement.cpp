/*
 * Keeps the window's place in a small JSON file and fits a remembered place to the displays at
 * hand. Loading checks the form of the file but not whether the numbers suit a screen, so
 * clampToDisplays() is the step that makes a loaded placement fit.
 */
#include "platform/window_placement.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "base/text_file.h"
#include "platform/atomic_file.h"

namespace bonbon {
namespace {

long overlap(const WindowPlacement& p, const DisplayArea& d) {
    const long w = std::min<long>(p.x + p.width, d.x + d.width) - std::max(p.x, d.x);
    const long h = std::min<long>(p.y + p.height, d.y + d.height) - std::max(p.y, d.y);
    // Both sides must be positive before multiplying: a window apart in both directions, say by
    // -10 and -20, would otherwise count as an overlap of 200.
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

WindowPlacement clampToDisplays(WindowPlacement p, const std::vector<DisplayArea>& displays) {
    if (displays.empty()) {
        return p;
    }
    const DisplayArea* best = &displays.front();
    long most = 0;
    for (const DisplayArea& d : displays) {
        // Only a larger overlap wins, so on a tie the earlier display stays chosen, and with no
        // overlap the first one does.
        if (const long o = overlap(p, d); o > most) {
            most = o;
            best = &d;
        }
    }
    const DisplayArea& d = *best;
    // std::clamp needs its lower limit not above the upper. On a display 150 wide the lower limit
    // therefore drops from 200 to 150.
    p.width = std::clamp(p.width, std::min(kMinWindowSide, d.width), std::max(1, d.width));
    p.height = std::clamp(p.height, std::min(kMinWindowSide, d.height), std::max(1, d.height));
    // The size has to be settled first, as the right-hand limit depends on it: on a display from 0
    // to 1920, a window 540 wide at x 1800 moves to 1380.
    p.x = std::clamp(p.x, d.x, d.x + d.width - p.width);
    p.y = std::clamp(p.y, d.y, d.y + d.height - p.height);
    return p;
}

std::filesystem::path windowPlacementFile(const std::filesystem::path& profileDir) {
    return profileDir / "window.json";
}

Result<std::optional<WindowPlacement>> loadWindowPlacement(const std::filesystem::path& file) {
    std::error_code ec;
    // With an error code, exists() answers false on a failed lookup instead of throwing, so that
    // too counts as no file.
    if (!std::filesystem::exists(file, ec)) {
        return std::optional<WindowPlacement>{};
    }
    auto text = readTextFile(file);
    if (!text) {
        return Error{fmt::format("{0}: {1}", file.string(), text.error())};
    }
    // Exceptions are switched off: broken JSON gives a discarded value, which the is_object() test
    // below turns into the error.
    const auto doc = nlohmann::json::parse(text.value(), nullptr, false);
    WindowPlacement p;
    auto number = [&](const char* key, int& into) {
        const auto it = doc.find(key);
        if (it == doc.end() || !it->is_number_integer()) {
            return false;
        }
        into = it->get<int>();
        return true;
    };
    // The order matters: the object test comes before any lookup, and contains() before [], which
    // on a const document must not be given a missing key.
    if (!doc.is_object() || !number("x", p.x) || !number("y", p.y) || !number("width", p.width) ||
        !number("height", p.height) || !doc.contains("fullscreen") ||
        !doc["fullscreen"].is_boolean()) {
        return Error{fmt::format(
            "{0}: not a window placement (an object of x, y, width, height and fullscreen)",
            file.string())};
    }
    p.fullscreen = doc["fullscreen"].get<bool>();
    return std::optional<WindowPlacement>{p};
}

Status saveWindowPlacement(const std::filesystem::path& file, const WindowPlacement& p) {
    std::error_code ec;
    // The result in ec is not looked at; the status returned is that of the write alone.
    std::filesystem::create_directories(file.parent_path(), ec);
    const nlohmann::json doc = {{"x", p.x},
                                {"y", p.y},
                                {"width", p.width},
                                {"height", p.height},
                                {"fullscreen", p.fullscreen}};
    const std::string text = doc.dump() + "\n";
    return writeFileAtomically(file, Bytes(text.begin(), text.end()));
}

}  // namespace bonbon
