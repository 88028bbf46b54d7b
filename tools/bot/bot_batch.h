// Many bot runs on worker threads. Each run builds its own level (one level state per
// thread, the descriptions only read), and each result lands in the slot of its run, so
// the results do not depend on how many threads there are or which takes what.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "tools/bot/bot_run.h"

namespace bonbon::bot {

struct BotJob {
    const LevelMeta* meta = nullptr;
    RunOptions options;
    // How long the run is expected to take, in any unit shared by the jobs of one list (0:
    // unknown). Only the order in which the threads take the jobs follows it.
    double cost = 0.0;
};

// Jobs per thread in the window the next job is taken from (see `dispatchOrder`).
constexpr std::size_t kDispatchWindowPerThread = 2;

// An estimate of a run's length for `BotJob::cost`: the moves it may take times the cells
// squared (each move looks at every swap of the board, and each swap moves the board). Timed
// levels have no move limit; they are counted by their clock.
double estimatedCost(const LevelMeta& meta);

// The order in which threads take the jobs: each time, the costliest of the next `window`
// jobs in list order (the first of equal ones), unless a job has waited its `window` turns,
// which then goes first. A long run thus starts early instead of finishing alone at the end,
// and no job starts more than `window` places after its turn, so reports in list order keep
// coming as the jobs finish.
std::vector<std::size_t> dispatchOrder(const std::vector<BotJob>& jobs, std::size_t window);

// Told of each finished job (its index in the list and its result) as soon as it is done, on
// the worker thread that ran it; the calls never overlap, so it may print or count freely.
using JobDone = std::function<void(std::size_t index, const RunResult& result)>;

std::vector<RunResult> runJobs(const std::vector<BotJob>& jobs, int threads,
                               const JobDone& onDone = {});

}  // namespace bonbon::bot
