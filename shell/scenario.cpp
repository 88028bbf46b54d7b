/*
 * Plays a text script on a game session, one command at a time, and prints what happens as JSON
 * lines. parseScenarioLine turns a line into a command; ScenarioDriver::frame picks up the next
 * one, step turns it into input or a direct call, and the session then runs its frame. A command
 * that lasts longer stays in current_ while frameOfCommand_ counts. Hooks on the game print
 * through event, which stamps the frame number. Durations are counted at 60 frames a second,
 * whatever dt the frame carries.
 */
#include "shell/scenario.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

#include "base/log.h"
#include "base/text_file.h"
#include "level/level_logic.h"
#include "level/state_hash.h"
#include "ui/ui_alerts.h"
#include "ui/ui_kit.h"

namespace bonbon {

namespace {

using Json = nlohmann::ordered_json;

// Blank lines are kept, so that the line numbers in error messages match the script. A trailing
// carriage return is dropped, which lets scripts with Windows line ends parse alike.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

bool number(std::string_view s, double& out) {
    s = trim(s);
    if (s.empty()) {
        return false;
    }
    // strtod needs a terminated string; the words are short.
    const std::string text(s);
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole word must be used up: "12" passes, "12px" stops at the p and fails. Infinity and
    // NaN are refused too.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// "X,Y" as two numbers.
bool pair(std::string_view s, Vec2& out) {
    // Splits at the first comma, so "1,2,3" fails: its second half "2,3" is not a number. The
    // output is written only on success.
    const auto comma = s.find(',');
    double x = 0, y = 0;
    if (comma == std::string_view::npos || !number(s.substr(0, comma), x) ||
        !number(s.substr(comma + 1), y)) {
        return false;
    }
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// "A>B" as two pairs.
bool pairs(std::string_view s, Vec2& a, Vec2& b) {
    const auto arrow = s.find('>');
    return arrow != std::string_view::npos && pair(s.substr(0, arrow), a) &&
           pair(s.substr(arrow + 1), b);
}

// The visit assigns the value in its stored type, so numbers stay numbers in the JSON instead of
// becoming text.
Json storeJson(const StoreMap& values) {
    Json out = Json::object();
    for (const auto& [key, value] : values) {
        std::visit([&, k = key](const auto& v) { out[k] = v; }, value);
    }
    return out;
}

}  // namespace

Result<std::vector<std::string>> readScenarioScript(const std::string& path) {
    // Standard input is read to its end before the first command can run.
    if (path == "-") {
        std::ostringstream all;
        all << std::cin.rdbuf();
        return splitLines(all.str());
    }
    auto text = readTextFile(path);
    if (!text) {
        return Error{fmt::format("{0}: {1}", path, text.error())};
    }
    return splitLines(text.value());
}

// Cuts the line at the first '#', trims it, and takes the word before the first space as the
// command. A '#' therefore cannot be part of a widget name or a path, and a tab does not end the
// command word.
Result<std::optional<ScenarioCommand>> parseScenarioLine(std::string_view raw) {
    std::string_view line = raw;
    if (const auto hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    line = trim(line);
    if (line.empty()) {
        // Success with nothing inside: startNext skips the line without counting an error.
        return std::optional<ScenarioCommand>{};
    }
    const auto space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : trim(line.substr(space));
    using K = ScenarioCommand::Kind;
    ScenarioCommand c;
    auto bad = [&](std::string_view why) { return Error{fmt::format("'{0}': {1}", line, why)}; };
    // Shared ending for commands without arguments; leftover words are an error, so "quit now" is
    // refused.
    auto none = [&](K kind) -> Result<std::optional<ScenarioCommand>> {
        if (!rest.empty()) {
            return bad(fmt::format("{0} takes nothing more", word));
        }
        c.kind = kind;
        return std::optional<ScenarioCommand>{c};
    };
    if (word == "tap") {
        if (rest.empty()) {
            return bad("tap needs a widget name or X,Y");
        }
        // Coordinates are tried first: "120,300" is a point, and whatever does not read as two
        // numbers is a widget name.
        if (pair(rest, c.from)) {
            c.kind = K::TapAt;
        } else {
            c.kind = K::TapName;
            c.text = std::string(rest);
        }
    } else if (word == "swap") {
        // The two column and row distances must add up to 1: 2,3>2,4 gives 0+1 and passes, the
        // diagonal 2,3>3,4 gives 1+1 and fails.
        if (!pairs(rest, c.from, c.to) ||
            std::abs(c.from.x - c.to.x) + std::abs(c.from.y - c.to.y) != 1) {
            return bad("swap needs two neighbouring cells C,R>C,R");
        }
        c.kind = K::Swap;
        c.seconds = ScenarioDriver::kSwapSeconds;
    } else if (word == "cell") {
        if (!pair(rest, c.from)) {
            return bad("cell needs a cell C,R");
        }
        c.kind = K::Cell;
    } else if (word == "drag") {
        // The first space separates the path from the time, so the path itself must hold none:
        // "10,20>10,200 0.5" is a drag of half a second.
        const auto space2 = rest.find(' ');
        if (space2 == std::string_view::npos || !pairs(rest.substr(0, space2), c.from, c.to) ||
            !number(rest.substr(space2 + 1), c.seconds) || c.seconds <= 0) {
            return bad("drag needs X,Y>X,Y and the seconds it takes");
        }
        c.kind = K::Drag;
    } else if (word == "wait") {
        if (!number(rest, c.seconds) || c.seconds < 0) {
            return bad("wait needs a number of seconds");
        }
        c.kind = K::Wait;
    } else if (word == "win") {
        // A bare "win" means three stars. The floor comparison refuses fractions such as 2.5.
        double stars = 3;
        if (!rest.empty() &&
            (!number(rest, stars) || stars < 0 || stars > 3 || stars != std::floor(stars))) {
            return bad("win takes 0 to 3 stars");
        }
        c.kind = K::Win;
        c.stars = static_cast<int>(stars);
    } else if (word == "screenshot") {
        if (rest.empty()) {
            return bad("screenshot needs a file");
        }
        c.kind = K::Screenshot;
        c.text = std::string(rest);
    } else if (word == "back") {
        return none(K::Back);
    } else if (word == "idle") {
        return none(K::Idle);
    } else if (word == "lose") {
        return none(K::Lose);
    } else if (word == "state") {
        return none(K::State);
    } else if (word == "quit") {
        return none(K::Quit);
    } else {
        return bad(fmt::format("unknown command '{0}'", word));
    }
    return std::optional<ScenarioCommand>{c};
}

ScenarioDriver::ScenarioDriver(GameSession& session, std::vector<std::string> lines,
                               std::function<void(const std::string&)> print)
    : session_(&session), lines_(std::move(lines)), print_(std::move(print)) {
    // The hooks go in when the session reports its game built, since game() can still be null at
    // this point.
    session.onBuilt = [this](Game& g) { hook(g); };
}

ScenarioDriver::~ScenarioDriver() {
    session_->onBuilt = nullptr;
}

// Copies the line into a new object so that "f" comes first; ordered JSON keeps the order of
// insertion. lastWasState_ lets frame see whether the output already ends with a state line.
void ScenarioDriver::event(Json line) {
    Json out;
    out["f"] = f_;
    lastWasState_ = line.contains("state");
    for (auto& [k, v] : line.items()) {
        out[k] = v;
    }
    print_(out.dump());
}

// An error is printed and counted but does not stop the script; the count decides the exit code.
void ScenarioDriver::error(const std::string& what) {
    ++errors_;
    event({{"event", "error"}, {"what", what}});
}

// Every event of the game, as it happens.
void ScenarioDriver::hook(Game& game) {
    game.onDialog = [this, &game](UIDialog& d, bool shown) {
        // Noted for showing and closing alike; idleNow waits a while from this frame.
        lastDialogFrame_ = f_;
        Json line{{"event", "dialog"},
                  {"name", d.className()},
                  {"as", game.fieldOf(d)},
                  {"op", shown ? "show" : "close"}};
        if (auto* a = dynamic_cast<UIAlert*>(&d)) {
            line["tip"] = a->tipTerm();
        } else if (auto* a1 = dynamic_cast<UIAlert1*>(&d)) {
            line["tip"] = a1->tipTerm();
        }
        event(std::move(line));
    };
    game.onMoney = [this](int coins) { event({{"event", "money"}, {"value", coins}}); };
    game.onLevel = [this](int level, std::string_view result, int score, int stars) {
        // An empty result marks the start of a level, which has no score or stars to print yet.
        if (result.empty()) {
            event({{"event", "level"}, {"op", "begin"}, {"level", level}});
        } else {
            event({{"event", "level"},
                   {"op", "end"},
                   {"level", level},
                   {"result", result},
                   {"score", score},
                   {"stars", stars}});
        }
    };
    game.onLink = [this](std::string_view url) { event({{"event", "link"}, {"url", url}}); };
    game.onAd = [this](AdChannel channel, std::string_view op, bool paid) {
        event({{"event", "ad"}, {"channel", adChannelName(channel)}, {"op", op}, {"paid", paid}});
    };
    game.onTrack = [this](std::string_view call, const nlohmann::json& args) {
        // Going through text turns the plain JSON value into the ordered type that the output
        // lines use.
        event({{"event", "track"}, {"call", call}, {"args", Json::parse(args.dump())}});
    };
    game.sound().listener = [this](std::string_view kind, std::string_view name) {
        event({{"event", kind}, {"name", name}});
    };
}

// Reports "loading" while there is no game, while the boot is unfinished and while the cover is
// up. frame prints a screen line whenever this answer changes.
std::string ScenarioDriver::screenName() const {
    Game* game = session_->game();
    if (game == nullptr || !session_->boot().done() || game->cover().shown()) {
        return "loading";
    }
    return game->screen() == Game::Screen::Level ? "level" : "map";
}

std::optional<Vec2> ScenarioDriver::widgetCentre(const std::string& name) const {
    Scene& scene = session_->scene();
    Visual* v = findShownWidget(scene.root, name);
    if (v == nullptr) {
        return std::nullopt;
    }
    const Vec2 at = scene.camera.sceneToScreen(v->position().xy());
    const Camera& c = scene.camera;
    // The right and bottom edges are outside: at a width of 720, x = 719.5 counts and x = 720 does
    // not.
    if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(c.viewportWidth) ||
        at.y >= static_cast<float>(c.viewportHeight)) {
        return std::nullopt;  // off the screen (a node scrolled away)
    }
    return at;
}

// Needs a level screen, so step calls needLevel first. The half cell moves from the corner to the
// centre: column 2 lies 2.5 cell widths from the grid layer's origin.
Vec2 ScenarioDriver::cellCentre(Vec2 cell) const {
    Game* game = session_->game();
    WindowLevelScreen& screen = game->levelScreen();
    const float w = screen.logic.ctx.CellWidth;
    const Vec3 board = screen.view.gridLayer->position();
    return session_->scene().camera.sceneToScreen(
        {board.x + (cell.x + 0.5f) * w, board.y + (cell.y + 0.5f) * w});
}

// Quiet means booted, settled and far enough past the last dialog event for the backdrop's fade
// plus one frame. On the level screen the rules must also be in Idle, or in None once the level is
// over.
bool ScenarioDriver::idleNow() const {
    Game* game = session_->game();
    if (game == nullptr || !session_->boot().done() || !game->settled() ||
        f_ < lastDialogFrame_ + static_cast<std::uint64_t>(DialogManager::kBackdropIn * 60 + 1)) {
        return false;
    }
    if (game->screen() == Game::Screen::Level) {
        const int state = game->levelScreen().logic.ctx.state;
        return state == LevelStateID::Idle || state == LevelStateID::None;
    }
    return true;
}

void ScenarioDriver::printState() {
    Game* game = session_->game();
    Json state;
    state["screen"] = screenName();
    state["dialogs"] =
        game != nullptr ? game->ui().dm.openDialogNames() : std::vector<std::string>{};
    state["touch"] = game != nullptr && game->ui().dm.touchEnabled() && !game->cover().shown();
    if (game != nullptr && game->screen() == Game::Screen::Level) {
        const LevelContext& c = game->levelScreen().logic.ctx;
        state["level"] = Json{{"level", game->meta().levelIndex},
                              {"state", levelStateName(c.state)},
                              {"score", c.score},
                              {"moveCount", c.moveCount},
                              {"hash", stateHash(c)}};
    } else {
        // The key stays, as null, so that state lines have the same fields on any screen.
        state["level"] = nullptr;
    }
    state["record"] = storeJson(session_->store().allValues());
    event({{"state", state}});
}

void ScenarioDriver::startNext() {
    // Asks for one more line only when the list is used up and no command is running. If that line
    // is blank or faulty, the next frame asks again.
    if (!current_ && next_ >= lines_.size() && nextLine && !quitting_) {
        if (auto more = nextLine()) {
            lines_.push_back(std::move(*more));
        } else {
            // Dropping the source is what lets frame see the scenario as finished.
            nextLine = nullptr;
        }
    }
    // Blank and faulty lines cost no frame: the loop goes on until a line gives a command or the
    // list ends.
    while (!current_ && next_ < lines_.size() && !quitting_) {
        const std::size_t lineNo = next_ + 1;
        auto parsed = parseScenarioLine(lines_[next_++]);
        if (!parsed) {
            error(fmt::format("line {0}: {1}", lineNo, parsed.error()));
            continue;
        }
        if (!parsed.value()) {
            continue;
        }
        current_ = *parsed.value();
        frameOfCommand_ = 0;
    }
}

// Applies a frame of the command under way.
void ScenarioDriver::step() {
    using K = ScenarioCommand::Kind;
    ScenarioCommand& c = *current_;
    Game* game = session_->game();
    bool finished = true;
    // Zero on the command's first frame. A case that leaves finished true ends the command in this
    // frame.
    const int n = frameOfCommand_++;
    auto needLevel = [&]() {
        if (game == nullptr || game->screen() != Game::Screen::Level || !session_->boot().done()) {
            error(fmt::format("{0}: no level is being played", c.kind == K::Swap   ? "swap"
                                                               : c.kind == K::Cell ? "cell"
                                                                                   : "win"));
            return false;
        }
        return true;
    };
    switch (c.kind) {
        case K::TapName:
        case K::TapAt:
        case K::Cell: {
            // A tap takes two frames, press then release, so that the game sees the finger down
            // before it goes up.
            if (n == 0) {
                std::optional<Vec2> at;
                if (c.kind == K::TapName) {
                    at = widgetCentre(c.text);
                    event({{"event", "tap"}, {"target", c.text}, {"hit", at.has_value()}});
                } else if (c.kind == K::TapAt) {
                    at = c.from;
                    event({{"event", "tap"},
                           {"target", fmt::format("{0},{1}", c.from.x, c.from.y)},
                           {"hit", true}});
                } else if (needLevel()) {
                    at = cellCentre(c.from);
                }
                // No target: the command ends here without a press. For a named widget the tap
                // line has already said "hit": false, and this is not counted as an error.
                if (!at) {
                    break;
                }
                // The pressed point is kept, so the release lands there even if the widget has
                // moved since.
                c.to = *at;
                input_.press(0, *at);
                finished = false;
            } else {
                input_.release(0, c.to);
            }
            break;
        }
        case K::Swap:
        case K::Drag: {
            // Cells become screen pixels once, on the first frame; from there a swap runs as a
            // drag.
            if (n == 0 && c.kind == K::Swap) {
                if (!needLevel()) {
                    break;
                }
                c.from = cellCentre(c.from);
                c.to = cellCentre(c.to);
            }
            // A swap of 0.1 s gives 6: press on frame 0, moves at 1/6 to 5/6 of the way on frames
            // 1 to 5, the end point and release on frame 6. The minimum of 1 keeps press and
            // release in separate frames.
            const int frames = std::max(1, static_cast<int>(std::lround(c.seconds * 60)));
            if (n == 0) {
                input_.press(0, c.from);
                finished = false;
            } else if (n < frames) {
                const float t = static_cast<float>(n) / static_cast<float>(frames);
                input_.move(0, c.from + (c.to - c.from) * t);
                finished = false;
            } else {
                input_.move(0, c.to);
                input_.release(0, c.to);
            }
            break;
        }
        case K::Back:
            input_.pressBack();
            break;
        case K::Wait:
            // The first frame counts, so "wait 0.5" lasts exactly 30 frames and "wait 0" still
            // takes one.
            finished = n + 1 >= static_cast<int>(std::lround(c.seconds * 60));
            break;
        case K::Idle:
            if (!idleNow()) {
                finished = false;
                // With the default limit of 60 s this is frame 3600. The command then ends with an
                // error and the script goes on.
                if (n >= static_cast<int>(idleLimit * 60)) {
                    error(fmt::format("idle: still busy after {0} s", idleLimit));
                    finished = true;
                }
            }
            break;
        case K::Win:
        case K::Lose:
            if (needLevel()) {
                const bool ok = c.kind == K::Win ? game->fakeWin(c.stars) : game->fakeLose();
                if (!ok) {
                    error(fmt::format("{0}: the level is not being played",
                                      c.kind == K::Win ? "win" : "lose"));
                }
            }
            break;
        case K::State:
            printState();
            break;
        case K::Screenshot:
            if (!screenshot) {
                // Without a writer this is an ordinary event, not an error, so a headless run
                // keeps exit code 0.
                event({{"event", "screenshot"}, {"path", c.text}, {"ignored", true}});
            } else if (Status s = screenshot(c.text); !s) {
                error(fmt::format("screenshot: {0}", s.error()));
            } else {
                event({{"event", "screenshot"}, {"path", c.text}});
            }
            break;
        case K::Quit:
            input_.requestQuit();
            // Stops startNext from taking further lines, whatever is left in the script.
            quitting_ = true;
            break;
    }
    if (finished) {
        current_.reset();
    }
}

void ScenarioDriver::frame(const FrameTime& t) {
    if (done_) {
        return;
    }
    // A command is applied once the game exists (the loading screen's first frame passes).
    if (session_->game() != nullptr) {
        // Runs at most one command per frame: a command that finishes in step leaves current_
        // empty until the next call.
        startNext();
        if (current_) {
            // Screenshots show the frame drawn last; the rest go in with this frame's input.
            step();
        }
    }
    // What step put in belongs to this frame: the input is closed, the session reads it, and only
    // then is it opened for the next frame.
    input_.endFrame(t.dt);
    session_->frame(t, input_);
    input_.beginFrame();
    const std::string screen = screenName();
    // lastScreen_ starts empty, so the first frame prints a screen line too.
    if (screen != lastScreen_) {
        lastScreen_ = screen;
        event({{"event", "screen"}, {"name", screen}});
    }
    // Counted after the session and the screen line, so those carry this frame's number, while a
    // closing state line printed below carries the next one.
    ++f_;
    Game* game = session_->game();
    const bool quit = game != nullptr && game->quitting();
    // The game must exist before a used-up script can end, so even an empty script runs until
    // there is a state to print.
    if (quit || (!current_ && next_ >= lines_.size() && !nextLine && game != nullptr)) {
        // A scenario always ends with a state line (the script's own last one will do).
        if (!lastWasState_) {
            printState();
        }
        done_ = true;
    }
}

}  // namespace bonbon
