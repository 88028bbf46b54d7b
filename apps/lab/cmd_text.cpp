// bonbon-lab text (--level N | FILE) [--seed S] [--plain | --colour] [--log]
// A level in the terminal for a person: the board drawn as text, the goals, the moves or
// time left and the score; the player types swaps, props, `?` for a hint and `q` to quit,
// one command a line (so a script can be piped in). The board is only shown calm: after a
// move the level runs until it waits for the player again, or has ended. In a timed level
// the clock runs while pieces move and, at a terminal, while the player thinks; with piped
// input only while pieces move, so that a script plays the same every time. The level's information
// log would break up the board, so only errors are logged unless `--log` is given.
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "apps/lab/command.h"
#include "apps/lab/level_source.h"
#include "apps/lab/text_board.h"
#include "apps/lab/text_hint.h"
#include "base/log.h"
#include "view/headless/level_player.h"

namespace bonbon::lab {
namespace {

constexpr int kMaxStars = 3;

struct TextOptions {
    std::optional<std::string> file;
    std::optional<int> level;
    std::uint32_t seed = 1;
    bool plain = false;
    bool colour = false;  // colours even when stdout is not a terminal (for `less -R`)
    bool log = false;
};

std::optional<int> toInt(const std::string& s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

Result<TextOptions> parseOptions(const Args& args) {
    TextOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::optional<std::string> next =
            i + 1 < args.size() ? std::optional<std::string>(args[i + 1]) : std::nullopt;
        if (a == "--plain") {
            o.plain = true;
        } else if (a == "--colour") {
            o.colour = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--seed") {
            const auto n = next ? toInt(*next) : std::nullopt;
            if (!n || *n < 0) {
                return Error{"text: --seed needs a number of 0 or more"};
            }
            o.seed = static_cast<std::uint32_t>(*n);
            ++i;
        } else if (a == "--level") {
            const auto n = next ? toInt(*next) : std::nullopt;
            if (!n || *n < 1) {
                return Error{"text: --level needs a level number"};
            }
            o.level = *n;
            ++i;
        } else if (a.rfind("--", 0) == 0) {
            return Error{fmt::format("text: unknown option {0}", a)};
        } else if (o.file) {
            return Error{fmt::format("text: one file only, {0} is a second", a)};
        } else {
            o.file = a;
        }
    }
    if (o.file.has_value() == o.level.has_value()) {
        return Error{"text: give a level file or --level N"};
    }
    if (o.plain && o.colour) {
        return Error{"text: --plain and --colour exclude each other"};
    }
    return o;
}

// The swap the engine found for its hint, as two cells. The engine keeps the pieces the
// swap would match; the swap is the neighbour pair, one of them among those pieces, whose
// swap test gives exactly that match.
std::optional<std::pair<Vector2Int, Vector2Int>> hintSwap(LevelPlayer& player) {
    LevelContext& ctx = player.ctx();
    const std::vector<Element*>& hint = player.logic.m3.hintSwap();
    std::vector<Element*> wanted = hint;
    std::sort(wanted.begin(), wanted.end());
    std::vector<Element*> found;
    constexpr std::array<Vector2Int, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (const Element* e : hint) {
        if (e->grid == nullptr) {
            continue;
        }
        const Vector2Int from{e->grid->col, e->grid->row};
        for (const Vector2Int step : kSteps) {
            const Vector2Int to{from.x + step.x, from.y + step.y};
            if (ctx.dataAtGrid(to) == nullptr) {
                continue;
            }
            // The test keeps one side's match when both sides match alike: try both orders.
            for (const bool reversed : {false, true}) {
                const Vector2Int a = reversed ? to : from;
                const Vector2Int b = reversed ? from : to;
                player.logic.m3.checkSwapAble(a.x, a.y, b.x, b.y, found);
                std::sort(found.begin(), found.end());
                if (!found.empty() && found == wanted) {
                    return std::pair{from, to};
                }
            }
        }
    }
    return std::nullopt;
}

std::string_view directionWord(Vector2Int from, Vector2Int to) {
    if (to.x > from.x) {
        return "right";
    }
    if (to.x < from.x) {
        return "left";
    }
    return to.y > from.y ? "up" : "down";
}

std::string endText(const LevelContext& ctx) {
    switch (ctx.overCode) {
        case OverCode::Win:
            return "You won the level!";
        case OverCode::Moveout:
            return "Out of moves: the level is lost.";
        case OverCode::Timeout:
            return "Out of time: the level is lost.";
        case OverCode::Bomb:
            return "A pepper burst: the level is lost.";
        case OverCode::NoShuffle:
            return "No move is left and the board cannot be reshuffled.";
        default:
            return "The level has ended.";
    }
}

std::string starsText(int stars, TextStyle style) {
    std::string marks;
    for (int i = 0; i < kMaxStars; ++i) {
        if (style == TextStyle::Ansi) {
            marks += i < stars ? "\x1b[1;33m*\x1b[0m" : "\x1b[2m*\x1b[0m";
        } else {
            marks += i < stars ? '*' : '-';
        }
    }
    return fmt::format("{0} {1} of {2} stars", marks, stars, kMaxStars);
}

// The props the player has at this level and their uses left.
std::string propsText(LevelPlayer& player) {
    constexpr std::array<std::string_view, PropKindCount> names{"hammer", "free", "cross"};
    std::string out;
    for (int p = 0; p < PropKindCount; ++p) {
        if (player.dele.Level_openProp(p)) {
            out += fmt::format("{0}{1} {2}", out.empty() ? "Props: " : ", ",
                               names[static_cast<std::size_t>(p)],
                               player.ctx().propCount[static_cast<std::size_t>(p)]);
        }
    }
    return out.empty() ? out : out + '\n';
}

class TextSession {
  public:
    TextSession(LevelPlayer& player_, bot::LevelFork& fork_, TextStyle style_, std::string title_)
        : player(player_), fork(fork_), style(style_), title(std::move(title_)) {}

