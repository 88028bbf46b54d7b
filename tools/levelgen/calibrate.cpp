#include "tools/levelgen/calibrate.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/log.h"
#include "engine/level_meta.h"
#include "game/level_launch.h"
#include "leveldata/cc1_reader.h"
#include "tools/bot/bot_batch.h"
#include "tools/levelgen/heuristic.h"

namespace bonbon::levelgen {

double rateAtLimit(const std::vector<std::optional<int>>& doneAt, int limit) {
    if (doneAt.empty()) {
        return 0.0;
    }
    const auto done = std::count_if(doneAt.begin(), doneAt.end(),
                                    [&](const std::optional<int>& d) { return d && *d <= limit; });
    return static_cast<double>(done) / static_cast<double>(doneAt.size());
}

int limitForRate(const std::vector<std::optional<int>>& doneAt, double rate, int lo, int hi) {
    int best = hi;
    double bestGap = 2.0;
    for (int m = lo; m <= hi; ++m) {
        const double r = rateAtLimit(doneAt, m);
        if (r == 0.0) {
            continue;
        }
        const double gap = std::abs(r - rate);
        if (gap < bestGap - 1e-12) {
            best = m;
            bestGap = gap;
        }
    }
    return best;
}

namespace {

int roundDown(double v, int unit) {
    return std::max(unit, static_cast<int>(std::floor(v / unit)) * unit);
}

int roundNear(double v, int unit) {
    return std::max(unit, static_cast<int>(std::lround(v / unit)) * unit);
}

// The score below which a share `q` of the sorted scores lies.
double quantile(const std::vector<int>& sorted, double q) {
    const auto i =
        static_cast<std::size_t>(std::clamp(std::lround(q * static_cast<double>(sorted.size() - 1)),
                                            0l, static_cast<long>(sorted.size() - 1)));
    return sorted[i];
}

}  // namespace

int targetForRate(std::vector<int> scores, double rate, int unit) {
    if (scores.empty()) {
        return unit;
    }
    std::sort(scores.begin(), scores.end(), std::greater<>());
    const long n = static_cast<long>(scores.size());
    const long k = std::clamp(std::lround(rate * static_cast<double>(n)), 1l, n);
    return roundDown(scores[static_cast<std::size_t>(k - 1)], unit);
}

std::vector<int> starTargets(int first, std::vector<int> winningScores, int unit,
                             double secondMultiple, double thirdMultiple, double gap) {
    int second = 0;
    int third = 0;
    if (winningScores.empty()) {
        second = roundNear(first * secondMultiple, unit);
        third = roundNear(first * thirdMultiple, unit);
    } else {
        std::sort(winningScores.begin(), winningScores.end());
        second = roundNear(quantile(winningScores, 0.5), unit);
        third = roundNear(quantile(winningScores, kThirdStarQuantile), unit);
    }
    auto above = [&](int t) {
        return std::max(t + unit,
                        static_cast<int>(std::ceil(t * (1.0 + gap) / unit - 1e-9)) * unit);
    };
    second = std::max(second, above(first));
    third = std::max(third, above(second));
    return {first, second, third};
}

int goalFirstTarget(const std::vector<int>& winningScores, int unit) {
    if (winningScores.empty()) {
        return unit;
    }
    return roundDown(*std::min_element(winningScores.begin(), winningScores.end()), unit);
}

namespace {

enum class Goal { Score, Timed, Target };

// Seed streams of the rounds: round r uses streams 2r (the level) and 2r + 1 (the agent).
constexpr int kCheckStream = 1000;
constexpr int kSearchStream = 1100;
constexpr int kPaceStream = 1200;
// The seed stream of the probe run of a timed level.
constexpr int kProbeStream = 2000;
// A score target no run reaches.
constexpr int kOutOfReach = 1'000'000'000;

// The share of `scores` at or above `target`.
double rateAtTarget(const std::vector<int>& scores, int target) {
    if (scores.empty()) {
        return 0.0;
    }
    const auto won =
        std::count_if(scores.begin(), scores.end(), [&](int s) { return s >= target; });
    return static_cast<double>(won) / static_cast<double>(scores.size());
}

// One level under calibration.
struct Work {
    const BuiltLevel* built = nullptr;
    LevelMeta meta;  // the level as the game hands it out (a hard level with its extra moves)
    Goal goal = Goal::Score;
    std::string band;
    double low = 0, high = 1, mid = 0.5;
    int extra = 0;  // moves the game adds (hard levels)
    bool limitFixed = false;
    bool targetsFixed = false;
    int minLimit = 0, maxLimit = 0;  // move limits as played (with the extra moves)

