#include "tools/bot/bot_batch.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <queue>
#include <system_error>
#include <thread>
#include <utility>

#include "base/log.h"
#include "engine/level_meta.h"

namespace bonbon::bot {

namespace {

// Moves a greedy bot makes per second of a timed level's clock, thinking kThinkSeconds before
// each (measured on the catalogue's timed levels: from 1 on small boards to 4 on big ones
// per thinking time).
constexpr double kTimedMovesPerSecond = 0.6;

}  // namespace

double estimatedCost(const LevelMeta& meta) {
    const auto cells = static_cast<double>(std::count_if(
        meta.grids.begin(), meta.grids.end(), [](const auto& g) { return g.has_value(); }));
    const double moves = meta.gameMode == GameMode::Classic ? kTimedMovesPerSecond * meta.timeLimit
                                                            : static_cast<double>(meta.moveLimit);
    return moves * cells * cells;
}

std::vector<std::size_t> dispatchOrder(const std::vector<BotJob>& jobs, std::size_t window) {
    const std::size_t n = jobs.size();
    const std::size_t w = std::max<std::size_t>(1, window);
    // The jobs up to `window` places ahead, the costliest on top, of equal ones the earliest
    // (the larger negated index). Jobs taken early by the age rule stay in it until popped.
    using Entry = std::pair<double, long>;
    std::priority_queue<Entry> ahead;
    std::vector<bool> taken(n, false);
    std::vector<std::size_t> order;
    order.reserve(n);
    std::size_t next = 0;    // the first job not yet in `ahead`
    std::size_t oldest = 0;  // the first job not yet taken
    for (std::size_t pick = 0; pick < n; ++pick) {
        for (; next < n && next < pick + w; ++next) {
            ahead.emplace(jobs[next].cost, -static_cast<long>(next));
        }
        while (taken[oldest]) {
            ++oldest;
        }
        std::size_t k = oldest;
        if (oldest + w > pick) {
            do {
                k = static_cast<std::size_t>(-ahead.top().second);
                ahead.pop();
            } while (taken[k]);
        }
        taken[k] = true;
        order.push_back(k);
    }
    return order;
}

std::vector<RunResult> runJobs(const std::vector<BotJob>& jobs, int threads,
                               const JobDone& onDone) {
    std::vector<RunResult> results(jobs.size());
    const int n = std::clamp(threads, 1, static_cast<int>(std::max<std::size_t>(1, jobs.size())));
    const std::vector<std::size_t> order =
        dispatchOrder(jobs, kDispatchWindowPerThread * static_cast<std::size_t>(n));
    std::atomic<std::size_t> next{0};
    std::mutex doneLock;
    auto worker = [&] {
        for (std::size_t k = next++; k < order.size(); k = next++) {
            const std::size_t i = order[k];
            results[i] = playRun(*jobs[i].meta, jobs[i].options);
            if (onDone) {
                const std::lock_guard<std::mutex> hold(doneLock);
                onDone(i, results[i]);
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < n; ++t) {
        try {
            pool.emplace_back(worker);
        } catch (const std::system_error& e) {
            // The system gives no more threads: the work goes on, on those that started.
            log::error("cannot start thread {0} of {1} ({2}); running on {3}", t + 1, n, e.what(),
                       t);
            break;
        }
    }
    worker();
    for (auto& t : pool) {
        t.join();
    }
    return results;
}

}  // namespace bonbon::bot