    // Plays until the level ends, the player quits or the input ends.
    void run() {
        const LevelContext& ctx = player.ctx();
        std::cout << title << ": " << player.logic.targetTxt(ctx.meta->gameMode) << "\n"
                  << boardLegend(style) << commandHelp();
        const bool interactive = isatty(STDIN_FILENO) != 0;
        const bool thinkingTime = interactive && ctx.meta->gameMode == GameMode::Classic;
        if (ctx.meta->gameMode == GameMode::Classic) {
            std::cout << (thinkingTime ? "The clock runs: think fast.\n"
                                       : "The clock runs while pieces move.\n");
        }
        std::cout << '\n';
        showBoard();
        std::string line;
        while (!player.over()) {
            if (player.stuck()) {
                std::cout << fmt::format(
                    "The level stopped in its {0} state, which cannot go on.\n",
                    levelStateName(ctx.state));
                if (ctx.overCode != OverCode::None) {
                    showEnd();
                }
                return;
            }
            if (interactive) {
                std::cout << "> " << std::flush;
            }
            const auto asked = std::chrono::steady_clock::now();
            if (!std::getline(std::cin, line)) {
                std::cout << "\nInput ended: the level is left unfinished.\n";
                return;
            }
            if (thinkingTime) {
                runClock(std::chrono::steady_clock::now() - asked);
                if (player.over()) {
                    std::cout << "Time is up.\n";
                    break;
                }
            }
            const TextCommand cmd = parseTextCommand(line, ctx);
            switch (cmd.kind) {
                case TextCommand::Kind::Empty:
                    break;
                case TextCommand::Kind::Quit:
                    std::cout << "Bye.\n";
                    return;
                case TextCommand::Kind::Help:
                    std::cout << boardLegend(style) << commandHelp();
                    break;
                case TextCommand::Kind::Board:
                    showBoard();
                    break;
                case TextCommand::Kind::Bad:
                    std::cout << cmd.error << '\n';
                    break;
                case TextCommand::Kind::Hint:
                    showHint();
                    break;
                case TextCommand::Kind::Move:
                    playMove(cmd.move);
                    break;
            }
            std::cout << std::flush;
        }
        showEnd();
    }

  private:
    // The level's frames for the time the player took, while it waits for a move.
    void runClock(std::chrono::steady_clock::duration thought) {
        const auto frames =
            static_cast<long>(std::chrono::duration<float>(thought).count() / kPlayFrame);
        for (long i = 0; i < frames && player.ctx().state == LevelStateID::Idle; ++i) {
            player.frame();
        }
        player.settle();
    }

