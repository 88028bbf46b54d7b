// `bonbon-lab autoplay --through-ui`: the bot plays catalogue levels through the real screens,
// headless, as a scenario whose commands the bot gives as the game goes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/bot/agent.h"

namespace bonbon::lab {

struct UiAutoplayOptions {
    int first = 1;
    int last = 1;
    bot::AgentKind agent = bot::AgentKind::Greedy;
    std::uint32_t seed = 1;
    int attempts = 2;                      // per level: the first try and the retries
    bool rich = false;                     // a million coins, and continues bought with them
    std::optional<std::string> events;     // the scenario's event lines go to this file
    std::optional<std::string> scriptOut;  // the commands given, as a script to replay
};

// One line per level played, then a summary with the simulated frames per second and the
// resident memory; the exit code.
int runAutoplayThroughUi(const UiAutoplayOptions& o);

}  // namespace bonbon::lab