    int limit = 0;                           // moves as played, or seconds for a timed level
    int first = 0;                           // first score target
    std::vector<std::optional<int>> doneAt;  // goal levels, first round
    int generous = 0;
    std::vector<int> scores;  // score levels: the first round's scores
    // Goal levels: the first round's winning scores, at the generous limit.
    std::vector<int> generousWinning;

    // The round that came nearest the middle of the band.
    bool haveBest = false;
    int bestLimit = 0, bestFirst = 0;
    double bestRate = 0;
    int bestWins = 0;
    std::vector<int> bestWinning;

    // What the check rounds found: the values known too easy and too hard (0: none yet). The
    // next value always lies between them, so the rounds close in on the band whatever the
    // first round's curve said.
    int easyAt = 0, hardAt = 0;

    int rounds = 0;
    int everWon = 0;
    int stuck = 0;
    bool done = false;
    std::optional<double> checkRate;
    int checkRuns = 0;
    std::optional<double> searchRate;
    int searchRuns = 0;
    std::vector<PaceResult> paces;
};

Goal goalOf(int gameMode) {
    if (gameMode == GameMode::ClassicMoves) {
        return Goal::Score;
    }
    return gameMode == GameMode::Classic ? Goal::Timed : Goal::Target;
}

// The level as the game hands it out: read back from its file's text and given the load
// rules (a hard level's extra moves).
Result<LevelMeta> readLevel(const BuiltLevel& l) {
    auto doc = parseLevelDocument(l.text);
    if (!doc) {
        return Error{doc.error()};
    }
    markLevelDocument(doc.value(), l.plan.where.manual ? kSrcManual : kSrcCc1, l.plan.where.hard);
    auto launched = LevelLaunch::document(doc.value(), l.plan.where.level);
    if (!launched) {
        return Error{launched.error()};
    }
    return std::move(launched.value().pristine);
}

Work prepare(const DesignTable& table, const BuiltLevel& l) {
    Work w;
    w.built = &l;
    auto meta = readLevel(l);
    if (meta) {
        w.meta = std::move(meta.value());
    } else {
        log::error("calibrate: level {0} does not read back: {1}", l.plan.where.level,
                   meta.error());
        w.done = true;
    }
    w.goal = goalOf(l.plan.gameMode);
    w.band = l.plan.band;
    const WinBand& b = table.bands.at(w.band);
    const double offset = table.episode(l.plan.where.episode)->bandOffset;
    w.low = std::max(kLowestWinRate, b.low - offset);
    w.high = std::max(w.low, b.high - offset);
    w.mid = (w.low + w.high) / 2;
    w.extra = l.plan.where.hard ? GameDelegate::kHardExtraMoves : 0;
    w.minLimit = kMinCalibratedMoves + w.extra;
    w.maxLimit = kMaxMoves + w.extra;
    if (auto it = table.tuned.find(l.plan.where.level); it != table.tuned.end()) {
        w.limitFixed = w.goal == Goal::Timed ? it->second.timeLimit.has_value()
                                             : it->second.moveLimit.has_value();
        w.targetsFixed = it->second.scoreTargets.has_value();
    }
    w.limit = w.goal == Goal::Timed ? w.meta.timeLimit : w.meta.moveLimit;
    w.first = w.meta.scoreTargets.empty() ? table.heuristic.roundTo : w.meta.scoreTargets[0];
    // A score or timed level with its target set by hand has nothing left to calibrate but
    // is still measured; so is a goal level with its moves set by hand.
    // A goal level's first round has the most moves a level may have, so the curve of runs
    // done against moves is known over the whole range.
    w.generous = w.goal == Goal::Target && !w.limitFixed ? std::max(w.limit, w.maxLimit) : w.limit;
    return w;
}

// The level as the next round plays it.
LevelMeta roundMeta(const Work& w, int round) {
    LevelMeta m = w.meta;
    if (w.goal == Goal::Timed) {
        m.timeLimit = w.limit;
    } else {
        m.moveLimit = round == 0 ? w.generous : w.limit;
    }
    if (w.goal != Goal::Target && !w.targetsFixed && !m.scoreTargets.empty()) {
        // The first round's target is out of reach: a won score level fires the specials left
        // on the board, and those points would hide what the moves scored.
        m.scoreTargets[0] = round == 0 ? kOutOfReach : w.first;
        for (std::size_t i = 1; i < m.scoreTargets.size(); ++i) {
            m.scoreTargets[i] = std::max(m.scoreTargets[i], m.scoreTargets[i - 1] + 1);
        }
    }
    return m;
}

std::string movesText(const std::vector<PlayMove>& moves) {
    std::string s;
    for (const auto& m : moves) {
        s += (s.empty() ? "" : ";") + m.text;
    }
    return s;
}

class Calibration {
  public:
    Calibration(const DesignTable& table, const CalibrateOptions& options)
        : table_(table), options_(options) {
        agent_ = bot::agentKindNamed(table.calibration.agent).value_or(bot::AgentKind::Greedy);
        checkAgent_ =
            bot::agentKindNamed(table.calibration.checkAgent).value_or(bot::AgentKind::Mcts);
        searchAgent_ = bot::agentKindNamed(table.calibration.searchAgent);
        runs_ = table.calibration.runs;
        unit_ = table.heuristic.roundTo;
    }

