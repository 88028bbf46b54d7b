// The bot's agents and runs on small level files.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/log.h"
#include "game/level_launch.h"
#include "level/state_hash.h"
#include "tools/bot/bot_batch.h"

namespace bonbon::bot {
namespace {

LevelMeta loadFixture(const std::string& name) {
    auto level = LevelLaunch::file(std::string(BONBON_TEST_DIR) + "/levels/" + name, kFileLevelNo,
                                   LevelDialect::Manual);
    EXPECT_TRUE(level) << name << ": " << (level ? "" : level.error());
    return level ? std::move(level.value().pristine) : LevelMeta{};
}

// Every swap offered is taken by the level, and no taken swap is missing from the list.
TEST(LegalSwaps, AreExactlyTheSwapsTheLevelTakes) {
    const LevelMeta meta = loadFixture("ice_7x7.json");
    LevelFork fork(meta, RunSeeds{7}, kFileLevelNo, {}, PresenterTiming::Instant);
    auto real = fork.start();
    ASSERT_NE(real, nullptr);
    const auto legal = legalSwaps(real->logic);
    ASSERT_FALSE(legal.empty());
    const auto& ctx = real->ctx();
    for (int row = 0; row < ctx.height; ++row) {
        for (int col = 0; col < ctx.width; ++col) {
            for (const Vector2Int d : {Vector2Int{1, 0}, Vector2Int{0, 1}}) {
                if (col + d.x >= ctx.width || row + d.y >= ctx.height) {
                    continue;
                }
                PlayMove m;
                m.from = {col, row};
                m.to = {col + d.x, row + d.y};
                const bool offered = std::any_of(legal.begin(), legal.end(), [&](const auto& l) {
                    return l.from == m.from && l.to == m.to;
                });
                auto copy = fork.fork(ForkSeeds{1, 2, 3});
                ASSERT_NE(copy, nullptr);
                EXPECT_EQ(copy->play(m), offered) << moveText(m);
            }
        }
    }
}

bool contains(const std::vector<PlayMove>& list, const PlayMove& m) {
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& l) { return l.from == m.from && l.to == m.to; });
}

// Each agent, move after move, picks one of the swaps the board offers, the level takes it,
// and a copy of the level waiting for the next move shows the very board the real level shows.
TEST(Agents, PickOfferedSwapsAndCopiesMatchTheRealLevel) {
    const LevelMeta meta = loadFixture("ice_7x7.json");
    for (const AgentKind kind : {AgentKind::Random, AgentKind::Greedy, AgentKind::Mcts}) {
        SCOPED_TRACE(agentKindName(kind));
        LevelFork fork(meta, RunSeeds{11}, kFileLevelNo, {}, PresenterTiming::Instant);
        auto real = fork.start();
        ASSERT_NE(real, nullptr);
        auto agent = makeAgent(kind, 5, 20);
        int moves = 0;
        while (real->ctx().state == LevelStateID::Idle) {
            const auto legal = legalSwaps(real->logic);
            ASSERT_FALSE(legal.empty());
            const PlayMove m = agent->choose(real->ctx(), legal, fork);
            EXPECT_TRUE(contains(legal, m)) << moveText(m);
            EXPECT_TRUE(real->play(m)) << moveText(m);
            ASSERT_TRUE(real->settle());
            fork.record(m);
            ++moves;
            if (real->ctx().state == LevelStateID::Idle) {
                auto copy = fork.fork(ForkSeeds{1, 2, 3});
                ASSERT_NE(copy, nullptr);
                EXPECT_EQ(stateHash(copy->ctx()), stateHash(real->ctx())) << "after move " << moves;
            }
        }
        EXPECT_GT(moves, 0);
        if (kind != AgentKind::Random) {
            EXPECT_GT(agent->simulatedMoves(), moves);
        }
    }
}

std::vector<BotJob> fixtureJobs(const LevelMeta& meta, AgentKind kind, int runs) {
    std::vector<BotJob> jobs;
    for (int run = 0; run < runs; ++run) {
        BotJob job;
        job.meta = &meta;
        job.options.agent = kind;
        job.options.budget = 30;
        job.options.seed = runSeed(3, 0, run, 0);
        job.options.agentSeed = runSeed(3, 0, run, 1);
        jobs.push_back(job);
    }
    return jobs;
}

