/*
 * Runs the bot through a headless scenario and reports the outcome as JSON lines on standard
 * output. A setup callback prepares the store, builds the bot on the running session and makes it
 * the driver's source of lines, so each command is decided only when the driver asks for one. The
 * bot and the frame count are held outside that callback because both are read after the run has
 * returned.
 */
#include "apps/lab/ui_autoplay.h"

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "apps/lab/command.h"
#include "apps/lab/ui_bot.h"
#include "game/game_context.h"
#include "platform/sdl/sdl_app.h"
#include "shell/scenario_run.h"

namespace bonbon::lab {

int runAutoplayThroughUi(const UiAutoplayOptions& o) {
    std::ofstream events;
    // Opened before the run, so a path that cannot be written returns kBadInput before a level is
    // played.
    if (o.events) {
        events.open(*o.events);
        if (!events) {
            std::cerr << fmt::format("autoplay: cannot write {0}\n", *o.events);
            return kBadInput;
        }
    }
    HeadlessScenario scenario;
    scenario.args.seed = o.seed;
    scenario.args.ads = AdKind::None;
    scenario.args.game.rich = o.rich;
    if (!globalOptions().dataDir.empty()) {
        scenario.dataDir = globalOptions().dataDir;
    }
    std::unique_ptr<UiBot> bot;
    std::uint64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    const int rc = runScenarioHeadless(
        scenario, {},
        [&](const std::string& line) {
            if (events.is_open()) {
                events << line << '\n';
            }
        },
        [&](ScenarioDriver& driver, GameSession& session) {
            // With `first` = 1 the store is left as it is.
            if (o.first > 1) {
                // A player who has come that far (with a new player's coins).
                session.store().setInt("money", GameContext::initMoney);
                session.store().setInt("openMax", o.first);
                session.store().flush();
            }
            bot = std::make_unique<UiBot>(session, o.first, o.last, o.agent, o.seed, o.attempts,
                                          o.rich);
            driver.nextLine = [&bot, &frames, &driver]() {
                // Taken at every request, so after the run it holds the driver's count as of the
                // last request.
                frames = driver.frames();
                return bot->next();
            };
        });
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    int wins = 0;
    long simulatedFrames = 0;
    for (const UiBotLevel& r : bot->results()) {
        nlohmann::ordered_json line;
        line["level"] = r.level;
        line["attempts"] = r.attempts;
        line["won"] = r.won;
        line["score"] = r.score;
        line["stars"] = r.stars;
        line["moves"] = r.moves;
        std::cout << line.dump() << '\n';
        wins += r.won ? 1 : 0;
    }
    simulatedFrames = static_cast<long>(frames);
    nlohmann::ordered_json summary;
    summary["levels"] = bot->results().size();
    summary["wins"] = wins;
    summary["frames"] = simulatedFrames;
    summary["simulatedSeconds"] = static_cast<double>(simulatedFrames) / 60.0;
    summary["wallMs"] = wallMs;
    // For example 36000 frames are 600 simulated seconds; in 20000 ms of wall time the factor is
    // 30. A wall time of zero gives 0 instead of a division by zero.
    summary["realTimeFactor"] = wallMs > 0 ? simulatedFrames / 60.0 / (wallMs / 1000.0) : 0.0;
    summary["rssKb"] = residentKb();
    std::cout << summary.dump() << '\n';
    // Written whatever `rc` is, so a failed run leaves its commands too.
    if (o.scriptOut) {
        std::ofstream script(*o.scriptOut);
        for (const std::string& l : bot->script()) {
            script << l << '\n';
        }
    }
    return rc;
}

}  // namespace bonbon::lab