    std::vector<CalibratedLevel> run(const std::vector<BuiltLevel>& levels);

  private:
    struct Played {
        std::vector<bot::BotJob> jobs;
        std::vector<bot::RunResult> results;
    };
    // Plays `runs` runs of each level of `batch` with the round's seeds and values.
    Played play(const std::vector<Work*>& batch, int round, bot::AgentKind agent, int runs,
                int stream, std::optional<double> think = std::nullopt);
    void probeTimed(std::vector<Work>& work);
    void firstRound(std::vector<Work>& work);
    void checkRound(std::vector<Work>& work, int round);
    void adjust(Work& w, double rate) const;
    // The win rate of `agent` on every `every`-th calibrated level, at the calibrated values.
    void sampleCheck(std::vector<Work>& work, bot::AgentKind agent, int runs, int every, int stream,
                     std::optional<double> Work::*rate, int Work::*played);
    // Every calibrated timed level at each of the table's paces.
    void paceCheck(std::vector<Work>& work);
    CalibratedLevel result(const Work& w) const;

    const DesignTable& table_;
    const CalibrateOptions& options_;
    bot::AgentKind agent_;
    bot::AgentKind checkAgent_;
    std::optional<bot::AgentKind> searchAgent_;
    int runs_ = 0;
    int unit_ = 100;
    std::vector<LevelMeta> metas_;  // the levels of the round being played
};

Calibration::Played Calibration::play(const std::vector<Work*>& batch, int round,
                                      bot::AgentKind agent, int runs, int stream,
                                      std::optional<double> think) {
    Played p;
    metas_.clear();
    metas_.reserve(batch.size());
    for (const Work* w : batch) {
        metas_.push_back(roundMeta(*w, round));
    }
    const auto base = static_cast<std::uint32_t>(table_.calibration.seed);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const int level = batch[i]->built->plan.where.level;
        for (int run = 0; run < runs; ++run) {
            bot::BotJob job;
            job.meta = &metas_[i];
            job.options.agent = agent;
            job.options.asLevel = level;
            job.options.seed = bot::runSeed(base, level, run, stream);
            job.options.agentSeed = bot::runSeed(base, level, run, stream + 1);
            job.options.thinkSeconds = think.value_or(table_.calibration.thinkSeconds);
            p.jobs.push_back(job);
        }
    }
    p.results = bot::runJobs(p.jobs, options_.threads);
    for (std::size_t k = 0; k < p.results.size(); ++k) {
        const bot::RunResult& r = p.results[k];
        Work& w = *batch[k / static_cast<std::size_t>(runs)];
        if (!r.built || r.stuck) {
            ++w.stuck;
            if (options_.onStuck) {
                options_.onStuck(w.built->plan.where.level, p.jobs[k].options.seed,
                                 movesText(r.moves));
            }
        }
        w.everWon += r.won ? 1 : 0;
        if (options_.cpuSeconds != nullptr) {
            *options_.cpuSeconds += r.cpuMs / 1000.0;
        }
    }
    return p;
}

// A timed level is calibrated only if the bot's runs of it end: when the time pieces its
// removals bring back give more time than the bot spends thinking, a run goes past the moves
// it may take and is cut. One quick run of the random agent tells.
void Calibration::probeTimed(std::vector<Work>& work) {
    std::vector<Work*> timed;
    std::vector<LevelMeta> metas;
    for (Work& w : work) {
        if (!w.done && w.goal == Goal::Timed) {
            timed.push_back(&w);
        }
    }
    metas.reserve(timed.size());
    std::vector<bot::BotJob> jobs;
    for (const Work* w : timed) {
        metas.push_back(roundMeta(*w, 0));
        bot::BotJob job;
        job.meta = &metas.back();
        job.options.agent = bot::AgentKind::Random;
        job.options.asLevel = w->built->plan.where.level;
        const auto base = static_cast<std::uint32_t>(table_.calibration.seed);
        job.options.seed = bot::runSeed(base, job.options.asLevel, 0, kProbeStream);
        job.options.agentSeed = bot::runSeed(base, job.options.asLevel, 0, kProbeStream + 1);
        job.options.thinkSeconds = table_.calibration.thinkSeconds;
        jobs.push_back(job);
    }
    const auto results = bot::runJobs(jobs, options_.threads);
    for (std::size_t i = 0; i < timed.size(); ++i) {
        if (results[i].stuck || !results[i].built) {
            timed[i]->done = true;
            if (options_.onSkipped) {
                options_.onSkipped(timed[i]->built->plan.where.level,
                                   fmt::format("timed level left uncalibrated: a bot run is cut "
                                               "({0})",
                                               results[i].stuckWhy));
            }
        }
    }
}

// The generous round: goal levels learn when each run completes its goal, score levels what
// each run scores (before any bonus), and both read off their values.
void Calibration::firstRound(std::vector<Work>& work) {
    std::vector<Work*> batch;
    for (Work& w : work) {
        if (!w.done) {
            batch.push_back(&w);
        }
    }
    const Played p = play(batch, 0, agent_, runs_, 0);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Work& w = *batch[i];
        ++w.rounds;
        if (w.goal == Goal::Timed && w.stuck > 0) {
            // The calibration agent's runs do not end where the quick probe's did.
            w.done = true;
            if (options_.onSkipped) {
                options_.onSkipped(w.built->plan.where.level,
                                   fmt::format("timed level left uncalibrated: {0} of the bot's "
                                               "runs are cut",
                                               w.stuck));
            }
            continue;
        }
        for (int run = 0; run < runs_; ++run) {
            const std::size_t k =
                i * static_cast<std::size_t>(runs_) + static_cast<std::size_t>(run);
            const bot::RunResult& r = p.results[k];
            if (w.goal == Goal::Target) {
                w.doneAt.push_back(r.won ? std::optional<int>(r.wonAtMove) : std::nullopt);
                if (r.won) {
                    w.generousWinning.push_back(r.score);
                }
            } else {
                w.scores.push_back(r.score);
            }
        }
        if (w.goal == Goal::Target && !w.limitFixed) {
            w.limit = limitForRate(w.doneAt, w.mid, w.minLimit, w.generous);
        } else if (w.goal != Goal::Target && !w.targetsFixed) {
            w.first = targetForRate(w.scores, w.mid, unit_);
        }
    }
}

