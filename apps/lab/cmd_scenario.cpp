// bonbon-lab scenario [SCRIPT | -] [--seed S] [--profile DIR] [--date YYYY-MM-DD]
// [--edition NAME] [--ads instant|local|none] [--rich] [--size WxH]: the whole game driven by a
// script, headless, one JSON line per event on stdout.
#include <fmt/format.h>

#include <cstdio>
#include <iostream>

#include "apps/lab/args.h"
#include "apps/lab/command.h"
#include "shell/game_args.h"
#include "shell/scenario.h"
#include "shell/scenario_run.h"

namespace bonbon::lab {
namespace {

// Builds a HeadlessScenario from the arguments, reads the script's lines and hands both to the
// headless runner, whose result becomes the exit code. Each argument is offered to the shared game
// parser first, and only what that leaves is tried as --size or as the script. Errors go to
// stderr, so stdout carries just the runner's lines.
int runScenario(const Args& args) {
    HeadlessScenario scenario;
    if (!globalOptions().dataDir.empty()) {
        scenario.dataDir = globalOptions().dataDir;
    }
    std::optional<std::string> script;
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto game = parseGameArg(args, i, scenario.args);
        if (!game) {
            std::fprintf(stderr, "scenario: %s\n", game.error().c_str());
            return kBadInput;
        }
        if (game.value()) {
            continue;
        }
        if (args[i] == "--size") {
            // A missing value becomes an empty string, which fails the scan below and so gets the
            // same message as a malformed one.
            const std::string v = i + 1 < args.size() ? args[++i] : "";
            int w = 0, h = 0;
            // sscanf ignores what follows the second number, so the size is formatted again and
            // compared with the input: `100x200px` scans as 100 and 200 but formats as `100x200`,
            // and is refused.
            if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 90 || h < 160 || w > 8192 ||
                h > 8192 || fmt::format("{0}x{1}", w, h) != v) {
                std::fprintf(stderr, "scenario: --size needs WxH (at least 90x160), got '%s'\n",
                             v.c_str());
                return kBadInput;
            }
            scenario.width = w;
            scenario.height = h;
        } else if (!script && (args[i] == "-" || !args[i].starts_with("--"))) {
            script = args[i];
        } else {
            std::fprintf(stderr, "scenario: unknown argument '%s'\n", args[i].c_str());
            return kBadInput;
        }
    }
    // Without a script argument the name is `-`, the same as giving it outright.
    auto lines = readScenarioScript(script.value_or("-"));
    if (!lines) {
        std::fprintf(stderr, "scenario: %s\n", lines.error().c_str());
        return kBadInput;
    }
    return runScenarioHeadless(scenario, std::move(lines.value()),
                               [](const std::string& line) { std::cout << line << '\n'; });
}

const LabRegistrar reg{{"scenario",
                        "scenario [SCRIPT | -] [--seed S] [--profile DIR] [--date YYYY-MM-DD] "
                        "[--edition NAME] [--ads instant|local|none] [--rich] [--size WxH]",
                        runScenario}};

}  // namespace
}  // namespace bonbon::lab
