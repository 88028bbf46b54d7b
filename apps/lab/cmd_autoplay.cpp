// bonbon-lab autoplay (FILE | --level N | --levels A-B) [--runs K] [--seed S]
//                     [--agent random|greedy|mcts] [--budget B] [--specs 0,1,2] [--jobs J] [--log]
// The bot plays each level K times headless with the instant presenter; one line per level
// (runs, wins, win rate, median score, median moves left, mean milliseconds per run), then a
// summary line. `--log` adds one line per run with its seed, its moves and the `play`
// arguments that replay it. A run that cannot go on is cut, reported on stderr as stuck, and
// makes the exit code 1.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "apps/lab/args.h"
#include "apps/lab/command.h"
#include "apps/lab/level_source.h"
#include "base/log.h"
#include "tools/bot/bot_batch.h"

namespace bonbon::lab {
namespace {

// Levels of the catalogue.
constexpr int kLastLevel = 1010;

struct AutoplayOptions {
    std::optional<std::string> file;
    int first = 0;
    int last = 0;
    int runs = 1;
    std::uint32_t seed = 1;
    bot::AgentKind agent = bot::AgentKind::Greedy;
    int budget = bot::kDefaultBudget;
    std::array<bool, SpecKindCount> specs{};
    int jobs = 1;
    bool log = false;
};

Result<AutoplayOptions> parseOptions(const Args& args) {
    AutoplayOptions o;
    bool levelGiven = false;
    auto number = [&](std::size_t& i, int min) -> std::optional<int> {
        if (i + 1 >= args.size()) {
            return std::nullopt;
        }
        const auto n = toInt(args[++i]);
        return n && *n >= min ? n : std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--log") {
            o.log = true;
        } else if (a == "--level") {
            const auto n = number(i, 1);
            if (!n || *n > kLastLevel) {
                return Error{
                    fmt::format("autoplay: --level needs a level from 1 to {0}", kLastLevel)};
            }
            o.first = o.last = *n;
            levelGiven = true;
        } else if (a == "--levels") {
            const std::string v = i + 1 < args.size() ? args[++i] : "";
            const auto dash = v.find('-');
            const auto from = dash == std::string::npos ? std::nullopt : toInt(v.substr(0, dash));
            const auto to = dash == std::string::npos ? std::nullopt : toInt(v.substr(dash + 1));
            if (!from || !to || *from < 1 || *to < *from || *to > kLastLevel) {
                return Error{fmt::format("autoplay: --levels {0}: not a range A-B within 1-{1}", v,
                                         kLastLevel)};
            }
            o.first = *from;
            o.last = *to;
            levelGiven = true;
        } else if (a == "--runs" || a == "--jobs" || a == "--budget") {
            const auto n = number(i, 1);
            if (!n) {
                return Error{fmt::format("autoplay: {0} needs a number of 1 or more", a)};
            }
            (a == "--runs" ? o.runs : a == "--jobs" ? o.jobs : o.budget) = *n;
        } else if (a == "--seed") {
            const auto n = number(i, 0);
            if (!n) {
                return Error{"autoplay: --seed needs a number of 0 or more"};
            }
            o.seed = static_cast<std::uint32_t>(*n);
        } else if (a == "--agent") {
            const auto kind = i + 1 < args.size() ? bot::agentKindNamed(args[++i]) : std::nullopt;
            if (!kind) {
                return Error{"autoplay: --agent needs random, greedy or mcts"};
            }
            o.agent = *kind;
        } else if (a == "--specs") {
            const auto specs = i + 1 < args.size() ? parseSpecs(args[++i]) : std::nullopt;
            if (!specs) {
                return Error{"autoplay: --specs needs a list of 0, 1 and 2"};
            }
            o.specs = *specs;
        } else if (a.rfind("--", 0) == 0) {
            return Error{fmt::format("autoplay: unknown option {0}", a)};
        } else if (o.file) {
            return Error{fmt::format("autoplay: one file only, {0} is a second", a)};
        } else {
            o.file = a;
        }
    }
    if (o.file.has_value() == levelGiven) {
        return Error{"autoplay: give a level file, --level N or --levels A-B"};
    }
    return o;
}

template <typename T>
T median(std::vector<T> v) {
    if (v.empty()) {
        return T{};
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string movesList(const std::vector<PlayMove>& moves) {
    std::string list;
    for (const PlayMove& m : moves) {
        if (!list.empty()) {
            list += ';';
        }
        list += m.text;
    }
    return list;
}

std::string specsList(const std::array<bool, SpecKindCount>& specs) {
    std::string list;
    for (int i = 0; i < SpecKindCount; ++i) {
        if (specs[static_cast<std::size_t>(i)]) {
            list += list.empty() ? "" : ",";
            list += std::to_string(i);
        }
    }
    return list;
}

int runAutoplay(const Args& args) {
    auto parsed = parseOptions(args);
    if (!parsed) {
        return badInput(parsed.error());
    }
    const AutoplayOptions& o = parsed.value();

    // The descriptions, read once here; the runs only read them.
    struct Level {
        int number;  // 0 for a file
        LevelMeta meta;
    };
    std::vector<Level> levels;
    if (o.file) {
        auto meta = loadLevelMeta(o.file, std::nullopt);
        if (!meta) {
            return badInput(meta.error());
        }
        levels.push_back({0, std::move(meta.value())});
    } else {
        for (int n = o.first; n <= o.last; ++n) {
            auto meta = loadLevelMeta(std::nullopt, n);
            if (!meta) {
                return badInput(meta.error());
            }
            levels.push_back({n, std::move(meta.value())});
        }
    }

    std::vector<bot::BotJob> jobs;
    for (const Level& level : levels) {
        for (int run = 0; run < o.runs; ++run) {
            bot::BotJob job;
            job.meta = &level.meta;
            job.options.agent = o.agent;
            job.options.budget = o.budget;
            job.options.specs = o.specs;
            job.options.asLevel = level.number == 0 ? kFileLevelNo : level.number;
            job.options.seed = bot::runSeed(o.seed, level.number, run, 0);
            job.options.agentSeed = bot::runSeed(o.seed, level.number, run, 1);
            jobs.push_back(job);
        }
    }

    const auto started = std::chrono::steady_clock::now();
    const std::vector<bot::RunResult> results = bot::runJobs(jobs, o.jobs);
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();

    int totalWins = 0;
    int totalStuck = 0;
    int totalRuns = 0;
    long totalMoves = 0;
    long totalSimulated = 0;
    long totalCopies = 0;
    for (std::size_t li = 0; li < levels.size(); ++li) {
        const Level& level = levels[li];
        std::vector<int> scores;
        std::vector<int> left;
        int wins = 0;
        int stuck = 0;
        double ms = 0.0;
        for (int run = 0; run < o.runs; ++run) {
            const std::size_t k =
                li * static_cast<std::size_t>(o.runs) + static_cast<std::size_t>(run);
            const bot::RunResult& r = results[k];
            scores.push_back(r.score);
            left.push_back(r.movesLeft);
            wins += r.won ? 1 : 0;
            ms += r.ms;
            totalMoves += static_cast<long>(r.moves.size());
            totalSimulated += r.simulatedMoves;
            totalCopies += r.copies;
            const std::string where =
                level.number == 0 ? *o.file : fmt::format("level {0}", level.number);
            if (!r.built) {
                ++stuck;
                std::cerr << fmt::format("error: {0} run {1}: the board cannot be built\n", where,
                                         run + 1);
            } else if (r.stuck) {
                ++stuck;
                std::cerr << fmt::format("error: {0} run {1} (seed {2}) stuck: {3}\n", where,
                                         run + 1, jobs[k].options.seed, r.stuckWhy);
            }
            if (o.log) {
                nlohmann::ordered_json line;
                line["level"] = level.number;
                line["run"] = run + 1;
                line["seed"] = jobs[k].options.seed;
                line["result"] = r.stuck ? "stuck" : r.result;
                line["score"] = r.score;
                line["stars"] = r.stars;
                line["movesLeft"] = r.movesLeft;
                line["hash"] = r.hash;
                line["moves"] = movesList(r.moves);
                std::string play =
                    level.number == 0 ? *o.file : fmt::format("--level {0}", level.number);
                play += fmt::format(" --seed {0} --instant", jobs[k].options.seed);
                if (const std::string specs = specsList(o.specs); !specs.empty()) {
                    play += " --specs " + specs;
                }
                line["play"] = play + " --moves '" + movesList(r.moves) + "'";
                std::cout << line.dump() << '\n';
            }
        }
        nlohmann::ordered_json line;
        if (level.number == 0) {
            line["file"] = *o.file;
        } else {
            line["level"] = level.number;
        }
        line["runs"] = o.runs;
        line["wins"] = wins;
        line["winRate"] = static_cast<double>(wins) / o.runs;
        line["medianScore"] = median(scores);
        line["medianMovesLeft"] = median(left);
        line["msPerRun"] = ms / o.runs;
        line["stuck"] = stuck;
        std::cout << line.dump() << '\n';
        totalWins += wins;
        totalStuck += stuck;
        totalRuns += o.runs;
    }
    nlohmann::ordered_json summary;
    summary["levels"] = levels.size();
    summary["runs"] = totalRuns;
    summary["wins"] = totalWins;
    summary["winRate"] = totalRuns > 0 ? static_cast<double>(totalWins) / totalRuns : 0.0;
    summary["stuck"] = totalStuck;
    summary["moves"] = totalMoves;
    summary["simulatedMoves"] = totalSimulated;
    summary["copies"] = totalCopies;
    summary["agent"] = bot::agentKindName(o.agent);
    summary["jobs"] = o.jobs;
    summary["wallMs"] = static_cast<long>(wallMs);
    std::cout << summary.dump() << '\n';
    return totalStuck > 0 ? kProblems : kOk;
}

const LabRegistrar reg{{"autoplay",
                        "autoplay (FILE | --level N | --levels A-B) [--runs K] [--seed S] "
                        "[--agent random|greedy|mcts] [--budget B] [--specs 0,1,2] [--jobs J] "
                        "[--log]",
                        runAutoplay}};

}  // namespace
}  // namespace bonbon::lab
