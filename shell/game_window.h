// The game in the window: the boot step's loading screen from the first frame, then the game
// controller built on the window's services (the drawn atlas, the synthesised sounds, the
// SQLite record in the profile folder, the HTTP client, the system's links), run until a
// confirmed quit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/ad_adapters.h"
#include "shell/game.h"

namespace bonbon {

class SdlApp;

struct GameWindowArgs {
    GameOptions game;
    // The advert adapter; none: the data folder's setting.
    std::optional<AdKind> ads;
    // The profile folder (none: the player's own).
    std::optional<std::string> profile;
    // The local date the rivals move by ("YYYY-MM-DD"; none: today).
    std::optional<std::string> date;
    // Seeds the rules and the cosmetic source (none: unseeded).
    std::optional<std::uint32_t> seed;
};

// Runs the game until it quits (or the screenshot is taken); the exit code. With the start-up
// report, prints when the map became interactive and the memory then, and exits.
int runGameWindow(SdlApp& app, GameWindowArgs args);

}  // namespace bonbon
