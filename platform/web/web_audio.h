// Sound in the browser through Web Audio: each sound an audio buffer, the music looping on
// the music source's gain, one-shots on their source's gain; a muted source has gain 0, so a
// mute is heard at once. Pausing suspends the audio context. Browsers keep the context
// suspended until the player first touches the page; it wakes then.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/audio.h"

namespace bonbon {

class WebAudio : public Audio {
  public:
    // Opens the page's audio context; an error when the browser has no Web Audio.
    static Result<std::unique_ptr<WebAudio>> open();

    // A WAV file of 16-bit PCM samples (what the sound cache writes).
    Result<SoundId> loadSound(const std::string& path) override;
    SoundId addSound(const PcmSound& sound) override;
    void removeSound(SoundId sound) override;
    SourceId createSource() override { return nextSource_++; }
    void playMusic(SoundId sound) override;
    void stopMusic() override;
    void playOneShot(SourceId source, SoundId sound) override;
    void setMuted(SourceId source, bool muted) override;
    bool muted(SourceId source) const override;
    void pauseAll() override;
    void resumeAll() override;
    void pauseMusic(bool paused) override;
    bool musicPaused() const override { return musicPaused_; }
    // "webaudio-running", "webaudio-suspended" (no touch yet) or "webaudio-closed".
    std::string driver() const override;

  private:
    WebAudio() = default;
    bool known(SoundId id) const { return id >= 1 && id <= live_.size() && live_[id - 1]; }
    void applyMusicGain();

    std::vector<bool> live_;  // SoundId - 1
    std::map<SourceId, bool> muted_;
    SourceId nextSource_ = 1;
    SoundId music_ = 0;
    bool paused_ = false;
    bool musicPaused_ = false;
};

}  // namespace bonbon
