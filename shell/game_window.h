// The game in the window: a game session on the window's services (the drawn atlas, the
// synthesised sounds, the system's links), run until a confirmed quit, or a scenario script
// run in the window at fixed frames.
#pragma once

#include "shell/game_session.h"

namespace bonbon {

class SdlApp;

// Runs the game until it quits (or the screenshot is taken); the exit code. With the start-up
// report, prints when the map became interactive and the memory then, and exits.
int runGameWindow(SdlApp& app, GameWindowArgs args);

}  // namespace bonbon
