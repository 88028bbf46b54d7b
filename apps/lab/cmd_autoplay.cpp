// bonbon-lab autoplay (FILE | --level N | --levels A-B) [--runs K] [--seed S]
//                     [--agent random|greedy|mcts|person] [--budget B] [--specs 0,1,2] [--jobs J]
//                     [--think SECONDS] [--max-moves N] [--log]
// The bot plays each level K times headless with the instant presenter; one line per level
// (runs, wins, win rate, median score, median moves left, mean milliseconds per run), printed
// as soon as that level and all before it are done, then a summary line. `--log` adds one
// line per run with its seed, its moves and the `play` arguments that replay it. On timed
// levels the bot thinks `--think` seconds before each move (default 5). A run that cannot go
// on, or still plays after `--max-moves` moves (default 1000), is cut, reported on stderr as
// stuck, and makes the exit code 1. The summary's times: `wallMs` for the whole command,
// `runMs` and `cpuMs` the runs' wall and processor times added up (on a machine busy with other
// work the threads wait for a processor and `runMs` grows past `cpuMs`).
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
#include "apps/lab/ui_autoplay.h"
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
    double thinkSeconds = bot::kThinkSeconds;
    int maxMoves = bot::kMaxRunMoves;
    bool throughUi = false;
    UiAutoplayOptions ui;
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
        } else if (a == "--through-ui") {
            o.throughUi = true;
        } else if (a == "--rich") {
            o.ui.rich = true;
        } else if (a == "--attempts") {
            const auto n = number(i, 1);
            if (!n) {
                return Error{"autoplay: --attempts needs a number of 1 or more"};
            }
            o.ui.attempts = *n;
        } else if (a == "--events" || a == "--script-out") {
            if (i + 1 >= args.size()) {
                return Error{fmt::format("autoplay: {0} needs a file", a)};
            }
            (a == "--events" ? o.ui.events : o.ui.scriptOut) = args[++i];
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
        } else if (a == "--jobs") {
            const auto n = parseJobs(args, i);
            if (!n) {
                return Error{"autoplay: " + n.error()};
            }
            o.jobs = n.value();
        } else if (a == "--runs" || a == "--budget") {
            const auto n = number(i, 1);
            if (!n) {
                return Error{fmt::format("autoplay: {0} needs a number of 1 or more", a)};
            }
            (a == "--runs" ? o.runs : o.budget) = *n;
        } else if (a == "--max-moves") {
            const auto n = number(i, 1);
            if (!n) {
                return Error{"autoplay: --max-moves needs a number of 1 or more"};
            }
            o.maxMoves = *n;
        } else if (a == "--think") {
            const auto seconds = i + 1 < args.size() ? parseThinkSeconds(args[++i]) : std::nullopt;
            if (!seconds) {
                return Error{
                    fmt::format("autoplay: --think needs seconds from 0 to {0}", kMaxThinkSeconds)};
            }
            o.thinkSeconds = *seconds;
        } else if (a == "--seed") {
            const auto n = number(i, 0);
            if (!n) {
                return Error{"autoplay: --seed needs a number of 0 or more"};
            }
            o.seed = static_cast<std::uint32_t>(*n);
        } else if (a == "--agent") {
            const auto kind = i + 1 < args.size() ? bot::agentKindNamed(args[++i]) : std::nullopt;
            if (!kind) {
                return Error{"autoplay: --agent needs random, greedy, mcts or person"};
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
    if (o.throughUi && o.file) {
        return Error{"autoplay: --through-ui plays catalogue levels (--level N or --levels A-B)"};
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

// The descriptions, read once before the runs; the runs only read them.
struct Level {
    int number;  // 0 for a file
    LevelMeta meta;
};

// Gathers the finished runs and prints each level's lines as soon as all its runs and those
// of every level before it are done, in level order, flushed: the lines come out the same
// whatever the number of threads, only sooner or later. Called one run at a time.
class LevelReport {
  public:
    LevelReport(const AutoplayOptions& o, const std::vector<Level>& levels,
                const std::vector<bot::BotJob>& jobs, const std::vector<bot::RunResult>& results)
        : o_(o), levels_(levels), jobs_(jobs), results_(results), done_(levels.size(), 0) {}

    // Run `k` (level k / runs) has finished and its result is in place.
    void runDone(std::size_t k) {
        ++done_[k / static_cast<std::size_t>(o_.runs)];
        while (next_ < levels_.size() && done_[next_] == o_.runs) {
            printLevel(next_++);
            std::cout.flush();
        }
    }

    // The summary line; the exit code.
    int finish(double wallMs) const {
        nlohmann::ordered_json summary;
        summary["levels"] = levels_.size();
        summary["runs"] = totalRuns_;
        summary["wins"] = totalWins_;
        summary["winRate"] = totalRuns_ > 0 ? static_cast<double>(totalWins_) / totalRuns_ : 0.0;
        summary["stuck"] = totalStuck_;
        summary["moves"] = totalMoves_;
        summary["simulatedMoves"] = totalSimulated_;
        summary["copies"] = totalCopies_;
        summary["agent"] = bot::agentKindName(o_.agent);
        summary["jobs"] = o_.jobs;
        summary["wallMs"] = static_cast<long>(wallMs);
        summary["runMs"] = static_cast<long>(totalRunMs_);
        summary["cpuMs"] = static_cast<long>(totalCpuMs_);
        std::cout << summary.dump() << std::endl;
        return totalStuck_ > 0 ? kProblems : kOk;
    }

  private:
    // The `play` arguments that replay run `k` of `level`.
    std::string playArgs(const Level& level, std::size_t k) const {
        const bot::RunResult& r = results_[k];
        std::string play = level.number == 0 ? *o_.file : fmt::format("--level {0}", level.number);
        play += fmt::format(" --seed {0} --instant", jobs_[k].options.seed);
        if (const std::string specs = specsList(o_.specs); !specs.empty()) {
            play += " --specs " + specs;
        }
        if (r.thinkFrames > 0) {
            play += fmt::format(" --think {0}", jobs_[k].options.thinkSeconds);
        }
        return play + " --moves '" + movesList(r.moves) + "'";
    }

    void printLevel(std::size_t li) {
        const Level& level = levels_[li];
        const std::string where =
            level.number == 0 ? *o_.file : fmt::format("level {0}", level.number);
        std::vector<int> scores;
        std::vector<int> left;
        int wins = 0;
        int stuck = 0;
        double ms = 0.0;
        for (int run = 0; run < o_.runs; ++run) {
            const std::size_t k =
                li * static_cast<std::size_t>(o_.runs) + static_cast<std::size_t>(run);
            const bot::RunResult& r = results_[k];
            scores.push_back(r.score);
            left.push_back(r.movesLeft);
            wins += r.won ? 1 : 0;
            ms += r.ms;
            totalRunMs_ += r.ms;
            totalCpuMs_ += r.cpuMs;
            totalMoves_ += static_cast<long>(r.moves.size());
            totalSimulated_ += r.simulatedMoves;
            totalCopies_ += r.copies;
            if (!r.built) {
                ++stuck;
                std::cerr << fmt::format(
                    "error: {0} run {1} (seed {2}): the board cannot be built\n", where, run + 1,
                    jobs_[k].options.seed);
            } else if (r.stuck) {
                ++stuck;
                std::cerr << fmt::format("error: {0} run {1} (seed {2}) stuck: {3}\n", where,
                                         run + 1, jobs_[k].options.seed, r.stuckWhy);
            }
            if (o_.log) {
                nlohmann::ordered_json line;
                line["level"] = level.number;
                line["run"] = run + 1;
                line["seed"] = jobs_[k].options.seed;
                line["result"] = r.stuck ? "stuck" : r.result;
                line["score"] = r.score;
                line["stars"] = r.stars;
                line["movesLeft"] = r.movesLeft;
                line["hash"] = r.hash;
                line["moves"] = movesList(r.moves);
                line["play"] = playArgs(level, k);
                std::cout << line.dump() << '\n';
            }
        }
        nlohmann::ordered_json line;
        if (level.number == 0) {
            line["file"] = *o_.file;
        } else {
            line["level"] = level.number;
        }
        line["runs"] = o_.runs;
        line["wins"] = wins;
        line["winRate"] = static_cast<double>(wins) / o_.runs;
        line["medianScore"] = median(scores);
        line["medianMovesLeft"] = median(left);
        line["msPerRun"] = ms / o_.runs;
        line["stuck"] = stuck;
        std::cout << line.dump() << '\n';
        totalWins_ += wins;
        totalStuck_ += stuck;
        totalRuns_ += o_.runs;
    }

    const AutoplayOptions& o_;
    const std::vector<Level>& levels_;
    const std::vector<bot::BotJob>& jobs_;
    const std::vector<bot::RunResult>& results_;
    std::vector<int> done_;  // finished runs per level
    std::size_t next_ = 0;   // the first level not printed yet
    int totalWins_ = 0;
    int totalStuck_ = 0;
    int totalRuns_ = 0;
    long totalMoves_ = 0;
    long totalSimulated_ = 0;
    long totalCopies_ = 0;
    double totalRunMs_ = 0.0;  // wall time of the runs, added up
    double totalCpuMs_ = 0.0;  // their processor time
};

int runAutoplay(const Args& args) {
    auto parsed = parseOptions(args);
    if (!parsed) {
        return badInput(parsed.error());
    }
    const AutoplayOptions& o = parsed.value();
    if (o.throughUi) {
        UiAutoplayOptions ui = o.ui;
        ui.first = o.first;
        ui.last = o.last;
        ui.agent = o.agent;
        ui.seed = o.seed;
        return runAutoplayThroughUi(ui);
    }

    std::vector<Level> levels;
    if (o.file) {
        auto launched = launchLevel(o.file, std::nullopt);
        if (!launched) {
            return badInput(launched.error());
        }
        levels.push_back({0, std::move(launched.value().pristine)});
    } else {
        for (int n = o.first; n <= o.last; ++n) {
            auto launched = launchLevel(std::nullopt, n);
            if (!launched) {
                return badInput(launched.error());
            }
            levels.push_back({n, std::move(launched.value().pristine)});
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
            job.options.thinkSeconds = o.thinkSeconds;
            job.options.maxMoves = o.maxMoves;
            job.cost = bot::estimatedCost(level.meta);
            jobs.push_back(job);
        }
    }

    const auto started = std::chrono::steady_clock::now();
    std::vector<bot::RunResult> results(jobs.size());
    LevelReport report(o, levels, jobs, results);
    bot::runJobs(jobs, o.jobs, [&](std::size_t k, const bot::RunResult& r) {
        results[k] = r;
        report.runDone(k);
    });
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    return report.finish(wallMs);
}

const LabRegistrar reg{
    {"autoplay",
     "autoplay (FILE | --level N | --levels A-B) [--runs K] [--seed S] "
     "[--agent random|greedy|mcts|person] [--budget B] [--specs 0,1,2] [--jobs J] "
     "[--think SECONDS] [--max-moves N] [--log] "
     "[--through-ui [--attempts N] [--rich] [--events FILE] [--script-out FILE]]",
     runAutoplay}};

}  // namespace
}  // namespace bonbon::lab
