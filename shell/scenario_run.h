// A scenario run headless: the real game on the headless display, input and links (the real
// SQLite record, the real HTTP client), at 1/60 s frames, as fast as the machine goes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/game_session.h"
#include "shell/scenario.h"

namespace bonbon {

struct HeadlessScenario {
    GameWindowArgs args;
    int width = 540;
    int height = 960;
    std::optional<std::string> dataDir;
};

// Runs `lines`; `print` receives each event line. The exit code: 0, 1 when an error line was
// printed, 2 when the game could not be set up.
// `setup`, when given, sees the driver and the session before the first frame (to give the
// driver lines as the game goes).
int runScenarioHeadless(const HeadlessScenario& scenario, std::vector<std::string> lines,
                        const std::function<void(const std::string&)>& print,
                        const std::function<void(ScenarioDriver&, GameSession&)>& setup = nullptr);

}  // namespace bonbon
