/*
 * Keeps the music and effects state in plain fields and passes each change on to the bank if there
 * is one, so the getters and the listener work the same without audio. The field is set first,
 * then the bank is called, then the listener hears of a started track or effect.
 */
#include "view/sound_manager.h"

#include <fmt/format.h>

#include "sound/sound_bank.h"

namespace bonbon {

namespace {
constexpr std::string_view kMapTrack = "bgmMap";
}  // namespace

SoundManager* SoundManager::shared = nullptr;

SoundManager::SoundManager(SoundBank* bank, PlatformRandom& cosmetic)
    : bank_(bank), cosmetic_(&cosmetic) {}

void SoundManager::init() {
    // The pointer does not own the manager, so this object must outlive its use; a later call on
    // another manager replaces it.
    shared = this;
}

void SoundManager::tell(std::string_view kind, std::string_view name) const {
    if (listener) {
        listener(kind, name);
    }
}

void SoundManager::enableBgm(bool v) {
    bgmOn_ = v;
    if (bank_ != nullptr) {
        bank_->setMusicMuted(!v);
    }
}

void SoundManager::enableSound(bool v) {
    soundOn_ = v;
    if (bank_ != nullptr) {
        bank_->setEffectsMuted(!v);
    }
}

void SoundManager::playMapBgm() {
    bgm_ = std::string(kMapTrack);
    if (bank_ != nullptr) {
        bank_->playMusic(bgm_);
    }
    tell("music", bgm_);
}

void SoundManager::playLevelBgm() {
    // Clears the old name and stops the old track before the new one is drawn; a draw of 1 gives
    // "bgmLevel[1]".
    stopBgm();
    bgm_ = fmt::format("bgmLevel[{0}]", cosmetic_->range(0, LevelTrackCount));
    if (bank_ != nullptr) {
        bank_->playMusic(bgm_);
    }
    tell("music", bgm_);
}

void SoundManager::stopBgm() {
    bgm_.clear();
    if (bank_ != nullptr) {
        bank_->stopMusic();
    }
}

void SoundManager::pauseBgm() {
    bgmPaused_ = true;
    if (bank_ != nullptr) {
        bank_->pauseMusic(true);
    }
}

void SoundManager::unPauseBgm() {
    bgmPaused_ = false;
    if (bank_ != nullptr) {
        bank_->pauseMusic(false);
    }
}

void SoundManager::playFx(std::string_view clip) {
    // An effect asked for while switched off or paused is dropped, not queued for later; pauseBgm
    // alone does not block it.
    if (!soundOn_ || paused_) {
        return;
    }
    if (bank_ != nullptr) {
        bank_->play(clip);
    }
    tell("sound", clip);
}

void SoundManager::pause() {
    paused_ = true;
    if (bank_ != nullptr) {
        bank_->pauseAll();
    }
}

void SoundManager::unPause() {
    paused_ = false;
    if (bank_ != nullptr) {
        bank_->resumeAll();
    }
}

}  // namespace bonbon
