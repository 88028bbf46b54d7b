// Calibration by the bot: the read-offs on made-up run outcomes, a small real calibration
// (the same results on one thread and on three), the results applied to the files only for
// the layout they were measured on, and the plot.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/level_meta.h"
#include "tests/support/temp_dir.h"
#include "tools/levelgen/calibrate.h"
#include "tools/levelgen/generator.h"
#include "tools/levelgen/heuristic.h"
#include "tools/levelgen/plot.h"

namespace bonbon::levelgen {
namespace {

const std::string kDesign = std::string(BONBON_SOURCE_DATA_DIR) + "/../tools/levelgen/design.json";

// The committed table without any calibration results.
DesignTable bareDesign() {
    auto t = loadDesign(kDesign);
    EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.error());
    DesignTable table = t.ok() ? t.value() : DesignTable{};
    table.results = {};
    return table;
}

TEST(CalibrateReadOff, MoveLimitWhoseShareOfFinishedRunsIsNearestTheRate) {
    // Ten runs: the goal done at these move counts, two never.
    const std::vector<std::optional<int>> done = {12, 14, 14, 15,           17,
                                                  18, 20, 25, std::nullopt, std::nullopt};
    EXPECT_DOUBLE_EQ(rateAtLimit(done, 14), 0.3);
    EXPECT_DOUBLE_EQ(rateAtLimit(done, 11), 0.0);
    EXPECT_DOUBLE_EQ(rateAtLimit(done, 60), 0.8);
    struct Case {
        double rate;
        int lo, hi;
        int limit;
    };
    const Case cases[] = {
        {0.5, 10, 40, 17},   // 0.5 exactly at 17
        {0.3, 10, 40, 14},   // the first limit that reaches the share
        {0.75, 10, 40, 20},  // 0.7 at 20 and 0.8 at 25 lie as near: the smaller limit
        {0.95, 10, 40, 25},  // the most the runs give
        {0.05, 10, 40, 12},  // never a limit no run beats
        {0.5, 10, 16, 15},   // capped at hi
        {0.3, 19, 40, 19},   // raised to lo
    };
    for (const auto& c : cases) {
        EXPECT_EQ(limitForRate(done, c.rate, c.lo, c.hi), c.limit) << c.rate;
    }
    // No run ever done: the most moves allowed.
    EXPECT_EQ(limitForRate({std::nullopt, std::nullopt}, 0.5, 10, 30), 30);
}

TEST(CalibrateReadOff, FirstTargetReachedByTheShareOfRuns) {
    const std::vector<int> scores = {9000, 1250, 4300, 7700, 2600, 6100, 3900, 5050};
    struct Case {
        double rate;
        int target;
    };
    const Case cases[] = {
        {0.5, 5000},   // four of eight reach 5050, rounded down
        {0.25, 7700},  // two of eight
        {0.0, 9000},   // at least one run wins
        {1.0, 1200},   // every run, rounded down
    };
    for (const auto& c : cases) {
        const int t = targetForRate(scores, c.rate, 100);
        EXPECT_EQ(t, c.target) << c.rate;
        EXPECT_EQ(t % 100, 0);
    }
    EXPECT_EQ(targetForRate({}, 0.5, 100), 100);
}

TEST(CalibrateReadOff, StarThresholdsAscendInRoundedSteps) {
    struct Case {
        int first;
        std::vector<int> winning;
        std::vector<int> stars;
    };
    struct Gapped {
        int first;
        std::vector<int> winning;
        double gap;
        std::vector<int> stars;
    };
    const Case cases[] = {
        // The median and the 90th percentile of the winning scores.
        {3000, {3100, 3600, 4000, 4400, 5200, 6100, 7000, 8000, 9900, 12000}, {3000, 6100, 9900}},
        // Alike scores still give three distinct thresholds.
        {3000, {3000, 3010, 3020}, {3000, 3100, 3200}},
        // No winning run: the table's multiples of the first.
        {2000, {}, {2000, 3200, 4600}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(starTargets(c.first, c.winning, 100, 1.6, 2.3), c.stars) << c.first;
    }
    // With a least gap each threshold lies that share above the one before, rounded up; a
    // wider spread keeps its own.
    const Gapped gapped[] = {
        {3000, {3000, 3010, 3020}, 0.15, {3000, 3500, 4100}},
        {55300, {55300, 55350, 55400, 55400}, 0.15, {55300, 63600, 73200}},
        {3000,
         {3100, 3600, 4000, 4400, 5200, 6100, 7000, 8000, 9900, 12000},
         0.15,
         {3000, 6100, 9900}},
    };
    for (const auto& c : gapped) {
        EXPECT_EQ(starTargets(c.first, c.winning, 100, 1.6, 2.3, c.gap), c.stars) << c.first;
    }
    EXPECT_EQ(goalFirstTarget({5630, 4999, 7000}, 100), 4900);
    EXPECT_EQ(goalFirstTarget({40}, 100), 100);
}

// Two early levels (a score level and an ice level) with the quick random bot and a few
// runs: the same results whatever the number of threads, every level won, targets ascending,
// and a goal level's limit no higher than the moves it was first given.
TEST(Calibrate, ReproducibleOnAnyNumberOfThreads) {
    DesignTable table = bareDesign();
    table.calibration.agent = "random";
    table.calibration.runs = 4;
    table.calibration.maxRounds = 2;
    auto levels = generateLevels(table, 3, 3);
    const auto ice = generateLevels(table, 15, 15);
    ASSERT_EQ(levels.size(), 1u);
    ASSERT_EQ(ice.size(), 1u);
    ASSERT_EQ(ice[0].plan.gameMode, GameMode::LightUp);
    levels.push_back(ice[0]);

    CalibrateOptions one;
    CalibrateOptions three;
    three.threads = 3;
    const auto a = calibrateLevels(table, levels, one);
    const auto b = calibrateLevels(table, levels, three);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].level, b[i].level);
        EXPECT_EQ(a[i].moveLimit, b[i].moveLimit);
        EXPECT_EQ(a[i].scoreTargets, b[i].scoreTargets);
        EXPECT_EQ(a[i].winRate, b[i].winRate);
        EXPECT_EQ(a[i].rounds, b[i].rounds);
        EXPECT_EQ(a[i].everWon, b[i].everWon);
        EXPECT_GT(a[i].everWon, 0) << a[i].level;
        EXPECT_EQ(a[i].stuck, 0);
        EXPECT_EQ(a[i].runs, 4);
        EXPECT_GE(a[i].rounds, 2);
        ASSERT_EQ(a[i].scoreTargets.size(), 3u);
        EXPECT_LT(a[i].scoreTargets[0], a[i].scoreTargets[1]);
        EXPECT_LT(a[i].scoreTargets[1], a[i].scoreTargets[2]);
        EXPECT_EQ(a[i].fingerprint, levels[i].fingerprint);
    }
    // The score level keeps its moves; its first target is what the runs scored.
    EXPECT_EQ(a[0].moveLimit, levels[0].stats.moveLimit);
    EXPECT_GE(a[1].moveLimit, kMinCalibratedMoves);
    EXPECT_LE(a[1].moveLimit, kMaxMoves);
}

