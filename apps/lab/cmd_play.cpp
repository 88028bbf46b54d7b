// bonbon-lab play (FILE | --level N) [--seed S] [--moves LIST] [--specs 0,1,2] [--instant]
//                 [--board] [--as-level N] [--think SECONDS]
// Plays a level headless through the game's touch handlers and prints one JSON line per
// move and a last line with the result and the state hash. `--think` lets idle frames pass
// before each move and once after the last, as a player thinking (the clock of a timed level
// runs meanwhile), so that a bot run that thought replays as it was played.
#include <fmt/format.h>

#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "apps/lab/args.h"
#include "apps/lab/command.h"
#include "apps/lab/level_source.h"
#include "game/play_report.h"
#include "view/headless/level_player.h"

namespace bonbon::lab {
namespace {

struct PlayOptions {
    std::optional<std::string> file;
    std::optional<int> level;
    std::uint32_t seed = 1;
    std::vector<PlayMove> moves;
    std::array<bool, SpecKindCount> specs{};
    bool instant = false;
    bool board = false;
    std::optional<int> asLevel;
    int thinkFrames = 0;  // idle frames before each move
};

// Parses the arguments; an error message names the argument at fault.
Result<PlayOptions> parseOptions(const Args& args) {
    PlayOptions o;
    auto value = [&](std::size_t& i) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            return std::nullopt;
        }
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--instant") {
            o.instant = true;
        } else if (a == "--board") {
            o.board = true;
        } else if (a == "--seed") {
            const auto v = value(i);
            const auto n = v ? toInt(*v) : std::nullopt;
            if (!n || *n < 0) {
                return Error{"play: --seed needs a number of 0 or more"};
            }
            o.seed = static_cast<std::uint32_t>(*n);
        } else if (a == "--level" || a == "--as-level") {
            const auto v = value(i);
            const auto n = v ? toInt(*v) : std::nullopt;
            if (!n || *n < 1) {
                return Error{fmt::format("play: {0} needs a level number", a)};
            }
            (a == "--level" ? o.level : o.asLevel) = *n;
        } else if (a == "--think") {
            const auto v = value(i);
            const auto seconds = v ? parseThinkSeconds(*v) : std::nullopt;
            if (!seconds) {
                return Error{
                    fmt::format("play: --think needs seconds from 0 to {0}", kMaxThinkSeconds)};
            }
            o.thinkFrames = thinkFrames(*seconds);
        } else if (a == "--moves") {
            const auto v = value(i);
            if (!v) {
                return Error{"play: --moves needs a list"};
            }
            auto moves = parseMoves(*v);
            if (!moves) {
                return Error{fmt::format("play: --moves: {0}", moves.error())};
            }
            o.moves = std::move(moves.value());
        } else if (a == "--specs") {
            const auto v = value(i);
            if (!v) {
                return Error{"play: --specs needs a list of 0, 1 and 2"};
            }
            const auto specs = parseSpecs(*v);
            if (!specs) {
                return Error{fmt::format("play: --specs {0}: not a list of 0, 1 and 2", *v)};
            }
            o.specs = *specs;
        } else if (a.rfind("--", 0) == 0) {
            return Error{fmt::format("play: unknown option {0}", a)};
        } else if (o.file) {
            return Error{fmt::format("play: one file only, {0} is a second", a)};
        } else {
            o.file = a;
        }
    }
    if (o.file.has_value() == o.level.has_value()) {
        return Error{"play: give a level file or --level N"};
    }
    return o;
}

int runPlay(const Args& args) {
    auto options = parseOptions(args);
    if (!options) {
        return badInput(options.error());
    }
    const PlayOptions& o = options.value();
    auto launched = launchLevel(o.file, o.level, o.asLevel);
    if (!launched) {
        return badInput(launched.error());
    }
    LevelPlayer player(o.instant ? PresenterTiming::Instant : PresenterTiming::Timed, o.seed,
                       launched.value().number);
    if (!player.start(launched.value(), o.specs)) {
        return badInput(fmt::format("{0}: the board cannot be built",
                                    o.file ? *o.file : fmt::format("level {0}", *o.level)));
    }
    const LevelContext& ctx = player.ctx();
    auto withBoard = [&](nlohmann::ordered_json& line) {
        if (o.board) {
            line["board"] = boardJson(ctx);
        }
    };
    player.settle();
    for (std::size_t k = 0; k < o.moves.size(); ++k) {
        if (ctx.state == LevelStateID::Idle && o.thinkFrames > 0) {
            player.think(o.thinkFrames);
            player.settle();
        }
        if (ctx.state != LevelStateID::Idle) {
            break;  // ended (or cannot go on): the moves left print nothing
        }
        const bool accepted = player.play(o.moves[k]);
        player.settle();
        auto line = moveLine(ctx, static_cast<int>(k) + 1, o.moves[k].text, accepted);
        withBoard(line);
        std::cout << line.dump() << '\n';
    }
    // The player thinks after the last move too: a timed level can run out meanwhile, as it
    // does for the bot.
    if (ctx.state == LevelStateID::Idle && o.thinkFrames > 0) {
        player.think(o.thinkFrames);
        player.settle();
    }
    auto last = resultLine(ctx, player.logic.getStar());
    withBoard(last);
    std::cout << last.dump() << '\n';
    return kOk;
}

const LabRegistrar reg{{"play",
                        "play (FILE | --level N) [--seed S] [--moves LIST] [--specs 0,1,2] "
                        "[--instant] [--board] [--as-level N] [--think SECONDS]",
                        runPlay}};

}  // namespace
}  // namespace bonbon::lab
