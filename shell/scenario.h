// Scenarios: the whole game driven by a script, as a player's finger would drive it. Each
// command of the script is applied on the next frame as input (taps on named widgets, swaps
// on board cells, drags, the back key) or as a developer tool (the fake results), and every
// thing that happens is one JSON line with its frame number: screens, dialogs, taps, coins,
// levels, usage reports, adverts, links, music and sounds, errors, and the state line. The same
// script, options and seed give the same lines headless and in the window.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/frame_clock.h"
#include "platform/input.h"
#include "shell/game_session.h"

namespace bonbon {

// The lines of the script at `path` ("-": standard input).
Result<std::vector<std::string>> readScenarioScript(const std::string& path);

// One command of a script line.
struct ScenarioCommand {
    enum class Kind {
        TapName,
        TapAt,
        Swap,
        Cell,
        Drag,
        Back,
        Wait,
        Idle,
        Win,
        Lose,
        State,
        Screenshot,
        Quit
    };
    Kind kind = Kind::State;
    std::string text;  // the widget name, the screenshot path
    Vec2 from, to;     // screen pixels (taps, drags) or cells (swaps, cell)
    double seconds = 0;
    int stars = 3;
};
// The command of one line; none for an empty line or a comment; an error naming the fault.
Result<std::optional<ScenarioCommand>> parseScenarioLine(std::string_view line);

class ScenarioDriver {
  public:
    // `idle` gives up after this many simulated seconds.
    static constexpr double kIdleLimit = 60;
    double idleLimit = kIdleLimit;
    static constexpr double kSwapSeconds = 0.1;

    // Runs `lines` on the session's game; `print` receives each line (no newline).
    ScenarioDriver(GameSession& session, std::vector<std::string> lines,
                   std::function<void(const std::string&)> print);
    ~ScenarioDriver();
    ScenarioDriver(const ScenarioDriver&) = delete;
    ScenarioDriver& operator=(const ScenarioDriver&) = delete;

    // One frame of the session, the next command's input fed to it.
    void frame(const FrameTime& t);
    // The script has run out (or quit) and the state line is printed.
    bool done() const { return done_; }
    // Frames run so far.
    std::uint64_t frames() const { return f_; }
    // 0, or 1 when an error line was printed.
    int exitCode() const { return errors_ > 0 ? 1 : 0; }

    // Asked for another line once the script has run out and the last command is done (the
    // bot playing through the screens); none ends the scenario.
    std::function<std::optional<std::string>()> nextLine;
    // Writes what the window shows (none headless: the command says it was ignored).
    std::function<Status(const std::string& path)> screenshot;

  private:
    void hook(Game& game);
    void event(nlohmann::ordered_json line);
    void error(const std::string& what);
    void startNext();
    void step();
    bool idleNow() const;
    void printState();
    // The screen position of board cell `cell`'s centre.
    Vec2 cellCentre(Vec2 cell) const;
    std::optional<Vec2> widgetCentre(const std::string& name) const;
    std::string screenName() const;

    GameSession* session_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::function<void(const std::string&)> print_;
    Input input_;
    std::uint64_t f_ = 0;
    // The command under way and its frames so far.
    std::optional<ScenarioCommand> current_;
    int frameOfCommand_ = 0;
    int framesOfCommand_ = 0;
    std::string lastScreen_;
    std::uint64_t lastDialogFrame_ = 0;
    int errors_ = 0;
    bool quitting_ = false;
    bool lastWasState_ = false;
    bool done_ = false;
};

}  // namespace bonbon
