/*
 * Hands out look-ahead copies of a level in play, which it points to but does not own. The first
 * copy after a move takes a snapshot; later ones restore it into a single reused scratch player.
 * Each real move must be recorded, since that is what drops the old snapshot.
 */
#include "tools/bot/level_fork.h"

#include "base/log.h"

namespace bonbon::bot {

LevelFork::LevelFork(const LevelMeta& meta, RunSeeds seeds, int asLevel,
                     std::array<bool, SpecKindCount> specs, PresenterTiming timing)
    : meta_(meta),
      scratchMeta_(meta),
      seeds_(seeds),
      asLevel_(asLevel),
      specs_(specs),
      timing_(timing) {}

std::unique_ptr<LevelPlayer> LevelFork::newPlayer(LevelMeta* meta) {
    auto player = std::make_unique<LevelPlayer>(timing_, seeds_.platform, asLevel_);
    if (!player->start(meta, specs_)) {
        return nullptr;
    }
    player->settle();
    return player;
}

std::unique_ptr<LevelPlayer> LevelFork::start() {
    auto player = newPlayer(&meta_);
    real_ = player.get();
    realLogic_ = player ? &player->logic : nullptr;
    history_.clear();
    snapshot_.reset();
    refused_ = false;
    return player;
}

void LevelFork::adopt(LevelPlayer& real) {
    real_ = &real;
    realLogic_ = &real.logic;
    history_.clear();
    snapshot_.reset();
    refused_ = false;
}

void LevelFork::adopt(LevelLogic& real) {
    real_ = nullptr;
    realLogic_ = &real;
    history_.clear();
    snapshot_.reset();
    refused_ = false;
}

void LevelFork::record(const PlayMove& m) {
    history_.push_back(m);
    snapshot_.reset();
    refused_ = false;
}

LevelPlayer* LevelFork::fork(const ForkSeeds& reseed, bool stopAtOutcome) {
    if (realLogic_ == nullptr || refused_) {
        // After a failed snapshot, further calls stop here until the next move is recorded or
        // another level is taken on.
        return nullptr;
    }
    if (!snapshot_) {
        auto taken = LevelSnapshot::take(*realLogic_);
        if (!taken) {
            log::error("{0}", taken.error());
            refused_ = true;
            return nullptr;
        }
        snapshot_ = std::move(taken.value());
    }
    if (!scratch_) {
        // Built on first use, so an agent that never looks ahead does not pay for a second level.
        scratch_ = newPlayer(&scratchMeta_);
        if (!scratch_) {
            return nullptr;
        }
    }
    if (Status s = snapshot_->restoreInto(scratch_->logic); !s) {
        log::error("{0}", s.error());
        return nullptr;
    }
    // The snapshot covers only the logic; these counters sit on the player and are carried over by
    // hand, or zeroed when only a controller was adopted.
    if (real_ != nullptr) {
        scratch_->dele.overs = real_->dele.overs;
        scratch_->dele.propsUsed = real_->dele.propsUsed;
        scratch_->frames = real_->frames;
    } else {
        scratch_->dele.overs.clear();
        scratch_->dele.propsUsed = 0;
        scratch_->frames = 0;
    }
    // Reseeding follows the restore, so nothing the restore writes can replace the agent's seeds.
    scratch_->ctx().randCandy.setSeed(reseed.candy);
    scratch_->ctx().randOther.setSeed(reseed.other);
    scratch_->random.seed(reseed.platform);
    // Set on every call, because the reused scratch player would otherwise keep the previous
    // caller's choice.
    scratch_->stopAtOutcome = stopAtOutcome;
    ++copies_;
    return scratch_.get();
}

}  // namespace bonbon::bot
