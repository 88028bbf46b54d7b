// A level being played by the bot, kept as what rebuilds it: the description, the three
// seeds, the boosters and the moves played so far. The rules' state holds coroutines and
// pieces that point at cells, so the bot does not copy it: a look-ahead re-plays the moves
// on a fresh headless level with the instant presenter, which reaches the same board, and
// then reseeds that copy's generators from the agent's own source so that whatever it
// simulates next never sees the real refills.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "apps/lab/level_player.h"

namespace bonbon::bot {

// The seeds of one run: the level player's platform source (from which the level draws its
// generators' seeds when it starts).
struct RunSeeds {
    std::uint32_t platform = 1;
};

// Seeds a look-ahead copy gets before it simulates anything.
struct ForkSeeds {
    std::uint32_t candy = 0;
    std::uint32_t other = 0;
    std::uint32_t platform = 0;
};

class LevelFork {
  public:
    LevelFork(const LevelMeta& meta, RunSeeds seeds, int asLevel,
              std::array<bool, SpecKindCount> specs, PresenterTiming timing);

    // A new level at the start of play (settled, first calm board); null when the board cannot
    // be built.
    std::unique_ptr<lab::LevelPlayer> start();
    // A copy of the level after the moves played so far, its generators reseeded: the fork's
    // own scratch level, valid until the next call; null when the board cannot be built.
    lab::LevelPlayer* fork(const ForkSeeds& reseed);
    // Records a move the real level took.
    void record(const lab::PlayMove& m) { history_.push_back(m); }
    const std::vector<lab::PlayMove>& history() const { return history_; }
    // Moves re-played for look-aheads so far (the cost of not copying).
    long replayedMoves() const { return replayed_; }

  private:
    LevelMeta meta_;  // each fork starts from this copy, owned here (one per thread)
    RunSeeds seeds_;
    int asLevel_;
    std::array<bool, SpecKindCount> specs_;
    PresenterTiming timing_;
    std::vector<lab::PlayMove> history_;
    long replayed_ = 0;
    std::unique_ptr<lab::LevelPlayer> scratch_;
};

}  // namespace bonbon::bot
