// The order in which the bot's threads take their jobs.
#include <gtest/gtest.h>

#include <vector>

#include "tools/bot/bot_batch.h"

namespace bonbon::bot {
namespace {

std::vector<BotJob> jobsCosting(const std::vector<double>& costs) {
    std::vector<BotJob> jobs(costs.size());
    for (std::size_t i = 0; i < costs.size(); ++i) {
        jobs[i].cost = costs[i];
    }
    return jobs;
}

// The costliest of the jobs ahead goes first, ties in list order, and a cheap job waits at
// most its window of turns however costly the jobs behind it.
TEST(DispatchOrder, TakesTheCostliestAheadButNoJobWaitsLong) {
    struct Case {
        std::vector<double> costs;
        std::size_t window;
        std::vector<std::size_t> order;
    };
    const std::vector<Case> cases{
        {{0, 0, 0, 0}, 3, {0, 1, 2, 3}},                    // no estimates: list order
        {{1, 5, 2, 9, 1}, 1, {0, 1, 2, 3, 4}},              // a window of one: list order
        {{1, 5, 2, 9, 1}, 3, {1, 3, 2, 0, 4}},              // job 0 goes at its last turn
        {{1, 5, 2, 9, 1}, 5, {3, 1, 2, 0, 4}},              // the whole list: costliest first
        {{1, 2, 3, 4, 5, 6, 7}, 2, {1, 2, 0, 4, 5, 3, 6}},  // rising costs: each waits 2 turns
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dispatchOrder(jobsCosting(c.costs), c.window), c.order) << "window " << c.window;
    }
}

}  // namespace
}  // namespace bonbon::bot