// Moves the values towards the band after a round that measured `rate`: the first round's
// curve shifted by how far this round fell from it, kept strictly between the values known
// too easy and too hard (their middle when the curve points outside).
void Calibration::adjust(Work& w, double rate) const {
    const bool tooEasy = rate > w.high;
    const bool moves = w.goal == Goal::Target;
    if (moves ? w.limitFixed : w.targetsFixed) {
        w.done = true;
        return;
    }
    int& now = moves ? w.limit : w.first;
    // Fewer moves or a higher target make a level harder.
    (tooEasy ? w.easyAt : w.hardAt) = now;
    const int step = moves ? 1 : unit_;
    int next = 0;
    if (moves) {
        const double shifted = std::clamp(w.mid + rateAtLimit(w.doneAt, now) - rate, 0.0, 1.0);
        next = limitForRate(w.doneAt, shifted, w.minLimit, w.generous);
    } else {
        const double shifted = std::clamp(w.mid + rateAtTarget(w.scores, now) - rate, 0.0, 1.0);
        next = targetForRate(w.scores, shifted, unit_);
    }
    // Harder is fewer moves (below easyAt, above hardAt) or a higher target (the reverse).
    const int harder = moves ? -1 : 1;
    auto between = [&](int v) {
        const bool pastEasy = w.easyAt == 0 || (v - w.easyAt) * harder > 0;
        const bool pastHard = w.hardAt == 0 || (w.hardAt - v) * harder > 0;
        return pastEasy && pastHard;
    };
    if (!between(next) || next == now) {
        if (w.easyAt != 0 && w.hardAt != 0) {
            next = (w.easyAt + w.hardAt) / 2 / step * step;
        } else {
            // One side known: a step past it, larger the farther the rate fell from the band.
            const double off = tooEasy ? rate - w.high : w.low - rate;
            const int by = std::max(1, static_cast<int>(std::lround(off * 10))) * step;
            next = now + (tooEasy ? harder : -harder) *
                             (moves ? by : std::max(by, now / 10 / step * step));
        }
    }
    next = moves ? std::clamp(next, w.minLimit, w.maxLimit) : std::max(unit_, next);
    if (next == now || !between(next)) {
        w.done = true;  // no value left between the two: as near as it gets
        return;
    }
    now = next;
}

