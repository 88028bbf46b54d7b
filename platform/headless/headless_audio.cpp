/*
 * Hands out sound ids and keeps the set of those still held, while plays become entries in a list.
 * Mute and pause are tested at the moment of the play, so a play dropped then is not recorded
 * later.
 */
#include "platform/headless/headless_audio.h"

#include <filesystem>

namespace bonbon {

Result<SoundId> HeadlessAudio::loadSound(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return Error{"sound file " + path + " not found"};
    }
    held_.insert(next_);
    return next_++;
}

SoundId HeadlessAudio::addSound(const PcmSound&) {
    held_.insert(next_);
    return next_++;
}

void HeadlessAudio::removeSound(SoundId sound) {
    held_.erase(sound);
    if (music_ == sound) {
        music_ = 0;
    }
}

void HeadlessAudio::playMusic(SoundId sound) {
    // Set even when muted or paused: music() tells what is selected, played() what would have
    // started.
    music_ = sound;
    if (!muted(kMusicSource) && !paused_) {
        played_.push_back({kMusicSource, sound});
    }
}

void HeadlessAudio::playOneShot(SourceId source, SoundId sound) {
    if (!muted(source) && !paused_ && held_.contains(sound)) {
        played_.push_back({source, sound});
    }
}

bool HeadlessAudio::muted(SourceId source) const {
    auto it = muted_.find(source);
    return it != muted_.end() && it->second;
}

}  // namespace bonbon