    void showEnd() {
        const LevelContext& ctx = player.ctx();
        // Stars are earned by a won level only.
        if (ctx.overCode == OverCode::Win) {
            std::cout << endText(ctx) << " Score " << ctx.score << ", "
                      << starsText(player.logic.getStar(), style) << ".\n";
        } else {
            std::cout << endText(ctx) << " Score " << ctx.score << ".\n";
        }
    }

    void showBoard() {
        std::cout << drawBoard(player.ctx(), style) << statusText(player.ctx())
                  << propsText(player);
    }

    // The swaps best for the goal as the greedy bot judges them, then the game's own hint.
    void showHint() {
        const auto hints = goalHints(player, fork, kHints);
        const auto swap = hintSwap(player);
        if (hints.empty() && !swap) {
            std::cout << "No hint: no swap makes a match here.\n";
            return;
        }
        for (std::size_t i = 0; i < hints.size(); ++i) {
            const Vector2Int a = hints[i].move.from;
            const Vector2Int b = hints[i].move.to;
            std::cout << fmt::format("{0}: {1},{2}>{3},{4} ({1},{2} {5}): {6}\n",
                                     i == 0 ? "Hint" : "  or", a.x, a.y, b.x, b.y,
                                     directionWord(a, b), hints[i].why);
        }
        if (swap) {
            const auto [a, b] = *swap;
            std::cout << fmt::format("The game's own hint: {0},{1}>{2},{3} ({0},{1} {4})\n", a.x,
                                     a.y, b.x, b.y, directionWord(a, b));
        }
    }

    void playMove(const PlayMove& m) {
        LevelContext& ctx = player.ctx();
        if (m.kind != PlayMove::Kind::Swap) {
            const int prop = m.kind == PlayMove::Kind::Hammer  ? Prop::Hammer
                             : m.kind == PlayMove::Kind::Cross ? Prop::Cross
                                                               : Prop::FreeSwap;
            if (!player.dele.Level_openProp(prop)) {
                std::cout << "That prop is not open at this level yet.\n";
                return;
            }
            if (ctx.propCount[static_cast<std::size_t>(prop)] <= 0) {
                std::cout << "That prop has no uses left.\n";
                return;
            }
        }
        const int before = ctx.score;
        const bool accepted = player.play(m);
        player.settle();
        if (!accepted) {
            std::cout << fmt::format(
                "{0}: {1}\n", m.text,
                m.kind == PlayMove::Kind::Swap || m.kind == PlayMove::Kind::Free
                    ? "that swap makes no match, nothing changed"
                    : "nothing there to hit, nothing changed");
            return;
        }
        std::cout << fmt::format("{0}: +{1} points\n\n", m.text, ctx.score - before);
        showBoard();
    }

    // Swaps the hint lists.
    static constexpr std::size_t kHints = 3;

    LevelPlayer& player;
    bot::LevelFork& fork;
    TextStyle style;
    std::string title;
};

int runText(const Args& args) {
    auto options = parseOptions(args);
    if (!options) {
        return badInput(options.error());
    }
    const TextOptions& o = options.value();
    log::setQuiet(!o.log || globalOptions().quiet);
    auto launched = launchLevel(o.file, o.level);
    if (!launched) {
        return badInput(launched.error());
    }
    const std::string title = o.file ? *o.file : fmt::format("Level {0}", *o.level);
    LevelPlayer player(PresenterTiming::Timed, o.seed, launched.value().number);
    if (!player.start(launched.value())) {
        return badInput(fmt::format("{0}: the board cannot be built", title));
    }
    player.settle();
    // Colours for a terminal, unless the player asked for none (--plain or NO_COLOR).
    const bool colour =
        o.colour || (!o.plain && isatty(STDOUT_FILENO) != 0 && std::getenv("NO_COLOR") == nullptr);
    const TextStyle style = colour ? TextStyle::Ansi : TextStyle::Plain;
    // The hint's copies of the level, instant: they only judge swaps.
    bot::LevelFork fork(launched.value().pristine, bot::RunSeeds{o.seed}, launched.value().number,
                        {}, PresenterTiming::Instant);
    TextSession(player, fork, style, title).run();
    return kOk;
}

const LabRegistrar reg{
    {"text", "text (--level N | FILE) [--seed S] [--plain | --colour] [--log]", runText}};

}  // namespace
}  // namespace bonbon::lab