// A round of fresh seeds at the current values: measured, kept if nearest the middle yet (a
// round with a win before any without), and adjusted while outside the band.
void Calibration::checkRound(std::vector<Work>& work, int round) {
    std::vector<Work*> batch;
    for (Work& w : work) {
        if (!w.done) {
            batch.push_back(&w);
        }
    }
    if (batch.empty()) {
        return;
    }
    const Played p = play(batch, round, agent_, runs_, 2 * round);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Work& w = *batch[i];
        ++w.rounds;
        int wins = 0;
        std::vector<int> winning;
        for (int run = 0; run < runs_; ++run) {
            const bot::RunResult& r =
                p.results[i * static_cast<std::size_t>(runs_) + static_cast<std::size_t>(run)];
            if (r.won) {
                ++wins;
                winning.push_back(r.score);
            }
        }
        const double rate = static_cast<double>(wins) / runs_;
        // A round the bot won at all beats one it never won, however near the middle.
        const bool nearer = std::abs(rate - w.mid) < std::abs(w.bestRate - w.mid) - 1e-12;
        if (!w.haveBest || (wins > 0 && w.bestWins == 0) ||
            ((wins > 0) == (w.bestWins > 0) && nearer)) {
            w.haveBest = true;
            w.bestLimit = w.limit;
            w.bestFirst = w.first;
            w.bestRate = rate;
            w.bestWins = wins;
            w.bestWinning = winning;
        }
        if (rate >= w.low - 1e-9 && rate <= w.high + 1e-9) {
            w.done = true;
        } else {
            adjust(w, rate);
        }
    }
}

void Calibration::sampleCheck(std::vector<Work>& work, bot::AgentKind agent, int runs, int every,
                              int stream, std::optional<double> Work::*rate, int Work::*played) {
    std::vector<Work*> batch;
    for (Work& w : work) {
        if (w.haveBest && w.built->plan.where.level % every == 0) {
            w.limit = w.bestLimit;
            w.first = w.bestFirst;
            batch.push_back(&w);
        }
    }
    if (batch.empty() || runs < 1) {
        return;
    }
    const Played p = play(batch, 1, agent, runs, stream);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        int wins = 0;
        for (int run = 0; run < runs; ++run) {
            wins +=
                p.results[i * static_cast<std::size_t>(runs) + static_cast<std::size_t>(run)].won
                    ? 1
                    : 0;
        }
        batch[i]->*rate = static_cast<double>(wins) / runs;
        batch[i]->*played = runs;
    }
}

