// One bot run: a level played headless with the instant presenter from a seed until it ends,
// an agent choosing every move. On a timed level the bot thinks before each move as a player
// does, so the clock runs between moves. A run that cannot go on is cut and reported as stuck.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bot/agent.h"

namespace bonbon::bot {

// Moves a run may take before it is cut (no level of the game needs this many).
constexpr int kMaxRunMoves = 1000;
// Swaps in a row the level may refuse before the run is cut.
constexpr int kMaxRefusals = 3;
// Seconds a player thinks before each move of a timed level, the clock running. A bot that
// moved at once would win back more time with its time pieces than its moves take, and a
// timed level would never end. Measured on the catalogue's timed levels: at 3 s the big
// four-colour boards (levels 231 and 468) still won back about as much as each move took and
// ran past 1000 moves; at 5 s, a casual player's pace, every timed level ends.
constexpr double kThinkSeconds = 5.0;
struct RunOptions {
    AgentKind agent = AgentKind::Greedy;
    int budget = kDefaultBudget;
    std::array<bool, SpecKindCount> specs{};
    int asLevel = kFileLevelNo;
    std::uint32_t seed = 1;               // the level's platform source (as `play --seed`)
    std::uint32_t agentSeed = 1;          // the agent's own source
    double thinkSeconds = kThinkSeconds;  // before each move of a timed level
    int maxMoves = kMaxRunMoves;
};

struct RunResult {
    bool built = false;
    bool won = false;
    bool stuck = false;
    std::string stuckWhy;
    std::string result;  // the end code's name, or the state's when cut
    int score = 0;
    int stars = 0;
    int movesLeft = 0;
    // The counted move that won the level (its goal complete), before the bonus phase spent
    // the moves left; 0 when not won.
    int wonAtMove = 0;
    long frames = 0;          // engine ticks of the real level
    long simulatedMoves = 0;  // look-ahead moves of the agent
    long copies = 0;          // look-ahead copies of the level made
    int thinkFrames = 0;      // idle frames before each move (0 unless timed), as `play --think`
    std::vector<PlayMove> moves;
    std::string hash;
    double ms = 0.0;     // wall time of the run
    double cpuMs = 0.0;  // processor time of the run's thread (less than `ms` on a busy machine)
};

RunResult playRun(const LevelMeta& meta, const RunOptions& options);

// The seeds of run `run` of `level` under the base seed: independent of the order runs are
// done in.
std::uint32_t runSeed(std::uint32_t base, int level, int run, int stream);

}  // namespace bonbon::bot
