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
};

// Told of each finished job (its index in the list and its result) as soon as it is done, on
// the worker thread that ran it; the calls never overlap, so it may print or count freely.
using JobDone = std::function<void(std::size_t index, const RunResult& result)>;

std::vector<RunResult> runJobs(const std::vector<BotJob>& jobs, int threads,
                               const JobDone& onDone = {});

}  // namespace bonbon::bot
