// bonbon-lab bench [--quick] [--jobs J]
// A fixed suite: the greedy bot on 40 catalogue levels spread over the whole trail, two seeds
// each (`--quick`: every fourth of those levels). Prints `signature: <16 hex>` over the final
// state hashes in suite order (the same on every machine, every run and every `--jobs` until
// the rules change), then the moves played, the engine ticks, the look-ahead moves the agent
// simulated, the wall time, moves per second and simulated moves per second (in all and per
// job). Exit 1 when a run of the suite was stuck.
#include <fmt/format.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "apps/lab/args.h"
#include "apps/lab/command.h"
#include "apps/lab/level_source.h"
#include "level/state_hash.h"
#include "tools/bot/bot_batch.h"
#include "view/headless/level_player.h"

namespace bonbon::lab {
namespace {

// The suite: levels 1, 1 + kLevelStep, ... (kSuiteLevels of them), kSuiteSeeds seeds each.
constexpr int kSuiteLevels = 40;
constexpr int kLevelStep = 25;
constexpr int kSuiteSeeds = 2;
// The quick suite keeps every kQuickStride-th level.
constexpr int kQuickStride = 4;
// The base seed the suite's runs derive theirs from.
constexpr std::uint32_t kSuiteSeed = 2026;

int runBench(const Args& args) {
    bool quick = false;
    int threads = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--quick") {
            quick = true;
        } else if (args[i] == "--jobs") {
            const auto n = parseJobs(args, i);
            if (!n) {
                return badInput("bench: " + n.error());
            }
            threads = n.value();
        } else {
            return badInput(fmt::format("bench: unknown argument {0}", args[i]));
        }
    }
    std::vector<int> numbers;
    for (int k = 0; k < kSuiteLevels; k += quick ? kQuickStride : 1) {
        numbers.push_back(1 + k * kLevelStep);
    }
    std::vector<LevelMeta> metas;
    for (const int n : numbers) {
        auto launched = launchLevel(std::nullopt, n);
        if (!launched) {
            return badInput(launched.error());
        }
        metas.push_back(std::move(launched.value().pristine));
    }
    std::vector<bot::BotJob> jobs;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        for (int s = 0; s < kSuiteSeeds; ++s) {
            bot::BotJob job;
            job.meta = &metas[i];
            job.options.agent = bot::AgentKind::Greedy;
            job.options.asLevel = numbers[i];
            job.options.seed = bot::runSeed(kSuiteSeed, numbers[i], s, 0);
            job.options.agentSeed = bot::runSeed(kSuiteSeed, numbers[i], s, 1);
            job.cost = bot::estimatedCost(metas[i]);
            jobs.push_back(job);
        }
    }
    const auto started = std::chrono::steady_clock::now();
    const auto results = bot::runJobs(jobs, threads);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    StateHash signature;
    long moves = 0;
    long ticks = 0;
    long simulated = 0;
    long copies = 0;
    int stuck = 0;
    for (std::size_t k = 0; k < results.size(); ++k) {
        const bot::RunResult& r = results[k];
        // Each final hash enters as its sixteen hex digits.
        for (const char c : r.hash) {
            signature.add(c);
        }
        moves += static_cast<long>(r.moves.size());
        ticks += r.frames;
        simulated += r.simulatedMoves;
        copies += r.copies;
        if (!r.built || r.stuck) {
            ++stuck;
            std::cerr << fmt::format("error: level {0} seed {1} stuck: {2}\n",
                                     jobs[k].options.asLevel, jobs[k].options.seed,
                                     r.built ? r.stuckWhy : "the board cannot be built");
        }
    }
    std::cout << "signature: " << signature.hex() << '\n';
    std::cout << fmt::format("runs: {0}\n", results.size());
    std::cout << fmt::format("moves: {0}\n", moves);
    std::cout << fmt::format("engine ticks: {0}\n", ticks);
    std::cout << fmt::format("simulated moves: {0} (look-ahead), level copies: {1}\n", simulated,
                             copies);
    std::cout << fmt::format("wall time: {0:.2f} s ({1} jobs)\n", seconds, threads);
    std::cout << fmt::format("moves per second: {0:.1f} played, {1:.1f} with look-ahead\n",
                             moves / seconds, (moves + simulated) / seconds);
    // The greedy agent's pace is counted in simulated moves, each from the swap to a calm board.
    std::cout << fmt::format("simulated moves per second: {0:.1f} ({1:.1f} per job)\n",
                             simulated / seconds, simulated / seconds / threads);
    return stuck > 0 ? kProblems : kOk;
}

const LabRegistrar reg{{"bench", "bench [--quick] [--jobs J]", runBench}};

}  // namespace
}  // namespace bonbon::lab
