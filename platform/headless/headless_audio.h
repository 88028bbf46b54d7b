// Headless audio: nothing plays; every play is recorded so that tests see what would sound.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace bonbon {

class HeadlessAudio : public Audio {
  public:
    // One play that passed the mute and pause tests.
    struct Played {
        SourceId source;
        SoundId sound;
    };

    Result<SoundId> loadSound(const std::string& path) override;
    SoundId addSound(const PcmSound& sound) override;
    void removeSound(SoundId sound) override;
    // Source ids come from their own counter, so a source and a sound may share a number.
    SourceId createSource() override { return nextSource_++; }
    void playMusic(SoundId sound) override;
    void stopMusic() override { music_ = 0; }
    void playOneShot(SourceId source, SoundId sound) override;
    // Works for a source not seen before: the map gains an entry, and a source without one counts
    // as unmuted.
    void setMuted(SourceId source, bool muted) override { muted_[source] = muted; }
    bool muted(SourceId source) const override;
    // Plays requested between pauseAll and resumeAll are dropped, not queued.
    void pauseAll() override { paused_ = true; }
    void resumeAll() override { paused_ = false; }
    // Kept apart from pauseAll: this flag does not stop plays from being recorded.
    void pauseMusic(bool paused) override { musicPaused_ = paused; }
    bool musicPaused() const override { return musicPaused_; }
    std::string driver() const override { return "none"; }

    const std::vector<Played>& played() const { return played_; }
    SoundId music() const { return music_; }
    bool paused() const { return paused_; }
    // Sounds added or loaded and not removed.
    std::size_t soundsHeld() const { return held_.size(); }
    bool holds(SoundId sound) const { return held_.contains(sound); }

  private:
    // Starts at 1 because 0 in music_ means no music.
    SoundId next_ = 1;
    SourceId nextSource_ = 1;
    SoundId music_ = 0;
    bool paused_ = false;
    bool musicPaused_ = false;
    std::map<SourceId, bool> muted_;
    std::set<SoundId> held_;
    std::vector<Played> played_;
};

}  // namespace bonbon
