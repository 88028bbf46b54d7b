// Where the game's window was and how big, kept in the profile folder between runs
// (`<profile>/window.json`), and put back on a display that exists: a window saved on a
// second screen that is gone comes back on the first, no larger than it.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "base/result.h"

namespace bonbon {

struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 540;
    int height = 960;
    bool fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;
};

// A display's usable area, in the desktop's coordinates.
struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The smallest window a placement keeps (the game needs room for its board).
inline constexpr int kMinWindowSide = 200;

// `p` moved and shrunk so that it lies wholly on the display it overlaps most (or the first
// one when it overlaps none): no larger than that display and at least kMinWindowSide on each
// side. Unchanged when there is no display.
WindowPlacement clampToDisplays(WindowPlacement p, const std::vector<DisplayArea>& displays);

// The file the window's placement is kept in.
std::filesystem::path windowPlacementFile(const std::filesystem::path& profileDir);

// The placement kept in `file`: nothing when there is none; an error naming the file and the
// fault when it cannot be read (the caller logs it and uses the default).
Result<std::optional<WindowPlacement>> loadWindowPlacement(const std::filesystem::path& file);
// Keeps `p` in `file` (written whole, the folder made when missing).
Status saveWindowPlacement(const std::filesystem::path& file, const WindowPlacement& p);

}  // namespace bonbon