// On the ice level, looking one move ahead wins where random swaps do not.
TEST(Agents, GreedyClearsMoreIceThanRandom) {
    const LevelMeta meta = loadFixture("ice_7x7.json");
    auto wins = [&](AgentKind kind) {
        int n = 0;
        for (const RunResult& r : runJobs(fixtureJobs(meta, kind, 6), 2)) {
            n += r.won ? 1 : 0;
        }
        return n;
    };
    const int greedy = wins(AgentKind::Greedy);
    const int random = wins(AgentKind::Random);
    EXPECT_GT(greedy, random);
    EXPECT_GE(greedy, 4);
}

// The same runs give the same moves, scores and final boards on one thread or several.
TEST(Batch, ResultsDoNotDependOnTheThreadCount) {
    const LevelMeta meta = loadFixture("ice_7x7.json");
    for (const AgentKind kind : {AgentKind::Random, AgentKind::Greedy, AgentKind::Mcts}) {
        SCOPED_TRACE(agentKindName(kind));
        const auto jobs = fixtureJobs(meta, kind, kind == AgentKind::Random ? 6 : 2);
        const auto one = runJobs(jobs, 1);
        const auto many = runJobs(jobs, 4);
        ASSERT_EQ(one.size(), many.size());
        for (std::size_t i = 0; i < one.size(); ++i) {
            EXPECT_EQ(one[i].hash, many[i].hash) << "run " << i;
            EXPECT_EQ(one[i].score, many[i].score) << "run " << i;
            ASSERT_EQ(one[i].moves.size(), many[i].moves.size()) << "run " << i;
            for (std::size_t k = 0; k < one[i].moves.size(); ++k) {
                EXPECT_EQ(one[i].moves[k].text, many[i].moves[k].text);
            }
        }
    }
}

// A system that gives no more threads (here: each asks for a terabyte of stack) leaves the
// work to the thread that runs the batch, with the same results and one error line.
TEST(Batch, AThreadThatCannotStartLeavesItsWorkToTheOthers) {
    std::ifstream overcommit("/proc/sys/vm/overcommit_memory");
    int mode = 0;
    if (!(overcommit >> mode) || mode == 1) {
        GTEST_SKIP() << "this system grants any stack, so every thread starts";
    }
    const LevelMeta meta = loadFixture("ice_7x7.json");
    const auto jobs = fixtureJobs(meta, AgentKind::Random, 4);
    const auto expected = runJobs(jobs, 1);
    pthread_attr_t normal;
    pthread_attr_t huge;
    ASSERT_EQ(pthread_getattr_default_np(&normal), 0);
    ASSERT_EQ(pthread_attr_init(&huge), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&huge, std::size_t{1} << 40), 0);
    ASSERT_EQ(pthread_setattr_default_np(&huge), 0);
    log::Capture capture;
    const auto results = runJobs(jobs, 4);
    pthread_setattr_default_np(&normal);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&normal);
    std::vector<std::string> errors;
    for (const auto& line : capture.lines()) {
        if (line.level == log::Level::Error) {
            errors.push_back(line.text);
        }
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("cannot start thread 2 of 4 (", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("); running on 1"), std::string::npos) << errors[0];
    ASSERT_EQ(results.size(), expected.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].hash, expected[i].hash) << "run " << i;
    }
}

// Seeds depend on the level and the run, not on anything else, and differ between them.
TEST(Batch, RunSeedsAreSpreadOverLevelsAndRuns) {
    EXPECT_EQ(runSeed(1, 5, 2, 0), runSeed(1, 5, 2, 0));
    EXPECT_NE(runSeed(1, 5, 2, 0), runSeed(1, 5, 3, 0));
    EXPECT_NE(runSeed(1, 5, 2, 0), runSeed(1, 6, 2, 0));
    EXPECT_NE(runSeed(1, 5, 2, 0), runSeed(1, 5, 2, 1));
    EXPECT_NE(runSeed(1, 5, 2, 0), runSeed(2, 5, 2, 0));
    EXPECT_LE(runSeed(9, 1010, 2, 1), 0x7FFFFFFFu);
}

}  // namespace
}  // namespace bonbon::bot