void Calibration::paceCheck(std::vector<Work>& work) {
    std::vector<Work*> batch;
    for (Work& w : work) {
        if (w.haveBest && w.goal == Goal::Timed) {
            w.limit = w.bestLimit;
            w.first = w.bestFirst;
            batch.push_back(&w);
        }
    }
    const int runs = table_.calibration.paceRuns;
    if (batch.empty() || runs < 1) {
        return;
    }
    std::vector<bot::AgentKind> agents{agent_};
    if (checkAgent_ != agent_) {
        agents.push_back(checkAgent_);
    }
    int stream = kPaceStream;
    for (const bot::AgentKind agent : agents) {
        for (const double seconds : table_.calibration.paces) {
            const Played p = play(batch, 1, agent, runs, stream, seconds);
            stream += 2;
            for (std::size_t i = 0; i < batch.size(); ++i) {
                PaceResult r;
                r.agent = std::string(bot::agentKindName(agent));
                r.seconds = seconds;
                r.runs = runs;
                for (int run = 0; run < runs; ++run) {
                    const bot::RunResult& x = p.results[i * static_cast<std::size_t>(runs) +
                                                        static_cast<std::size_t>(run)];
                    r.wins += x.won ? 1 : 0;
                    r.cut += x.stuck ? 1 : 0;
                    r.mostMoves = std::max(r.mostMoves, static_cast<int>(x.moves.size()));
                }
                batch[i]->paces.push_back(r);
            }
        }
    }
}

CalibratedLevel Calibration::result(const Work& w) const {
    CalibratedLevel c;
    const LevelPlan& plan = w.built->plan;
    c.level = plan.where.level;
    c.band = w.band;
    c.low = w.low;
    c.high = w.high;
    c.fingerprint = w.built->fingerprint;
    // A goal level the bot won only with the generous moves keeps those: a level it never
    // wins at its limit would be no level at all.
    const bool generousOnly =
        w.goal == Goal::Target && !w.limitFixed && w.bestWins == 0 && !w.generousWinning.empty();
    const int limit = generousOnly ? w.generous : w.haveBest ? w.bestLimit : w.limit;
    const int first = w.haveBest ? w.bestFirst : w.first;
    const std::vector<int>& winning = generousOnly ? w.generousWinning : w.bestWinning;
    if (w.goal == Goal::Timed) {
        c.timeLimit = limit;
    } else {
        c.moveLimit = limit - w.extra;
    }
    const HeuristicDesign& h = table_.heuristic;
    if (w.targetsFixed) {
        c.scoreTargets = w.built->stats.scoreTargets;
    } else if (w.goal == Goal::Target) {
        c.scoreTargets = starTargets(goalFirstTarget(winning, unit_), winning, unit_, h.secondStar,
                                     h.thirdStar, h.starGap);
    } else {
        c.scoreTargets = starTargets(first, winning, unit_, h.secondStar, h.thirdStar, h.starGap);
    }
    c.wins = generousOnly ? static_cast<int>(winning.size()) : w.bestWins;
    c.winRate = generousOnly ? static_cast<double>(c.wins) / runs_ : w.bestRate;
    c.runs = runs_;
    c.rounds = w.rounds;
    c.everWon = w.everWon;
    c.stuck = w.stuck;
    c.checkRate = w.checkRate;
    c.checkRuns = w.checkRuns;
    c.searchRate = w.searchRate;
    c.searchRuns = w.searchRuns;
    c.paces = w.paces;
    return c;
}

std::vector<CalibratedLevel> Calibration::run(const std::vector<BuiltLevel>& levels) {
    std::vector<Work> work;
    work.reserve(levels.size());
    for (const auto& l : levels) {
        work.push_back(prepare(table_, l));
    }
    probeTimed(work);
    firstRound(work);
    for (int round = 1; round < std::max(2, table_.calibration.maxRounds); ++round) {
        checkRound(work, round);
    }
    if (options_.check) {
        const CalibrationDesign& d = table_.calibration;
        sampleCheck(work, checkAgent_, d.checkRuns, d.checkEvery, kCheckStream, &Work::checkRate,
                    &Work::checkRuns);
        if (searchAgent_) {
            sampleCheck(work, *searchAgent_, d.searchRuns, d.searchEvery, kSearchStream,
                        &Work::searchRate, &Work::searchRuns);
        }
    }
    paceCheck(work);
    std::vector<CalibratedLevel> out;
    for (const Work& w : work) {
        if (w.haveBest) {
            out.push_back(result(w));
        }
    }
    return out;
}

}  // namespace

std::vector<CalibratedLevel> calibrateLevels(const DesignTable& table,
                                             const std::vector<BuiltLevel>& levels,
                                             const CalibrateOptions& options) {
    Calibration c(table, options);
    return c.run(levels);
}

}  // namespace bonbon::levelgen
