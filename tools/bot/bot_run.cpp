/*
 * Plays one level from its seed until it ends or is cut, and derives the seeds for such runs. Each
 * pass of the loop checks for an end, lets the clock run on timed levels, asks the agent for one
 * of the legal swaps, plays it on the real level and settles it. The move is then recorded in the
 * fork, so that the next look-ahead copies the new board. A cut leaves the loop for the same
 * summary as a normal end, so a stuck run still reports its score, frames and hash.
 */
#include "tools/bot/bot_run.h"
#include "level/state_hash.h"

#include <fmt/format.h>

#include <time.h>

#include <chrono>

namespace bonbon::bot {

namespace {

// Each step can be undone modulo 2^64, so two different inputs never give the same output.
std::uint64_t splitmix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Seeds `play --seed` can take (it reads a non-negative int).
constexpr std::uint32_t kSeedMask = 0x7FFFFFFFu;

// Milliseconds of processor time the calling thread has used.
double threadCpuMs() {
    timespec t{};
    // The value only has meaning as a difference between two calls on the same thread.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

std::uint32_t runSeed(std::uint32_t base, int level, int run, int stream) {
    // Mixing between the xors makes the order of the numbers count: a plain xor of level 2, run 3
    // and of level 3, run 2 would give 1 for both.
    std::uint64_t h = splitmix(base);
    h = splitmix(h ^ static_cast<std::uint64_t>(level));
    h = splitmix(h ^ static_cast<std::uint64_t>(run));
    h = splitmix(h ^ static_cast<std::uint64_t>(stream));
    return static_cast<std::uint32_t>(h) & kSeedMask;
}

RunResult playRun(const LevelMeta& meta, const RunOptions& options) {
    RunResult out;
    const auto started = std::chrono::steady_clock::now();
    const double cpuStarted = threadCpuMs();
    // The player is started on a pointer to the fork's own description, so the fork is declared
    // first and destroyed last.
    LevelFork fork(meta, RunSeeds{options.seed}, options.asLevel, options.specs,
                   PresenterTiming::Instant);
    auto player = fork.start();
    if (!player) {
        out.result = "NoBoard";
        return out;
    }
    out.built = true;
    auto agent = makeAgent(options.agent, options.agentSeed, options.budget);
    LevelContext& ctx = player->ctx();
    out.thinkFrames = meta.gameMode == GameMode::Classic ? thinkFrames(options.thinkSeconds) : 0;
    int refusals = 0;
    auto cut = [&](std::string why) {
        out.stuck = true;
        out.stuckWhy = std::move(why);
    };
    while (!out.stuck) {
        if (player->over()) {
            break;
        }
        if (player->stuck()) {
            cut(fmt::format("waits in state {0}, which has no object", levelStateName(ctx.state)));
            break;
        }
        if (ctx.state != LevelStateID::Idle) {
            cut(fmt::format("not idle after a move (state {0})", levelStateName(ctx.state)));
            break;
        }
        // Thinking comes first, so the moves cap and the end of the moves list in `play` both
        // follow a last think.
        if (out.thinkFrames > 0) {
            player->think(out.thinkFrames);
            if (!player->settle()) {
                cut(fmt::format("the level did not settle within {0} frames after thinking",
                                kSettleFrameCap));
                break;
            }
            if (ctx.state != LevelStateID::Idle) {
                // The checks at the top of the loop then end the run, or cut it if the level is
                // not over.
                continue;  // the clock ran out meanwhile
            }
        }
        if (static_cast<int>(out.moves.size()) >= options.maxMoves) {
            cut(fmt::format("still going after {0} moves", options.maxMoves));
            break;
        }
        const auto legal = legalSwaps(player->logic);
        if (legal.empty()) {
            cut("an idle board without a swap");
            break;
        }
        const PlayMove move = agent->choose(ctx, legal, fork);
        // Read before the move, as the bonus phase may change the count before settle returns.
        // With 11 moves counted here, a win is reported at move 12.
        const int countBefore = ctx.moveCount;
        const bool accepted = player->play(move);
        const bool settled = player->settle();
        if (out.wonAtMove == 0 && ctx.overCode == OverCode::Win) {
            out.wonAtMove = countBefore + 1;
        }
        // Every move goes into the list, as `play --moves` replays refused ones too.
        out.moves.push_back(move);
        fork.record(move);
        if (!settled) {
            cut(fmt::format("move {0} ({1}) did not settle within {2} frames", out.moves.size(),
                            move.text, kSettleFrameCap));
            break;
        }
        // An accepted swap resets the count, so only an unbroken row of refusals cuts the run.
        refusals = accepted ? 0 : refusals + 1;
        if (refusals >= kMaxRefusals) {
            cut(fmt::format("{0} swaps the board offered were refused in a row", refusals));
            break;
        }
    }
    // Taken from the end code alone, so a winning move that fails to settle can leave both `won`
    // and `stuck` set.
    out.won = ctx.overCode == OverCode::Win;
    out.result = ctx.state == LevelStateID::Idle || !player->over()
                     ? std::string(levelStateName(ctx.state))
                     : std::string(overCodeName(ctx.overCode));
    out.score = ctx.score;
    out.stars = player->logic.getStar();
    out.movesLeft = movesLeft(ctx);
    out.frames = player->frames;
    out.simulatedMoves = agent->simulatedMoves();
    out.copies = fork.copies();
    out.hash = stateHash(ctx);
    out.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                 .count();
    out.cpuMs = threadCpuMs() - cpuStarted;
    return out;
}

}  // namespace bonbon::bot
