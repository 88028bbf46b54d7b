#include "tools/bot/bot_batch.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace bonbon::bot {

std::vector<RunResult> runJobs(const std::vector<BotJob>& jobs, int threads,
                               const JobDone& onDone) {
    std::vector<RunResult> results(jobs.size());
    std::atomic<std::size_t> next{0};
    std::mutex doneLock;
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            results[i] = playRun(*jobs[i].meta, jobs[i].options);
            if (onDone) {
                const std::lock_guard<std::mutex> hold(doneLock);
                onDone(i, results[i]);
            }
        }
    };
    const int n = std::clamp(threads, 1, static_cast<int>(std::max<std::size_t>(1, jobs.size())));
    std::vector<std::thread> pool;
    for (int t = 1; t < n; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (auto& t : pool) {
        t.join();
    }
    return results;
}

}  // namespace bonbon::bot
