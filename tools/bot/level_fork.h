// A level being played by the bot and the copies its agents look ahead on. The real level is
// copied as it waits for the player (a `LevelSnapshot`, taken once per move) into a scratch
// level of the same description, whose generators are then reseeded from the agent's own
// source, so that whatever a copy simulates never sees the real refills.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "level/level_snapshot.h"
#include "view/headless/level_player.h"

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

    // The real level at the start of play (settled, first calm board); null when the board
    // cannot be built. The fork copies this level from then on: it must outlive the copies.
    std::unique_ptr<LevelPlayer> start();
    // Copies `real` from now on: a level started elsewhere (a person's game in the terminal)
    // from this fork's description. It must outlive the copies.
    void adopt(LevelPlayer& real);
    // Copies the level controller `real` from now on (a level played through the game's
    // screens). It must outlive the copies.
    void adopt(LevelLogic& real);
    // A copy of the real level as it is now, its generators reseeded: the fork's own scratch
    // level, valid until the next call; null when there is no real level or it cannot be
    // copied now (it is not waiting for the player; the reason is logged once). With
    // `stopAtOutcome` the copy settles only up to its level's outcome.
    LevelPlayer* fork(const ForkSeeds& reseed, bool stopAtOutcome = false);
    // Records a move the real level took.
    void record(const PlayMove& m);
    const std::vector<PlayMove>& history() const { return history_; }
    // Copies made so far.
    long copies() const { return copies_; }

  private:
    std::unique_ptr<LevelPlayer> newPlayer(LevelMeta* meta);

    // The real level's description and the copies' (the spawn pools change in play), owned
    // here (one fork per thread).
    LevelMeta meta_;
    LevelMeta scratchMeta_;
    RunSeeds seeds_;
    int asLevel_;
    std::array<bool, SpecKindCount> specs_;
    PresenterTiming timing_;
    std::vector<PlayMove> history_;
    LevelPlayer* real_ = nullptr;
    LevelLogic* realLogic_ = nullptr;
    std::unique_ptr<LevelPlayer> scratch_;
    std::optional<LevelSnapshot> snapshot_;  // of the real level since the last move
    bool refused_ = false;                   // the real level could not be copied this move
    long copies_ = 0;
};

}  // namespace bonbon::bot
