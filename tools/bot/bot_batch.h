// Many bot runs on worker threads. Each run builds its own level (one level state per
// thread, the descriptions only read), and each result lands in the slot of its run, so
// the results do not depend on how many threads there are or which takes what.
#pragma once

#include <vector>

#include "tools/bot/bot_run.h"

namespace bonbon::bot {

struct BotJob {
    const LevelMeta* meta = nullptr;
    RunOptions options;
};

std::vector<RunResult> runJobs(const std::vector<BotJob>& jobs, int threads);

}  // namespace bonbon::bot
