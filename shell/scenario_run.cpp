/*
 * Plays a scripted scenario through a real game session without a window, stepping frames back to
 * back with a fixed frame time until the driver is done. The session gets its display, links, loop
 * and assets from local objects, and the caller's hook runs once, after the driver is built and
 * before the first frame. In the loop the clock ticks, the driver acts, and then the scene updates
 * with the same frame time. A completed run returns the driver's exit code.
 */
#include "shell/scenario_run.h"

#include <fmt/format.h>

#include <filesystem>

#include "platform/headless/file_asset_loader.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_links.h"
#include "platform/headless/headless_loop.h"
#include "platform/paths.h"
#include "shell/scenario.h"

namespace bonbon {

int runScenarioHeadless(const HeadlessScenario& scenario, std::vector<std::string> lines,
                        const std::function<void(const std::string&)>& print,
                        const std::function<void(ScenarioDriver&, GameSession&)>& setup) {
    GameWindowArgs args = scenario.args;
    args.game.scripted = true;
    // Without a profile folder, a fresh one for this run.
    std::optional<std::filesystem::path> temporary;
    if (!args.profile) {
        std::error_code ec;
        auto dir = std::filesystem::temp_directory_path(ec) /
                   fmt::format("bonbon-scenario-{0}", ::getpid());
        // The name holds only the process id, which systems reuse, so leftovers under it are
        // cleared to start from an empty profile.
        std::filesystem::remove_all(dir, ec);
        temporary = dir;
        args.profile = dir.string();
    }
    const auto data = paths::dataDir(scenario.dataDir);
    FileAssetLoader assets(data);
    AssetPackages packages(data);
    HeadlessDisplay display(scenario.width, scenario.height);
    HeadlessLinks links;
    HeadlessLoop loop;
    Scene scene;
    const RectI area = ScreenAdapter::gameArea(scenario.width, scenario.height);
    scene.fitScreen(area.w, area.h);
    int rc = 0;
    {
        // This block ends the session and driver before the profile folder is removed below, and
        // before the objects declared above go away.
        auto created = GameSession::create(
            scene, SessionBackend{display, assets, packages, links, loop, nullptr, false},
            std::move(args));
        if (!created) {
            fmt::print(stderr, "scenario: {0}\n", created.error());
            return 2;
        }
        GameSession& session = *created.value();
        ScenarioDriver driver(session, std::move(lines), print);
        if (setup) {
            setup(driver, session);
        }
        FrameClock clock;
        while (!driver.done()) {
            const FrameTime& t = clock.tick(kFixedFrameSeconds);
            scene.fitScreen(area.w, area.h);
            driver.frame(t);
            scene.update(t.dt);
        }
        rc = driver.exitCode();
    }
    if (temporary) {
        std::error_code ec;
        std::filesystem::remove_all(*temporary, ec);
    }
    return rc;
}

}  // namespace bonbon