// The results go into the file of the layout they were measured on; a level laid out anew
// keeps the heuristic's values; values set by hand win over the results.
TEST(Calibrate, ResultsApplyOnlyToTheLayoutTheyWereMeasuredOn) {
    test::TempDir tmp;
    DesignTable table = bareDesign();
    const auto before = generateLevels(table, 3, 4);
    ASSERT_EQ(before.size(), 2u);
    CalibrationTable results;
    results.agent = "greedy";
    results.runs = 40;
    for (const auto& l : before) {
        CalibratedLevel c;
        c.level = l.plan.where.level;
        c.band = l.plan.band;
        c.moveLimit = 17;
        c.scoreTargets = {1100, 2200, 3300};
        c.winRate = 0.875;
        c.fingerprint = l.fingerprint;
        results.levels[c.level] = c;
    }
    results.levels[4].fingerprint ^= 1;  // measured on another layout
    ASSERT_TRUE(saveCalibration(results, tmp / "calibration.json").ok());
    auto loaded = loadCalibration(tmp / "calibration.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value().levels.size(), 2u);
    EXPECT_EQ(loaded.value().levels.at(3).fingerprint, before[0].fingerprint);
    EXPECT_FALSE(std::filesystem::exists(tmp / "calibration.json.part"));

    table.results = loaded.value();
    const auto after = generateLevels(table, 3, 4);
    const auto meta = [](const BuiltLevel& l) { return nlohmann::json::parse(l.text); };
    EXPECT_TRUE(after[0].stats.calibrated);
    EXPECT_EQ(meta(after[0])["moveLimit"], 17);
    EXPECT_EQ(meta(after[0])["scoreTargets"], (std::vector<int>{1100, 2200, 3300}));
    EXPECT_EQ(after[0].fingerprint, before[0].fingerprint);
    EXPECT_FALSE(after[1].stats.calibrated);
    EXPECT_EQ(after[1].text, before[1].text);

    // A hand-set target stays; the calibrated moves still apply.
    table.tuned[3].scoreTargets = std::vector<int>{500, 600, 700};
    table.results.levels[3].fingerprint = generateLevels(table, 3, 3)[0].fingerprint;
    const auto hand = generateLevels(table, 3, 3);
    EXPECT_EQ(meta(hand[0])["moveLimit"], 17);
    EXPECT_EQ(meta(hand[0])["scoreTargets"], (std::vector<int>{500, 600, 700}));

    // A results file that is not a table is refused with its path.
    {
        std::ofstream bad(tmp / "bad.json");
        bad << "[1, 2]";
    }
    const auto refused = loadCalibration(tmp / "bad.json");
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("bad.json"), std::string::npos);
}

TEST(Calibrate, PlotIsAPngFile) {
    test::TempDir tmp;
    DesignTable table = bareDesign();
    auto levels = generateLevels(table, 3, 30);
    for (auto& l : levels) {
        CalibratedLevel c;
        c.level = l.plan.where.level;
        c.band = l.plan.band;
        c.low = table.bands.at(c.band).low;
        c.high = table.bands.at(c.band).high;
        c.winRate = (c.low + c.high) / 2;
        c.checkRate = c.level % 10 == 0 ? std::optional<double>(0.5) : std::nullopt;
        table.results.levels[c.level] = c;
        l.stats.calibrated = true;
    }
    const auto png = tmp / "plot.png";
    ASSERT_TRUE(drawWinRatePlot(table, levels, png).ok());
    std::ifstream in(png, std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_GT(std::filesystem::file_size(png), 5000u);
    EXPECT_FALSE(drawWinRatePlot(table, levels, tmp / "none" / "plot.png").ok());
}

}  // namespace
}  // namespace bonbon::levelgen
