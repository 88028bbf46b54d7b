#include "tools/bot/level_fork.h"

namespace bonbon::bot {

LevelFork::LevelFork(const LevelMeta& meta, RunSeeds seeds, int asLevel,
                     std::array<bool, SpecKindCount> specs, PresenterTiming timing)
    : meta_(meta), seeds_(seeds), asLevel_(asLevel), specs_(specs), timing_(timing) {}

std::unique_ptr<lab::LevelPlayer> LevelFork::start() {
    auto player = std::make_unique<lab::LevelPlayer>(timing_, seeds_.platform, asLevel_);
    if (!player->start(&meta_, specs_)) {
        return nullptr;
    }
    player->settle();
    return player;
}

// Re-plays the recorded moves (each one was taken by the real level, so each is taken
// again: the copy is deterministic), then reseeds the generators.
lab::LevelPlayer* LevelFork::fork(const ForkSeeds& reseed) {
    scratch_ = start();
    lab::LevelPlayer* player = scratch_.get();
    if (player == nullptr) {
        return nullptr;
    }
    for (const lab::PlayMove& m : history_) {
        if (player->ctx().state != LevelStateID::Idle) {
            break;
        }
        player->play(m);
        player->settle();
        ++replayed_;
    }
    player->ctx().randCandy.setSeed(reseed.candy);
    player->ctx().randOther.setSeed(reseed.other);
    player->random.seed(reseed.platform);
    return player;
}

}  // namespace bonbon::bot
